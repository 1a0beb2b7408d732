/*
 * Keeps delta and the two bars in step in both directions. scrollTo() and setLimit() clamp delta
 * and push it to the bars through updateBars(), while a bar moved by the user sends a broadcast
 * that handleEvent() passes to scrollDraw(), which pulls delta from the bars.
 */
#include "tui/scroller.h"

#include <algorithm>

#include "tui/scrollbar.h"

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast;
}

const TPalette& TScroller::getPalette() const {
  static const TPalette palette = TPalette::range(6, 2);
  return palette;
}

// Without syncing_, the horizontal bar's broadcast would run scrollDraw() while the vertical bar
// still held its old value, pulling delta.y back.
void TScroller::updateBars() {
  // The bars broadcast their changes; delta is already where they are being moved to.
  syncing_ = true;
  if (hScrollBar != nullptr) {
    hScrollBar->setParams(delta.x, 0, std::max(limit.x - size.x, 0), std::max(size.x - 1, 1), 1);
  }
  if (vScrollBar != nullptr) {
    vScrollBar->setParams(delta.y, 0, std::max(limit.y - size.y, 0), std::max(size.y - 1, 1), 1);
  }
  syncing_ = false;
}

void TScroller::setLimit(int x, int y) {
  limit = {std::max(x, 0), std::max(y, 0)};
  scrollTo(delta.x, delta.y);
}

void TScroller::scrollTo(int x, int y) {
  const TPoint next{std::clamp(x, 0, std::max(limit.x - size.x, 0)),
                    std::clamp(y, 0, std::max(limit.y - size.y, 0))};
  if (next != delta) {
    delta = next;
    drawView();
  }
  // Runs even when delta stays put, since setLimit() relies on it to set new ranges and page
  // steps.
  updateBars();
}

void TScroller::scrollDraw() {
  if (syncing_) return;
  TPoint next = delta;
  if (hScrollBar != nullptr) next.x = hScrollBar->value;
  if (vScrollBar != nullptr) next.y = vScrollBar->value;
  if (next != delta) {
    delta = next;
    drawView();
  }
}

void TScroller::changeBounds(const TRect& bounds) {
  TView::changeBounds(bounds);
  // Must follow the base call: the largest delta depends on the new size.
  setLimit(limit.x, limit.y);
}

void TScroller::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      event.message.infoPtr != nullptr &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
    scrollDraw();
  }
}
