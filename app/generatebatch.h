#pragma once

#include <ostream>
#include <string>

#include "app/commandline.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// --generate on a league read from `path`: the schedule of the command line's choices for the
// league's teams (all, the named division's, or each division's), generated around the games
// already there. --dry-run writes the new games to `out` as the Schedule report lists them and
// changes nothing. Otherwise they are added to the game list through its insert and `added` says
// what, for the line the caller prints once it has written the file. The command line's
// warnings (texts kept in their nearest form) and problems go to `err`, one line each; nothing is added when any game finds no date (each is named) or when the reading
// cut a text (`cut`). Returns 0 done, 1 not.
int generateIntoLeague(const CommandLine& commandLine, const std::string& path, bool cut,
                       League& league, std::string& added, std::ostream& out, std::ostream& err);
