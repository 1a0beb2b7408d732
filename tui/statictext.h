#pragma once

#include <string>
#include <string_view>

#include "tui/view.h"

// A text shown in a dialog, not selectable. New-lines start new rows, a line led by the byte 0x03
// is centred, long lines wrap at blanks within the bounds (tui/statictextlayout.h); rows the text
// does not fill are blank. Colour: dialog palette entry 6.
class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view text);

  void draw() override;
  // The text as given.
  virtual std::string getText() const { return text_; }

 protected:
  std::string text_;
};
