/*
 * Turns keys, clicks and drags into values between minVal and maxVal, and draws the thumb where
 * the value falls. Input is resolved to a part or a cell, then step(), dragThumb() or handleKey()
 * compute a new value, and these pass through setValue() to setParams(), which clamps, stores,
 * draws and tells the owner. thumbPos() and valueAt() are the two halves of the mapping between
 * values and cells, so they must round over the same number of thumb positions. The window's
 * factory for bars on its frame is here too.
 */
#include "tui/scrollbar.h"

#include <algorithm>

#include "tui/group.h"
#include "tui/window.h"

namespace {

constexpr ushort kPageColor = 4;
constexpr ushort kControlColor = 5;

// These are code page 437 bytes, which is why the arrows use values below 0x20 that ASCII reserves
// for control codes.
constexpr char kUpArrow = '\x1E';
constexpr char kDownArrow = '\x1F';
constexpr char kLeftArrow = '\x11';
constexpr char kRightArrow = '\x10';
constexpr char kPage = '\xB1';
constexpr char kThumb = '\xFE';

}  // namespace

// The orientation is read from the size that TView has just been given. A vertical bar follows the
// right edge and stretches downwards; a horizontal one follows the bottom edge and stretches to
// the right.
TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  growMode = vertical() ? static_cast<uchar>(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                        : static_cast<uchar>(gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

int TScrollBar::length() const { return vertical() ? size.y : size.x; }

// The thumb has length() - 2 cells and so length() - 3 steps between its ends. Adding half the
// range rounds to the nearest cell: with length 8 and range 0 to 22, value 7 gives (7 * 5 + 11) /
// 22 = 2, so cell 3. An empty range or a bar too short to move the thumb gives 1, which also
// avoids a division by zero.
int TScrollBar::thumbPos() const {
  const int positions = length() - 3;
  if (positions <= 0 || maxVal <= minVal) return 1;
  const long offset = static_cast<long>(value - minVal) * positions;
  return 1 + static_cast<int>((offset + (maxVal - minVal) / 2) / (maxVal - minVal));
}

int TScrollBar::valueAt(int pos) const {
  const int positions = length() - 3;
  if (positions <= 0 || maxVal <= minVal) return minVal;
  // Cells on or beyond the arrows count as the nearest thumb cell, so both ends of the range can
  // be reached. With length 8 and range 0 to 22, cell 6 gives (22 * 5 + 2) / 5 = 22.
  pos = std::clamp(pos, 1, length() - 2) - 1;
  const long span = static_cast<long>(maxVal - minVal) * pos;
  return minVal + static_cast<int>((span + positions / 2) / positions);
}

void TScrollBar::draw() {
  const uchar page = static_cast<uchar>(getColor(kPageColor));
  const uchar controls = static_cast<uchar>(getColor(kControlColor));
  const int n = length();
  TDrawBuffer b;
  b.moveChar(0, kPage, page, n);
  if (n >= 2) {
    b.moveChar(0, vertical() ? kUpArrow : kLeftArrow, controls, 1);
    b.moveChar(n - 1, vertical() ? kDownArrow : kRightArrow, controls, 1);
  }
  if (n >= 3) b.moveChar(thumbPos(), kThumb, controls, 1);
  if (vertical()) {
    // The bar was composed as one row, so a vertical bar copies it out one cell at a time, each to
    // its own line.
    for (int y = 0; y < n; ++y) {
      TDrawBuffer cell;
      cell.moveBuf(0, b.data() + y, 1);
      writeLine(0, y, 1, 1, cell);
    }
  } else {
    writeLine(0, 0, size.x, size.y, b);
  }
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  aMax = std::max(aMax, aMin);
  aValue = std::clamp(aValue, aMin, aMax);
  const bool changed = aValue != value;
  const bool redraw = changed || aMin != minVal || aMax != maxVal;
  value = aValue;
  minVal = aMin;
  maxVal = aMax;
  pgStep = aPgStep;
  arStep = aArStep;
  if (redraw) drawView();
  // The fields are stored first, so a receiver of the broadcast reads the new value. A change of
  // range alone draws the bar but sends nothing.
  if (changed && owner != nullptr) message(owner, evBroadcast, cmScrollBarChanged, this);
}

void TScrollBar::setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }

TScrollBar::Part TScrollBar::partAt(TPoint local) const {
  if (!getExtent().contains(local)) return Part::kNone;
  const int pos = vertical() ? local.y : local.x;
  // The arrows are tested before the thumb because on a two-cell bar thumbPos() returns 1, which
  // is the forward arrow.
  if (pos == 0) return Part::kArrowBack;
  if (pos == length() - 1) return Part::kArrowForward;
  const int thumb = thumbPos();
  if (pos < thumb) return Part::kPageBack;
  if (pos > thumb) return Part::kPageForward;
  return Part::kThumb;
}

// Steps may overshoot the range, since setValue() clamps them. The thumb and kNone do nothing
// here.
void TScrollBar::step(Part part) {
  switch (part) {
    case Part::kArrowBack:
      setValue(value - arStep);
      break;
    case Part::kArrowForward:
      setValue(value + arStep);
      break;
    case Part::kPageBack:
      setValue(value - pgStep);
      break;
    case Part::kPageForward:
      setValue(value + pgStep);
      break;
    default:
      break;
  }
}

void TScrollBar::dragThumb(TEvent& event) {
  while (mouseEvent(event, evMouseMove | evMouseAuto)) {
    const TPoint local = makeLocal(event.mouse.where);
    setValue(valueAt(vertical() ? local.y : local.x));
  }
}

// Returns true for a key of this orientation even when the value is already at its end, so that
// key is still consumed.
bool TScrollBar::handleKey(ushort keyCode) {
  struct Keys {
    ushort arrowBack, arrowForward, pageBack, pageForward, first, last;
  };
  static constexpr Keys kVertical{kbUp, kbDown, kbPgUp, kbPgDn, kbCtrlPgUp, kbCtrlPgDn};
  static constexpr Keys kHorizontal{kbLeft, kbRight, kbCtrlLeft, kbCtrlRight, kbHome, kbEnd};
  const Keys& keys = vertical() ? kVertical : kHorizontal;
  if (keyCode == keys.arrowBack) {
    step(Part::kArrowBack);
  } else if (keyCode == keys.arrowForward) {
    step(Part::kArrowForward);
  } else if (keyCode == keys.pageBack) {
    step(Part::kPageBack);
  } else if (keyCode == keys.pageForward) {
    step(Part::kPageForward);
  } else if (keyCode == keys.first) {
    setValue(minVal);
  } else if (keyCode == keys.last) {
    setValue(maxVal);
  } else {
    return false;
  }
  return true;
}

void TScrollBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evMouseDown) {
    if (owner != nullptr) message(owner, evBroadcast, cmScrollBarClicked, this);
    const Part part = partAt(makeLocal(event.mouse.where));
    if (part == Part::kThumb) {
      dragThumb(event);
    } else {
      step(part);
      while (mouseEvent(event, evMouseMove | evMouseAuto)) {
        // Paging stops once the thumb reaches the pointer, because the part under it is then
        // kThumb. With length 8, range 0 to 22 and page 7, holding cell 4 from value 0 goes to 7
        // (thumb at 3), then 14 (thumb at 4), and stays there.
        if (event.what == evMouseAuto && partAt(makeLocal(event.mouse.where)) == part) step(part);
      }
    }
    clearEvent(event);
  } else if (event.what == evKeyDown && getState(sfVisible) && handleKey(event.keyDown.keyCode)) {
    clearEvent(event);
  }
}

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
  const TRect r = (aOptions & sbVertical) != 0 ? TRect(size.x - 1, 1, size.x, size.y - 1)
                                               : TRect(2, size.y - 1, size.x - 2, size.y);
  auto* bar = new TScrollBar(r);
  if ((aOptions & sbHandleKeyboard) != 0) bar->options |= ofPostProcess;
  insert(bar);
  return bar;
}
