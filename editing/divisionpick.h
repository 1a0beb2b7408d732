#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "model/division.h"
#include "model/league.h"
#include "terminal/types.h"

// The division pick list: one line per division under "  Conference             Division", 45
// columns wide.

// One line per division in list order: a blank, the conference name left-aligned in 20 columns
// (a longer one written whole), " - ", the division name, a line feed.
void writeDivisionPickLines(const League& league, std::ostream& out);

// The division of the pick list's line at that 0-based position: 0 and `division` filled with a
// copy of the stored one (both names and its team numbers), or 1 when there is none (and
// `division` is as it was).
std::int16_t divisionFromPickLine(const League& league, int line, Division& division);

// Shows the division pick list with the title and action button on the desktop. cmOK and
// `division` filled with a copy of the chosen one; cmCancel when the user cancelled, or when the
// list was empty and "Nonexistent Division ..." has been shown.
ushort pickDivision(const League& league, Division& division, std::string_view action,
                    std::string_view title);
