#pragma once

#include <string>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// A league loaded from exchange/testdata for the tests.
struct LoadedLeague {
  OrderedList<Team> teams;
  OrderedList<Game> games;
  League league;
};

// Loads testdata/NAME.LGE; the test fails when it cannot.
LoadedLeague loadFixture(const std::string& name);

// The league file text the league saves as.
std::string leagueBytes(LoadedLeague& loaded);
