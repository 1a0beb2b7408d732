#pragma once

#include <string_view>

#include "tui/view.h"

// Both gadgets draw alike: their text from column 0 over blanks, in entry 2 of the program's
// palette (the normal text of the menu bar and the status line), so they look part of those lines.
inline void drawGadgetLine(TView& view, std::string_view text) {
  const auto color = static_cast<uchar>(view.getColor(2));
  TDrawBuffer line;
  line.moveChar(0, ' ', color, view.size.x);
  line.moveStr(0, text.substr(0, static_cast<std::size_t>(view.size.x)), color);
  view.writeLine(0, 0, view.size.x, 1, line);
}
