#ifndef TABULON_MODEL_LEAGUE_H
#define TABULON_MODEL_LEAGUE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/division.h"
#include "model/game.h"
#include "model/leaguerules.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The whole league: its name, its divisions in division order, its teams by
// number, its games by date and time and the rules kept beside its file, if
// it has any. Every layer is handed this one object, const where it only
// reads.
struct League {
  std::string leagueName;
  OrderedList<Division> divisions;
  OrderedList<Team> teams;
  OrderedList<Game> games;
  std::optional<LeagueRules> rules{};
};

// The longest league name the League Name dialog takes.
inline constexpr std::size_t kLeagueNameLength = 20;

// No name, divisions, teams, games or rules.
void clearLeague(League& league);
void setLeagueName(League& league, const std::string& name);
// 0 inserted, 1 refused: a division with both names exists.
std::int16_t addDivision(League& league, const Division& division);
// By the two names: 0 removed, 1 no such division.
std::int16_t removeDivision(League& league, const Division& division);
// By the two names; on 0 `division` holds the stored one with its team
// numbers, on 1 it keeps what it held.
std::int16_t findDivision(const League& league, Division& division);

// A team that plays games but that no division holds: the Standings and the Team List, which go
// division by division, do not show it, though its opponents' records count its games.
struct TeamInNoDivision {
  std::int16_t number;
  std::size_t games;
};
// Those teams in team order.
std::vector<TeamInNoDivision> teamsInNoDivision(const League& league);

#endif  // TABULON_MODEL_LEAGUE_H
