#pragma once

#include <ostream>
#include <string>

#include "app/commandline.h"
#include "model/league.h"

// The command-line actions that move or delete games of a league read from `path`. Their lines
// go to `out` and their problems to `err`, one line each, in the command line's encoding.

// --free-slots: the free slots (schedule/freeslots.h) for a game of the two teams after
// --after (today by default), one a line ("1/17/26 6:00pm North Fld"). 0 done; 1 when the
// league has no team of a number, or no slot is free (said on `err`).
int printFreeSlots(const CommandLine& commandLine, const std::string& path, const League& league,
                   std::ostream& out, std::ostream& err);

// --postpone: every unplayed game of the date (at --location only, when given) moved to the
// nearest free slot (planPostponement) in `league`, unless it is a dry run. `report` gets what to
// print once the league is written: each move as "OLD -> NEW" ("1/03/26 6:00pm Hawks v Lions at
// North -> 1/17/26 6:00pm South"), then "moved N games in 'PATH'" ("would move" for a dry run).
// Nothing moves when a game finds no slot (each named on `err`), the date holds no unplayed game,
// or the reading cut a text (`cut`). Returns 0 done, 1 not.
int postponeInLeague(const CommandLine& commandLine, const std::string& path, bool cut,
                     League& league, std::string& report, std::ostream& err);

// --delete-games: the games the choices select (selectGames) deleted from `league`, unless it is
// a dry run; `report` as for postponeInLeague: each game (gameText), then "deleted N games (P
// played) from 'PATH'" ("would delete"). Nothing is deleted when the league has no such
// division, no game is chosen, or the reading cut a text. Returns 0 done, 1 not.
int deleteFromLeague(const CommandLine& commandLine, const std::string& path, bool cut,
                     League& league, std::string& report, std::ostream& err);
