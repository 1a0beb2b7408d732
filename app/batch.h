#pragma once

#include <ostream>
#include <string>

#include "app/commandline.h"
#include "leaguefile/loadresult.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// One line for a damaged file: where reading stopped and why, e.g. "line 7: a date cannot be
// read".
std::string damageText(const LoadResult& result);

// Runs --report and --check without touching the terminal: the report's lines (line feeds as line
// ends) or the check line go to `out`, every problem as one line to `err` (each field the reading
// cut among them). Returns the exit status: 0 done, 1 the league file cannot be opened or is
// damaged, or --check met a cut field.
int runBatch(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
