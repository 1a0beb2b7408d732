#pragma once

#include <string>
#include <string_view>

#include "tui/lineeditor.h"
#include "tui/view.h"

// A one-line text field holding at most maxLen bytes. Its transfer record is maxLen + 1 bytes: the
// text, NUL-terminated (the rest of the field zero). Typing inserts at the cursor (a typed Unicode
// character goes in as its code page 437 byte; one the code page lacks is refused, as are the
// bytes given to setRefused and any byte beyond maxLen); Left/Right/Home/End move the cursor,
// Backspace/Delete delete. Whenever the line receives its text (setData) or the focus, the whole
// text is selected: a typed character then replaces it and a cursor key drops the selection.
// The text shows from the second column to the last but one; when it is wider, the line scrolls
// with the cursor and arrows in the first and last columns show that more text lies that way.
// Colours: dialog palette entries 19 (text), 20 (selected text) and 21 (arrows).
class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int maxLen);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(const void* rec) override;

  // Bytes typing never enters, e.g. "|".
  void setRefused(std::string_view bytes) { editor_.setRefused(bytes); }
  // The text now held; setText replaces it as setData does.
  const std::string& text() const { return editor_.text(); }
  void setText(std::string_view text);
  void selectAll();
  int maxLen() const { return editor_.maxLength(); }
  const LineEditor& editor() const { return editor_; }

 private:
  // Columns available to the text.
  int textColumns() const { return size.x > 2 ? size.x - 2 : 1; }
  void afterEdit();
  bool handleKey(const KeyDownEvent& key);

  LineEditor editor_;
};
