#pragma once

#include <functional>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The league the benchmarks time: 60 teams in ten divisions, and `gameCount` games inserted in
// date order, ten a date at different times, the first four fifths of them played.
struct BenchLeague {
  League league;
  OrderedList<Game> games;
  OrderedList<Team> teams;
};
void buildLeague(BenchLeague& bench, int gameCount);

// The date of the game with that index in buildLeague.
Date dateOfGame(int game);

// The fastest of several runs of an action, in milliseconds.
double fastest(const std::function<void()>& action);

// Saves the league to a temporary file and times loading it back, as File > Open does.
double loadTime(BenchLeague& bench);
