#pragma once

#include <cstdint>

#include "model/orderedlist.h"
#include "model/team.h"

// The team of the list with that number; for a number that no team bears, a team with only that
// number: empty texts and a reset record, which the reports, pick lists and dialogs show as a
// blank name and a zero record.
inline Team lookUpTeam(const OrderedList<Team>& teams, std::int16_t number) {
  Team team(number);
  teams.find(team, compareTeams);
  return team;
}
