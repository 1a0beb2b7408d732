/*
 * Draws a push button and turns keys, clicks and broadcasts into its command. handleEvent sorts
 * the input and leads to press, which queues the command or broadcasts it to the owner. The
 * sfDisabled state, kept in step with the command's enabling, blocks the press and picks the
 * colours. down_ is set only while trackMouse follows a held mouse button, and a bfDefault button
 * gives up amDefault_ and takes it back as cmGrabDefault and cmReleaseDefault arrive from a
 * neighbour.
 */
#include "tui/button.h"

#include "tui/group.h"
#include "tui/hotkey_internal.h"

namespace {

constexpr ushort kNormal = 10;
constexpr ushort kDefault = 11;
constexpr ushort kFocused = 12;
constexpr ushort kDisabled = 13;
constexpr ushort kHotLetter = 14;
constexpr ushort kShadow = 15;

constexpr char kShadowLower = '\xDC';  // ▄
constexpr char kShadowFull = '\xDB';   // █
constexpr char kShadowUpper = '\xDF';  // ▀

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds),
      title_(aTitle),
      command_(aCommand),
      flags_(aFlags),
      amDefault_((aFlags & bfDefault) != 0) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  // cmCommandSetChanged tells of later changes only, so the starting state is read here.
  if (!commandEnabled(aCommand)) state |= sfDisabled;
}

void TButton::draw() { drawState(down_); }

void TButton::drawState(bool down) {
  ushort face = kNormal;
  if (getState(sfDisabled)) {
    face = kDisabled;
  } else if (getState(sfFocused)) {
    face = kFocused;
  } else if (amDefault_) {
    face = kDefault;
  }
  const TAttrPair colors = getColor(static_cast<ushort>((kHotLetter << 8) | face));
  const uchar faceColor = static_cast<uchar>(colors);
  const uchar shadow = static_cast<uchar>(getColor(kShadow));
  const int faceWidth = size.x - 1;
  const int faceRows = size.y - 1;
  // A height of 2 gives one face row and one shadow row; a height of 1 gives no shadow row, and
  // the single row is the face.
  const int titleRow = faceRows > 0 ? (faceRows - 1) / 2 : 0;
  const int shift = down ? 1 : 0;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.moveChar(0, ' ', shadow, size.x);
    if (y < faceRows || faceRows == 0) {
      b.moveChar(shift, ' ', faceColor, faceWidth);
      if (y == titleRow) {
        const int titleWidth = cstrlen(title_);
        // The + 1 puts an odd blank on the left: "Cancel" on a face of 9 starts at (9 - 6 + 1) / 2
        // = 2, which leaves one blank after it.
        int x = (flags_ & bfLeftJust) != 0 ? 1 : (faceWidth - titleWidth + 1) / 2;
        if (x < 0) x = 0;
        b.moveCStr(x + shift, title_, colors);
      }
      if (!down) b.moveChar(faceWidth, y == 0 ? kShadowLower : kShadowFull, shadow, 1);
    } else if (!down) {
      b.moveChar(1, kShadowUpper, shadow, faceWidth);
    }
    writeLine(0, y, size.x, 1, b);
  }
}

void TButton::trackMouse(TEvent& event) {
  bool inside = true;
  down_ = true;
  drawView();
  while (mouseEvent(event, evMouseMove | evMouseAuto)) {
    const bool now = mouseInView(event.mouse.where);
    if (now != inside) {
      inside = now;
      down_ = now;
      drawView();
    }
  }
  down_ = false;
  drawView();
  // The release may come with no move event before it, so its own position is checked too.
  if (inside && mouseInView(event.mouse.where)) press();
}

void TButton::handleEvent(TEvent& event) {
  if (event.what == evMouseDown) {
    // A click on a disabled button is swallowed before TView::handleEvent can act on it.
    if (!pressable()) {
      clearEvent(event);
      return;
    }
  }
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown:
      trackMouse(event);
      clearEvent(event);
      break;
    case evKeyDown:
      if (!pressable()) break;
      if (pressesHotKey(*this, event, hotKey(title_))) {
        press();
        clearEvent(event);
      } else if (getState(sfFocused) &&
                 (event.keyDown.keyCode == kbSpace || event.keyDown.keyCode == kbEnter) &&
                 owner != nullptr && owner->phase == TGroup::phFocused) {
        press();
        clearEvent(event);
      }
      break;
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault_ && pressable()) {
            press();
            clearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if ((flags_ & bfDefault) != 0) {
            amDefault_ = event.message.command == cmReleaseDefault;
            drawView();
          }
          break;
        case cmCommandSetChanged:
          // Equal means that the two disagree: enabled yet marked disabled, or the reverse.
          if (commandEnabled(command_) == getState(sfDisabled)) {
            setState(sfDisabled, !commandEnabled(command_));
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::makeDefault(bool enable) {
  // The bfDefault button must not send these itself, or it would give up its own default role on
  // gaining the focus.
  if ((flags_ & bfDefault) != 0 || owner == nullptr) return;
  message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
}

void TButton::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if ((aState & sfFocused) != 0) makeDefault(enable);
}

void TButton::press() {
  if (!pressable()) return;
  if ((flags_ & bfBroadcast) != 0) {
    message(owner, evBroadcast, command_, this);
    return;
  }
  TEvent e = messageEvent(evCommand, command_, this);
  putEvent(e);
}
