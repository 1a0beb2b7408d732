/*
 * Implements the framed window as a group that holds its own frame as a subview. Events go through
 * the group first, and only what the subviews leave is treated as a window command, a focus key or
 * a selection by number. Gaining or losing sfSelected drives both the active look and the set of
 * enabled window commands.
 */
#include "tui/window.h"

#include <cstdint>

#include "tui/frame.h"

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, short aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber), title(aTitle) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = new TFrame(getExtent());
  insert(frame);
}

void TWindow::close() {
  if (!valid(cmClose)) return;
  if (owner) owner->remove(this);
  // Nothing may touch the window after this, so it has to be heap-allocated and already out of its
  // owner.
  delete this;
}

std::string TWindow::getTitle(int maxSize) {
  if (maxSize <= 0) return std::string();
  return title.substr(0, static_cast<std::size_t>(maxSize));
}

void TWindow::zoom() {
  if (!owner) return;
  TRect r = owner->getExtent();
  // A window that already fills its owner goes back to zoomRect; any other bounds are saved there
  // first. In a 40 x 12 owner, (5, 2)-(25, 8) grows to (0, 0)-(40, 12) and the next call restores
  // it.
  if (getBounds() != r) {
    zoomRect = getBounds();
  } else {
    r = zoomRect;
  }
  locate(r);
}

const TPalette& TWindow::getPalette() const {
  static const TPalette blue = TPalette::range(kAppBlueWindowFirst, kWindowPaletteSize);
  static const TPalette cyan = TPalette::range(kAppCyanWindowFirst, kWindowPaletteSize);
  static const TPalette gray = TPalette::range(kAppGrayWindowFirst, kWindowPaletteSize);
  switch (palette) {
    case wpCyanWindow:
      return cyan;
    case wpGrayWindow:
      return gray;
    default:
      return blue;
  }
}

void TWindow::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what == evCommand) {
    // A null infoPtr addresses whichever window the command reaches.
    const bool forMe = !event.message.infoPtr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmClose:
        if ((flags & wfClose) && forMe) {
          // Cleared before close(), which destroys this object.
          clearEvent(event);
          if (state & sfModal) {
            endModal(cmCancel);
          } else {
            close();
          }
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && forMe) {
          clearEvent(event);
          zoom();
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab || event.keyDown.keyCode == kbShiftTab) {
      selectNext(event.keyDown.keyCode == kbTab);
      clearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
    if (reinterpret_cast<std::intptr_t>(event.message.infoPtr) == number &&
        (options & ofSelectable)) {
      select();
      clearEvent(event);
    }
  }
}

void TWindow::setState(ushort aState, bool enable) {
  TGroup::setState(aState, enable);
  if (aState & sfSelected) {
    // Re-enters this method with sfActive alone, which lacks the sfSelected bit, so it goes no
    // deeper.
    setState(sfActive, enable);
    TCommandSet windowCommands;
    windowCommands += cmNext;
    windowCommands += cmPrev;
    if (flags & wfClose) windowCommands += cmClose;
    if (flags & wfZoom) windowCommands += cmZoom;
    if (enable) {
      enableCommands(windowCommands);
    } else {
      disableCommands(windowCommands);
    }
  }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
  TView::sizeLimits(min, max);
  min = kMinWinSize;
}
