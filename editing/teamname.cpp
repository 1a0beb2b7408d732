/*
 * Looks up a team by number, falling back to a blank one.
 */
#include "editing/teamname_internal.h"

Team teamOrBlank(const OrderedList<Team>& teams, std::int16_t number) {
  Team team(number);
  // The result is not needed: without a match, the blank team is the answer.
  teams.find(team, compareTeams);
  return team;
}
