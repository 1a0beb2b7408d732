/*
 * Lays the text out afresh on each draw, so a new width or an overridden getText() takes effect
 * without any cached rows; rows beyond the view's height are not shown.
 */
#include "tui/statictext.h"

#include "tui/statictextlayout.h"

namespace {
constexpr ushort kStaticTextColor = 6;
}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), text_(text) {}

void TStaticText::draw() {
  const uchar color = static_cast<uchar>(getColor(kStaticTextColor));
  const std::vector<std::string> rows = layoutStaticText(getText(), size.x);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    if (y < static_cast<int>(rows.size())) b.moveStr(0, rows[static_cast<std::size_t>(y)], color);
    writeLine(0, y, size.x, 1, b);
  }
}
