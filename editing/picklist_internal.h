#pragma once

#include <string>
#include <string_view>

#include "tui/types.h"

// How a pick list ended: cmOK with the 0-based position of the chosen line (-1 when the list had
// no line), or cmCancel (Cancel, Esc or the close icon) with no line.
struct PickChoice {
  ushort command;
  int line;
};

// Runs a TPickListDialog of the given width over the lines (each ended by a new-line) on the
// desktop and destroys it.
PickChoice runPickList(short width, std::string_view title, std::string_view heading,
                       std::string_view action, const std::string& lines);
