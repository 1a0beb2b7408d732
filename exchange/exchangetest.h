#pragma once

#include <string>

#include "model/league.h"

// Loads testdata/NAME.LGE for the tests; the test fails when it cannot.
League loadFixture(const std::string& name);

// The league file text the league saves as.
std::string leagueBytes(const League& league);
