#pragma once

#include <string>

#include "tui/view.h"

class TScrollBar;

// A list of `range` items shown in numCols columns of size.y rows, one item focused. The focused
// item starts as the first; Up/Down, PgUp/PgDn (a page), Home/End (first/last visible),
// Ctrl-PgUp/Ctrl-PgDn (first/last item) and, with several columns, Left/Right move it and the
// list scrolls to keep it visible. A click focuses the item under the mouse (dragging follows);
// a double click or Space on the focused item calls selectItem, which broadcasts
// cmListItemSelected (infoPtr: this viewer) to the owner. The vertical scroll bar (not owned,
// may be null) follows the focused item, and moving it moves the focus. Each item's text is
// drawn from the second column of its cell; columns are divided by a line. Colours: dialog palette
// entries 26 (normal), 27 (focused item while the list has the focus), 28 (focused item otherwise)
// and 29 (divider).
class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void changeBounds(const TRect& bounds) override;

  // The text of an item, at most maxLen bytes.
  virtual std::string getText(int item, int maxLen);
  // Broadcasts cmListItemSelected.
  virtual void selectItem(int item);
  // Focuses the item (kept within the range) and scrolls it into view.
  void focusItem(int item);
  // Sets the number of items; the focus stays where it is when still in range.
  void setRange(int aRange);

  int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 private:
  int rows() const { return size.y > 0 ? size.y : 1; }
  int pageItems() const { return rows() * numCols; }
  int itemAt(TPoint local) const;
  int columnWidth() const;
  void updateScrollBar();
  bool handleKey(ushort keyCode);
};
