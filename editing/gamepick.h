#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"
#include "terminal/types.h"

// The game pick list: one line per listed game under
// "    Date    Time   No Home Team         Score      No Visiting Team", 70 columns wide.

// Which games a game pick list shows.
enum class GameFilter : std::int16_t { all = 0, played = 1, unplayed = 2 };

bool passesFilter(const Game& game, GameFilter filter);

// One line per game that passes the filter, in list order: the date (8 characters), a blank, the
// time (7), a blank, the home number right-aligned in 3, a blank, the home team's name
// left-aligned in 16, a blank, for a played game the home and the visiting score each
// right-aligned in 3 with a blank between and four blanks after, for an unplayed one eleven
// blanks; the visiting number right-aligned in 3, a blank, the visiting team's name left-aligned
// in 16, a line feed. A wider number or name is written whole; a number that no team bears has an
// empty name.
void writeGamePickLines(const OrderedList<Game>& games, std::ostream& out,
                        const OrderedList<Team>& teams, GameFilter filter);

// The game of the pick list's line at that 0-based position among the games that pass the
// filter: 0 and `game` filled with a copy of the stored game (scores and `played` included), or
// 1 when there is none (and `game` is as it was).
std::int16_t gameFromPickLine(const OrderedList<Game>& games, GameFilter filter, int line,
                              Game& game);

// Shows the game pick list of the games that pass the filter, with the title and action button,
// on the desktop. cmOK and `game` filled with a copy of the chosen game; cmCancel when the user
// cancelled, or when the list was empty and "Nonexistent Game ..." has been shown.
ushort pickGame(const League& league, Game& game, std::string_view action, std::string_view title,
                GameFilter filter);
