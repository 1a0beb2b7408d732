#pragma once

#include <string>
#include <string_view>

#include "tui/view.h"

// A push button with a drop shadow. Its title may mark a hot letter ("~Y~es"). It is pressed by
// Enter or Space while it has the focus, by Alt+its hot letter, by the bare hot letter when the
// focused control takes no text (the post-process pass), by a mouse click (press and release on
// it), and, when it is the default button (bfDefault), by the cmDefault broadcast a dialog sends
// for Enter. Pressing sends its command as an evCommand event (putEvent), or as a broadcast to
// its owner with bfBroadcast. A button whose command is disabled is drawn greyed and cannot be
// pressed. While another button has the focus, the default button looks like a normal one.
// Colours: dialog palette entries 10 (normal), 11 (default), 12 (focused), 13 (disabled),
// 14 (hot letter) and 15 (shadow).
class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view aTitle, ushort aCommand, ushort aFlags);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  // Sends the command (see above).
  virtual void press();

  const std::string& title() const { return title_; }
  ushort command() const { return command_; }
  ushort flags() const { return flags_; }
  // Whether Enter (the cmDefault broadcast) presses this button now.
  bool isDefaultNow() const { return amDefault_; }

 private:
  // Draws the button shown pressed in (down) or standing out.
  void drawState(bool down);
  bool pressable() const { return !getState(sfDisabled); }
  void makeDefault(bool enable);
  void trackMouse(TEvent& event);

  std::string title_;
  ushort command_;
  ushort flags_;
  bool amDefault_;
  bool down_ = false;
};
