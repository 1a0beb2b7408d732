#pragma once

#include <ostream>
#include <string_view>

#include "model/orderedlist.h"
#include "model/team.h"
#include "terminal/types.h"

// The team pick list: one line per team, "  No   Team Name" above them, 27 columns wide.

// One line per team in list order: the number right-aligned in 3 columns, three blanks, the name
// left-aligned in 16 (a longer number or name is written whole), a line feed.
void writeTeamPickLines(const OrderedList<Team>& teams, std::ostream& out);

// The team of the pick list's line at that 0-based position: 0 and `team` filled with a copy of
// the stored team, or 1 when the list has no team there (and `team` is as it was).
std::int16_t teamFromPickLine(const OrderedList<Team>& teams, int line, Team& team);

// Shows the team pick list with the title and action button on the desktop. cmOK and `team`
// filled with a copy of the chosen team (its record included); cmCancel when the user cancelled,
// or when the list was empty and "Nonexistent Team ..." has been shown; `team` is then not to be
// used.
ushort pickTeam(const OrderedList<Team>& teams, Team& team, std::string_view action,
                std::string_view title);
