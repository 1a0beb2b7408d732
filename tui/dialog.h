#pragma once

#include <string_view>

#include "tui/window.h"

// A grey modal window with a drop shadow; movable by its title bar, closable, not resizable or
// zoomable. Esc and the close icon end it with cmCancel; Enter broadcasts cmDefault (the default
// button answers); cmOK, cmCancel, cmYes and cmNo end it with that command when it runs modally.
// Dialog palette (32 entries, see tui/NOTES-core.md for each control's entries).
class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string_view title);

  const TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;
};
