/*
 * Turns the team list and the divisions into plain groups of team numbers, and counts the games of
 * a list whose two teams share a group by looking each number up in one table.
 */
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
    // A result of 0 keeps the number; the kept ones stay in the division's own order.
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

std::size_t gamesWithinGroups(const OrderedList<Game>& games,
                              const std::vector<std::vector<std::int16_t>>& groups) {
  // The group of each team number (a team in two groups keeps its last).
  std::vector<int> groupOf(std::size_t{1} << 16, -1);
  for (std::size_t group = 0; group < groups.size(); ++group) {
    for (const std::int16_t number : groups[group]) {
      // The cast maps negative numbers into the upper half of the 65536 entries, so -1 lands at
      // 65535 and no number indexes outside the table.
      groupOf[static_cast<std::uint16_t>(number)] = static_cast<int>(group);
    }
  }
  std::size_t count = 0;
  for (const Game& game : games) {
    const int home = groupOf[static_cast<std::uint16_t>(game.home)];
    // Without the test for home >= 0, two teams in no group would match as -1 and -1.
    count += home >= 0 && home == groupOf[static_cast<std::uint16_t>(game.visitor)] ? 1 : 0;
  }
  return count;
}
