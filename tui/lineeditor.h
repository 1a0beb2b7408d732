#pragma once

#include <string>
#include <string_view>

// The editable text of a one-line input field, without any drawing: the bytes, the cursor, the
// selection and the first byte shown when the text is wider than the field. Bytes are stored
// exactly (0x01-0xFF; NUL never enters). Editing is in insert mode; a byte that would make the text
// longer than maxLength, or that is in the refused set, is not taken.
class LineEditor {
 public:
  explicit LineEditor(int maxLength);

  int maxLength() const { return maxLength_; }
  const std::string& text() const { return text_; }
  int cursor() const { return cursor_; }
  int firstShown() const { return first_; }
  int selectionStart() const { return selStart_; }
  int selectionEnd() const { return selEnd_; }
  bool hasSelection() const { return selStart_ < selEnd_; }

  // Replaces the text (cut at a NUL and to maxLength) and selects all of it.
  void setText(std::string_view text);
  // Selects the whole text, the cursor at its end.
  void selectAll();
  // Bytes that insert() refuses (for example "|"). NUL and control bytes below 0x20 are always
  // refused.
  void setRefused(std::string_view bytes) { refused_ = bytes; }

  // Types one byte: it replaces the selection, if any, else goes in at the cursor. Returns false,
  // changing nothing, when the byte is refused or the text is full.
  bool insert(unsigned char byte);
  // Cursor movements; each drops the selection.
  void left();
  void right();
  void home();
  void end();
  // Deletes the selection if any, else the byte before (backspace) or at (erase) the cursor.
  void backspace();
  void erase();

  // Moves firstShown so that the cursor stays within `columns` visible byte positions.
  void scrollToCursor(int columns);

 private:
  void dropSelection() { selStart_ = selEnd_ = 0; }
  void deleteSelection();

  std::string text_;
  std::string refused_;
  int maxLength_;
  int cursor_ = 0;
  int first_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
};
