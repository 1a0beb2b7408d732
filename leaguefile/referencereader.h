#ifndef TABULON_LEAGUEFILE_REFERENCEREADER_H
#define TABULON_LEAGUEFILE_REFERENCEREADER_H

#include <string>

#include "leaguefile/loadresult.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// A league file read the plain way, to hold the fast reader against: an
// input string stream and the model's own stream readers, step after step
// as the layout lists them, stopping at the first step that fails; then
// every team's record built by applyResult for each played game the game
// list took, in file order. Slow on large files; for tests and the fuzzer.
LoadResult referenceReadLeague(const std::string& bytes, League& league);

#endif
