#pragma once

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The league the benchmarks time: 60 teams in ten divisions, and `gameCount` games inserted in
// date order, `gamesPerDate` a date (ten: each at its own time; forty, so that a million games
// stay within the hundred two-digit years: four at each of ten times), the first four fifths of
// them played.
void buildLeague(League& league, int gameCount, int gamesPerDate = 10);

// The date of the game with that index in buildLeague.
Date dateOfGame(int game, int gamesPerDate = 10);

// The six report writers, each by its window title, over a bench league (Date Scores of the date
// in the middle of a 10,000-game season, the Team Record of team 1).
using BenchWriter = std::function<void(std::ostream&, const League&)>;
const std::vector<std::pair<const char*, BenchWriter>>& benchWriters();

// The fastest of several runs of an action, in milliseconds.
double fastest(const std::function<void()>& action);
// The fastest runs of two actions, {first, second}, run in turns so that both meet the machine in
// the same state.
std::pair<double, double> fastestInTurns(const std::function<void()>& first,
                                         const std::function<void()>& second);

// Saves the league to a temporary file and calls `use` with an action that loads it back into a
// league of its own, as File > Open does; the file is removed afterwards.
void withSavedLeague(const League& league,
                     const std::function<void(const std::function<void()>& load)>& use);
// The fastest load of the league saved so.
double loadTime(const League& league);
