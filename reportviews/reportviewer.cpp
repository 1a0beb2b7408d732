/*
 * Shows a report's text through a scrolling viewport: the constructor breaks the text into lines
 * and sets the scroll limits from them, and draw paints the visible rows from the current offset.
 */
#include "reportviews/reportviewer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "tui/drawbuffer.h"

namespace {

// The first entry of the scroller palette: normal text.
constexpr ushort kNormalColor = 1;

}  // namespace

TReportViewer::TReportViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             std::string text)
    : TScroller(bounds, aHScrollBar, aVScrollBar), lines_(std::move(text), kReportWidth) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofFramed;
  setLimit(lines_.widest(), lines_.getCount());
}

void TReportViewer::draw() {
  const uchar color = static_cast<uchar>(getColor(kNormalColor));
  // A negative width would turn into a huge unsigned length in the substr call below.
  const int width = std::max(size.x, 0);
  for (int r = 0; r < size.y; ++r) {
    TDrawBuffer row;
    row.moveChar(0, ' ', color, width);
    const int j = delta.y + r;
    if (j < lines_.getCount()) {
      const std::string_view line = lines_.at(j);
      const auto from = static_cast<std::size_t>(delta.x);
      // substr throws when from exceeds the line's size; when they are equal it yields an empty
      // piece.
      if (line.size() >= from) {
        row.moveStr(0, line.substr(from, static_cast<std::size_t>(width)), color);
      }
    }
    writeLine(0, r, width, 1, row);
  }
}
