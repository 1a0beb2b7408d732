#ifndef TABULON_LEAGUEFILE_LEAGUEWRITER_H
#define TABULON_LEAGUEFILE_LEAGUEWRITER_H

#include <functional>
#include <string>
#include <string_view>

#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// Writes the league in the layout of a league file and hands the text to
// `out` in pieces of at most 1 MiB: the teams in team-list order,
// the games in game-list order, the league name, the divisions in division
// order and the end record.
//
// The text read back gives the same league. What the file cannot keep as it
// is makes the writing stop with 1, and then the pieces handed out so far
// must be thrown away: a text holding the bar or longer than kMaxTextLength,
// a game without a date or time, a game whose played flag is neither 0 nor
// 1 or that has scores without being played, a division holding team number
// 0, and a game list that the reader would put in another order (below).
// The editing dialogs never make such values and the reader never reads the
// others. A line feed inside a text reads back unchanged but breaks the
// file's one-record-per-line layout, so the dialogs do not let one in
// either. Otherwise the result is 0. A refusal is named in `refusal` when it
// is given: the record and what is wrong ("Team 1: name longer than 254
// characters", "Game 1 v 2 3/05/92 7:30pm: comment holds the bar character").
int writeLeague(const League& league, const std::function<void(std::string_view)>& out,
                std::string* refusal = nullptr);

// Whether the reader, offering the games of the file one by one to an empty
// list, rebuilds the list in its order. It always does when all games are of
// one order family (see orderFamily); a list that mixes week dates and
// calendar dates with negative numbers, which compare before each other
// both ways, may come back in another order. writeLeague looks only when
// the families are mixed.
bool gameOrderReadsBack(const OrderedList<Game>& games);

#endif
