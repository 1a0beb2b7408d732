#include "schedule/teamgroups.h"

std::vector<std::int16_t> allTeams(const OrderedList<Team>& teams) {
  std::vector<std::int16_t> numbers;
  for (const Team& team : teams) {
    numbers.push_back(team.number);
  }
  return numbers;
}

std::vector<std::int16_t> divisionTeams(const Division& division, const OrderedList<Team>& teams) {
  std::vector<std::int16_t> numbers;
  for (const std::int16_t number : division.teamNumbers) {
    Team team(number);
    if (teams.find(team, compareTeams) == 0) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

std::vector<std::vector<std::int16_t>> eachDivisionTeams(const League& league) {
  std::vector<std::vector<std::int16_t>> groups;
  for (const Division& division : league.divisions) {
    groups.push_back(divisionTeams(division, league.teams));
  }
  return groups;
}

std::vector<Game> allGames(const OrderedList<Game>& games) {
  return std::vector<Game>(games.begin(), games.end());
}
