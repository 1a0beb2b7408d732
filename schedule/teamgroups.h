#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/division.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The teams a schedule is made for, as groups for ScheduleChoices: only numbers of teams in the
// team list count (a division may name numbers no team has).

// Every team of the team list, in number order.
std::vector<std::int16_t> allTeams(const OrderedList<Team>& teams);
// The teams the division names.
std::vector<std::int16_t> divisionTeams(const Division& division, const OrderedList<Team>& teams);
// One group per division of the league, in division order.
std::vector<std::vector<std::int16_t>> eachDivisionTeams(const League& league);
// Every game of the list, in list order.
std::vector<Game> allGames(const OrderedList<Game>& games);
// How many games of the list are between two teams of one group (a generated season's games
// would be more of them).
std::size_t gamesWithinGroups(const OrderedList<Game>& games,
                              const std::vector<std::vector<std::int16_t>>& groups);
