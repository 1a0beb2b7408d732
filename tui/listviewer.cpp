/*
 * Shows a range of numbered items in one or more columns, filled downwards, and moves a focus
 * among them. Keys, mouse and scroll bar all end in focusItem(), which clamps the number, scrolls
 * topItem, updates the bar and redraws. Derived classes supply the texts through getText() and
 * announce the number of items with setRange(). The focus and the vertical bar's value are kept
 * equal, and choosing an item is reported to the owner by a broadcast.
 */
#include "tui/listviewer.h"

#include <algorithm>

#include "tui/group.h"
#include "tui/scrollbar.h"

namespace {

constexpr ushort kNormal = 26;
constexpr ushort kFocused = 27;
constexpr ushort kSelected = 28;
constexpr ushort kDivider = 29;
constexpr char kDividerChar = '\xB3';  // │

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar,
                         TScrollBar* aVScrollBar)
    : TView(bounds),
      numCols(std::max(aNumCols, 1)),
      hScrollBar(aHScrollBar),
      vScrollBar(aVScrollBar) {
  // With ofFirstClick, the click that selects the view also reaches it, so one click both
  // activates the list and focuses an item.
  options |= ofSelectable | ofFirstClick;
  eventMask |= evBroadcast;
  if (hScrollBar != nullptr) hScrollBar->setParams(0, 0, 0, 1, 1);
  updateScrollBar();
}

// Counts the divider as part of the column. The last column needs none, so the 1 added lets its
// divider fall past the right edge: 24 cells in 2 columns give 13, with the divider at 12.
int TListViewer::columnWidth() const { return size.x / numCols + 1; }

std::string TListViewer::getText(int, int) { return {}; }

void TListViewer::draw() {
  const bool active = getState(sfSelected | sfActive);
  const uchar normal = static_cast<uchar>(getColor(kNormal));
  const uchar focusedColor = static_cast<uchar>(getColor(active ? kFocused : kSelected));
  const uchar divider = static_cast<uchar>(getColor(kDivider));
  const int width = columnWidth();
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.moveChar(0, ' ', normal, size.x);
    for (int col = 0; col < numCols; ++col) {
      const int x = col * width;
      // Numbers go down a column before moving to the next, so the column to the right starts
      // rows() items later.
      const int item = topItem + col * rows() + y;
      if (item < range) {
        const uchar color = item == focused ? focusedColor : normal;
        b.moveChar(x, ' ', color, width - 1);
        // Two cells are kept back: the blank at the left and the divider at the right.
        b.moveStr(x + 1, getText(item, width - 2), color);
      }
      if (col + 1 < numCols) b.moveChar(x + width - 1, kDividerChar, divider, 1);
    }
    writeLine(0, y, size.x, 1, b);
  }
  const int item = focused - topItem;
  // Places the cursor on the focused item's text, with the same column order turned round; it is
  // left alone when that item is out of view.
  if (item >= 0 && item < pageItems()) setCursor((item / rows()) * width + 1, item % rows());
}

void TListViewer::updateScrollBar() {
  if (vScrollBar == nullptr) return;
  // With one column a page step keeps one row of the old page in sight; with several it moves by
  // the full page.
  const int page = numCols == 1 ? std::max(rows() - 1, 1) : pageItems();
  vScrollBar->setParams(focused, 0, std::max(range - 1, 0), page, 1);
}

void TListViewer::focusItem(int item) {
  // An empty range is handled apart, because std::clamp needs its lower bound not to exceed the
  // upper one.
  item = range > 0 ? std::clamp(item, 0, range - 1) : 0;
  focused = item;
  if (item < topItem) {
    topItem = numCols == 1 ? item : item - item % rows();
  } else if (item >= topItem + pageItems()) {
    // One column scrolls until the item is on the bottom row: item 5 in 5 rows gives top 1.
    // Several columns scroll by whole columns, so that the item's column becomes the last: item 4
    // in 2 rows and 2 columns gives top 2.
    topItem = numCols == 1 ? item - rows() + 1 : item - item % rows() - rows() * (numCols - 1);
  }
  topItem = std::max(topItem, 0);
  updateScrollBar();
  drawView();
}

void TListViewer::setRange(int aRange) {
  range = std::max(aRange, 0);
  // A focus beyond the new range goes back to the first item, not to the last.
  if (focused >= range) focused = 0;
  if (topItem >= range) topItem = 0;
  focusItem(focused);
}

void TListViewer::selectItem(int) {
  // The item number is not sent; the receiver gets the viewer and can read `focused` from it.
  if (owner != nullptr) message(owner, evBroadcast, cmListItemSelected, this);
}

// Turns a position into an item number, the reverse of the layout in draw(). Positions outside are
// pulled to the nearest cell. The result can exceed the range where a page is not full;
// focusItem() clamps it.
int TListViewer::itemAt(TPoint local) const {
  const int width = columnWidth();
  const int col = std::clamp(local.x / width, 0, numCols - 1);
  const int row = std::clamp(local.y, 0, rows() - 1);
  return topItem + col * rows() + row;
}

bool TListViewer::handleKey(ushort keyCode) {
  switch (keyCode) {
    case kbUp:
      focusItem(focused - 1);
      return true;
    case kbDown:
      focusItem(focused + 1);
      return true;
    case kbLeft:
      // Returning false leaves the key uncleared, so other views can still use it.
      if (numCols == 1) return false;
      focusItem(focused - rows());
      return true;
    case kbRight:
      if (numCols == 1) return false;
      focusItem(focused + rows());
      return true;
    case kbPgUp:
      focusItem(focused - pageItems());
      return true;
    case kbPgDn:
      focusItem(focused + pageItems());
      return true;
    case kbHome:
      focusItem(topItem);
      return true;
    case kbEnd:
      // The range limits a page that is only partly filled, so End lands on the last item shown.
      focusItem(std::min(topItem + pageItems(), range) - 1);
      return true;
    case kbCtrlPgUp:
      focusItem(0);
      return true;
    case kbCtrlPgDn:
      focusItem(range - 1);
      return true;
    case kbSpace:
      if (range > 0) selectItem(focused);
      return true;
    default:
      return false;
  }
}

void TListViewer::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evMouseDown) {
    // Read now, because mouseEvent() below overwrites the event.
    const bool doubleClick = event.mouse.doubleClick;
    if (range > 0) focusItem(itemAt(makeLocal(event.mouse.where)));
    // Follows the mouse until the button is released. The evMouseAuto events keep coming while it
    // is held still, so the list goes on scrolling when the pointer is above or below it.
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
      const TPoint local = makeLocal(event.mouse.where);
      if (range == 0) continue;
      if (local.y < 0) {
        focusItem(focused - 1);
      } else if (local.y >= size.y) {
        focusItem(focused + 1);
      } else {
        focusItem(itemAt(local));
      }
    }
    if (doubleClick && range > 0) selectItem(focused);
    clearEvent(event);
  } else if (event.what == evKeyDown) {
    if (getState(sfFocused) && handleKey(event.keyDown.keyCode)) clearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
             vScrollBar != nullptr && event.message.infoPtr == vScrollBar &&
             vScrollBar->value != focused) {
    focusItem(vScrollBar->value);
  }
}

void TListViewer::changeBounds(const TRect& bounds) {
  TView::changeBounds(bounds);
  // A new size changes the rows per page, so the focused item is brought back into view and the
  // bar's page step is worked out again.
  focusItem(focused);
}
