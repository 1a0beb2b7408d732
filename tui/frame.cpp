/*
 * Draws a window's border and turns mouse presses on it into commands or drags. Drawing composes
 * the top line, the middle rows and the bottom line one after another in the same buffer, each
 * pass refilling it from column 0. Flags, number and title are read from the owning window on each
 * call, so the frame stores nothing of its own.
 */
#include "tui/frame.h"

#include <algorithm>
#include <string>

#include "tui/window.h"

namespace {

struct LineSet {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr LineSet kSingle{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr LineSet kDouble{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

constexpr int kCloseIconX = 2;
constexpr int kIconWidth = 3;

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  eventMask |= evBroadcast;
}

void TFrame::draw() {
  auto* window = dynamic_cast<TWindow*>(owner);
  const uchar flags = window ? window->flags : 0;
  // While the window is dragged it gets the passive look, without icons, even though it is still
  // active.
  const bool active = owner && (owner->state & sfActive) && !(state & sfDragging);
  const LineSet& lines = active ? kDouble : kSingle;
  const uchar frameColor = static_cast<uchar>(getColor(active ? 2 : 1));
  const uchar iconColor = static_cast<uchar>(getColor(3));
  const uchar interiorColor = static_cast<uchar>(getColor(1));
  const int w = size.x;
  if (w <= 0 || size.y <= 0) return;

  TDrawBuffer b;
  b.moveChar(0, lines.horizontal, frameColor, w);
  b.putChar(0, lines.topLeft);
  b.putChar(w - 1, lines.topRight);
  // left and right bound the columns free for number and title (right is exclusive); each icon
  // drawn below narrows them.
  int left = 1;
  int right = w - 1;
  if (active && (flags & wfClose) && w >= kCloseIconX + kIconWidth + 2) {
    b.moveStr(kCloseIconX, "[\xFE]", iconColor);
    left = kCloseIconX + kIconWidth + 1;
  }
  if (active && (flags & wfZoom) && w >= 2 * (kCloseIconX + kIconWidth) + 2) {
    const bool zoomed = owner->owner && owner->getBounds() == owner->owner->getExtent();
    b.moveStr(w - kCloseIconX - kIconWidth, zoomed ? "[\x12]" : "[\x18]", iconColor);
    right = w - kCloseIconX - kIconWidth - 1;
  }
  // With w = 34 and a zoom icon, right is 28: the digit goes to column 26 and right drops to 25,
  // leaving a line cell between title and digit.
  if (window && window->number != wnNoNumber && window->number < 10 && right - left > 4) {
    b.putChar(right - 2, static_cast<char>('0' + window->number));
    right -= 3;
  }
  if (window) {
    const int room = right - left - 2;
    const std::string title = room > 0 ? window->getTitle(room) : std::string();
    if (!title.empty()) {
      const int len = static_cast<int>(title.size()) + 2;
      // Centred on the full width, then pushed off the icons. For w = 34 and a 16-character title,
      // len is 18 and at is 8. The inner max keeps the upper bound from falling below left, which
      // std::clamp requires.
      const int at = std::clamp((w - len) / 2, left, std::max(left, right - len));
      b.moveStr(at, " " + title + " ", frameColor);
    }
  }
  writeLine(0, 0, w, 1, b);

  if (size.y > 2) {
    b.moveChar(0, ' ', interiorColor, w);
    b.putChar(0, lines.vertical);
    b.putAttribute(0, frameColor);
    b.putChar(w - 1, lines.vertical);
    b.putAttribute(w - 1, frameColor);
    writeLine(0, 1, w, size.y - 2, b);
  }
  if (size.y > 1) {
    b.moveChar(0, lines.horizontal, frameColor, w);
    b.putChar(0, lines.bottomLeft);
    b.putChar(w - 1, lines.bottomRight);
    if (active && (flags & wfGrow) && w >= 2) {
      b.moveStr(w - 2, "\xC4\xD9", iconColor);
    }
    writeLine(0, size.y - 1, w, 1, b);
  }
}

void TFrame::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  auto* window = dynamic_cast<TWindow*>(owner);
  if (event.what != evMouseDown || !window) return;
  const TPoint where = makeLocal(event.mouse.where);
  const uchar flags = window->flags;
  // Follows the mouse in a copy of the event until the button is released; the click counts only
  // if that happens on the same icon, so sliding off cancels it.
  auto iconClicked = [&](int x0) {
    TEvent e = event;
    while (mouseEvent(e, evMouseMove | evMouseAuto)) {
    }
    const TPoint up = makeLocal(e.mouse.where);
    return e.what == evMouseUp && up.y == 0 && up.x >= x0 && up.x < x0 + kIconWidth;
  };
  auto post = [&](ushort command) {
    TEvent e = messageEvent(evCommand, command, window);
    putEvent(e);
  };
  // Needs window->owner, whose extent limits the drag; both callers test it first.
  auto drag = [&](uchar mode) {
    TPoint min, max;
    window->sizeLimits(min, max);
    window->dragView(event, window->dragMode | mode, window->owner->getExtent(), min, max);
  };
  if (where.y == 0) {
    if ((flags & wfClose) && where.x >= kCloseIconX && where.x < kCloseIconX + kIconWidth) {
      if (iconClicked(kCloseIconX)) post(cmClose);
    } else if ((flags & wfZoom) && where.x >= size.x - kCloseIconX - kIconWidth &&
               where.x < size.x - kCloseIconX) {
      if (iconClicked(size.x - kCloseIconX - kIconWidth)) post(cmZoom);
    } else if ((flags & wfZoom) && event.mouse.doubleClick) {
      post(cmZoom);
    } else if ((flags & wfMove) && window->owner) {
      drag(dmDragMove);
    }
    // A press on the top line is used up here even when no branch acted on it.
    clearEvent(event);
  } else if (where.y == size.y - 1 && where.x >= size.x - 2 && (flags & wfGrow) && window->owner) {
    drag(dmDragGrow);
    clearEvent(event);
  }
}
