#pragma once

#include "tui/view.h"

class TScrollBar;

// A view onto a larger area: `delta` is the top-left cell of the area shown, `limit` the area's
// size. The scroller follows its two scroll bars (either may be null): when a bar's value changes
// (by its arrows, page areas, thumb or the keys it handles), delta follows and the view is drawn
// again; derived classes draw the area from delta in draw(). The bars are not owned (they belong
// to the same window) and must live as long as the scroller. Its palette has two entries: 1 normal
// text and 2 selected text (the window's entries 6 and 7), so draw() uses getColor(1) and (2).
class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  const TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void changeBounds(const TRect& bounds) override;
  // Sets the size of the area and the bars' ranges and page steps from it and the view's size.
  void setLimit(int x, int y);
  // Shows the area from (x, y), kept within the limits.
  void scrollTo(int x, int y);
  // Takes delta from the bars' values and draws when it changed.
  void scrollDraw();

  TPoint delta;
  TPoint limit;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 private:
  void updateBars();

  bool syncing_ = false;
};
