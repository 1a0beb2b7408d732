/*
 * Turns the program's linked data into plain vectors of team numbers or games by walking a list
 * with reset and next until next returns something other than 0.
 */
#include "schedule/teamgroups.h"

std::vector<std::int16_t> allTeams(OrderedList<Team>& teams) {
  std::vector<std::int16_t> numbers;
  Team team;
  teams.reset();
  while (teams.next(team) == 0) {
    numbers.push_back(team.number);
  }
  return numbers;
}

std::vector<std::int16_t> divisionTeams(Division& division, const OrderedList<Team>& teams) {
  std::vector<std::int16_t> numbers;
  std::int16_t number = 0;
  resetTeamNumbers(division);
  while (nextTeamNumber(division, number) == 0) {
    // A team built from just the number serves as the search key, so numbers that find no team in
    // the list are dropped.
    Team team(number);
    if (teams.find(team, compareTeams) == 0) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

std::vector<std::vector<std::int16_t>> eachDivisionTeams(League& league,
                                                         const OrderedList<Team>& teams) {
  std::vector<std::vector<std::int16_t>> groups;
  Division division;
  league.divisions.reset();
  while (league.divisions.next(division) == 0) {
    // A division without a listed team still adds an empty group, so group positions match
    // division positions.
    groups.push_back(divisionTeams(division, teams));
  }
  return groups;
}

std::vector<Game> allGames(OrderedList<Game>& games) {
  std::vector<Game> all;
  Game game;
  games.reset();
  while (games.next(game) == 0) {
    all.push_back(game);
  }
  return all;
}
