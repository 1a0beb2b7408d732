#pragma once

#include <cstddef>
#include <ostream>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// Every clash among the games (model/clash.h), two lines each, in the order of the later game:
//   "field taken twice: GAME" or "team plays twice:  GAME" for the earlier game, then
//   "              and: GAME" for the later one (gameText);
// each later game named with the first game of its slot and the first game of each of its teams
// on its day, each such pair once. Returns how many clashes were written.
std::size_t writeClashList(std::ostream& out, const League& league);

// Every game against the league's rules (model/rulebreaks.h), in the order of the games, a line
// each in the clash lines' columns: "on a holiday:      GAME", "team unavailable:  GAME",
// "location closed:   GAME"; with once a week "twice in a week:   GAME" for the team's earlier
// game of the week, then "              and: GAME" for the later one. Returns how many breaks
// were written; none for a league without rules.
std::size_t writeRuleBreakList(std::ostream& out, const League& league);
