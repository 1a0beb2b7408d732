/*
 * Clears and names a league, keeps its divisions unique by their two names, and reports the teams
 * that play without belonging to a division. The division functions pass on the list's own result,
 * with compareDivisions as both order and match.
 */
#include "model/league.h"

void clearLeague(League& league) {
  league.leagueName.clear();
  league.divisions.clear();
  league.teams.clear();
  league.games.clear();
  league.rules.reset();
}

void setLeagueName(League& league, const std::string& name) { league.leagueName = name; }

std::int16_t addDivision(League& league, const Division& division) {
  return league.divisions.insert(division, compareDivisions);
}

std::int16_t removeDivision(League& league, const Division& division) {
  return league.divisions.remove(division, compareDivisions);
}

std::vector<TeamInNoDivision> teamsInNoDivision(const League& league) {
  constexpr std::size_t kNumbers = 1 << 16;
  std::vector<bool> placed(kNumbers, false);
  for (const Division& division : league.divisions) {
    for (const std::int16_t number : division.teamNumbers) {
      // The cast makes every 16-bit number a valid index: -1 becomes 65535. A number without a
      // team is marked too, harmlessly, since only listed teams are reported.
      placed[static_cast<std::uint16_t>(number)] = true;
    }
  }
  std::vector<std::size_t> games(kNumbers, 0);
  for (const Game& game : league.games) {
    ++games[static_cast<std::uint16_t>(game.home)];
    if (game.visitor != game.home) ++games[static_cast<std::uint16_t>(game.visitor)];
  }
  std::vector<TeamInNoDivision> found;
  for (const Team& team : league.teams) {
    const auto number = static_cast<std::uint16_t>(team.number);
    // A team without games is left out even when no division holds it.
    if (!placed[number] && games[number] > 0) found.push_back({team.number, games[number]});
  }
  return found;
}

std::int16_t findDivision(const League& league, Division& division) {
  return league.divisions.find(division, compareDivisions);
}
