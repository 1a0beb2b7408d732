#ifndef TABULON_LEAGUEFILE_LEAGUEDESCRIPTION_H
#define TABULON_LEAGUEFILE_LEAGUEDESCRIPTION_H

#include <string>

#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// Every field of every element of the league, one element per line in list
// order (the percentage by its exact bits), so that tests and the fuzzer can
// compare two leagues as texts.
std::string describeLeague(const League& league);

#endif
