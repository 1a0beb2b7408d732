#pragma once

#include <string>

#include "tui/linecollection.h"
#include "tui/scroller.h"

// The interior of a report window: the report's lines, each cut to kReportWidth columns, shown
// from the scroller's offset. The viewer owns its lines (they are destroyed with it) and keeps no
// reference to the text it was built from. Its scrolling limits are set once, at construction:
// horizontally the widest line, vertically the number of lines. The two bars belong to the same
// window and must outlive the viewer.
class TReportViewer : public TScroller {
 public:
  static constexpr short kReportWidth = 128;

  TReportViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                std::string text);

  // Every row blank-filled in the normal colour; row r shows line delta.y + r from its column
  // delta.x on, or stays blank when there is no such line or it is shorter than delta.x.
  void draw() override;

  const TLineCollection& lines() const { return lines_; }

 private:
  TLineCollection lines_;
};
