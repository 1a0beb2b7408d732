#pragma once

#include <ostream>
#include <string>

#include "app/commandline.h"
#include "leaguefile/loadresult.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// Runs the actions that work on a league file (--report, --check, --export, --publish,
// --import-teams, --import-games) without touching the terminal: what they write (a report, the
// check line, the exported league, the import's summary) goes to `out`, every problem as one line
// to `err` (each field the reading cut among them). A text report is printed in the command
// line's encoding (printedText; main sets it). The league is looked up as Open looks it up
// (app/leaguelookup.h); an import into a name no file bears starts a new league. Returns the exit
// status: 0 done; 1 the league file cannot be opened, is damaged or cannot be written, --check or
// an import met a cut field, a team number no team bears, a site or an import refused, --check
// found a clash (each listed after its summary, see reports/clashlist.h).
int runBatch(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
