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

std::int16_t findDivision(const League& league, Division& division) {
  return league.divisions.find(division, compareDivisions);
}
