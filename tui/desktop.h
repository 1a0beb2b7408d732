#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tui/group.h"

// The patterned background of the desktop (palette entry 1 of the program). A hint, when it has
// lines, is drawn over the pattern in the middle: each line centred in a blank box with a margin
// of one row and two columns, centred
// even when larger than the desktop; what does not fit is cut.
class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char pattern);

  void draw() override;
  const TPalette& getPalette() const override;

  char pattern;
  std::vector<std::string> hint;
};

// The area between the menu bar and the status line that holds the windows. cmNext brings the
// rearmost window to the front (repeating it cycles through all of them), cmPrev sends the front
// window to the back.
class TDeskTop : public TGroup {
 public:
  // The code page 437 medium shade.
  static constexpr char kDefaultBkgrnd = '\xB1';

  explicit TDeskTop(const TRect& bounds);

  // Arranges the visible tileable windows side by side over r / in steps of one cell down and to
  // the right from r's top-left corner; nothing happens without such windows.
  void tile(const TRect& r);
  void cascade(const TRect& r);
  void handleEvent(TEvent& event) override;
  // The background's hint: the lines of `text` (separated by new-lines); empty for none.
  void setHint(std::string_view text);

  TBackground* background = nullptr;
};
