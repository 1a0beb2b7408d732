/*
 * Keeps a team's counters and points in step with its percentage, and applies one game's result to
 * two teams held in an ordered list. Adding and taking back share one routine with a step of +1 or
 * -1, so the second undoes the first even after a counter has wrapped. The list functions work on
 * copies: both teams are looked up by number, both copies are changed, and then both are written
 * back. The number alone decides order and match, so a changed record does not move a team in the
 * list.
 */
#include "model/team.h"

#include <cmath>
#include <utility>

namespace {

// Adds `step` (+1 or -1) to the counter the result falls under and
// `step` times the scores to the points.
void countResult(Team& team, std::int16_t ownScore, std::int16_t opponentScore, int step) {
  // The scores choose the counter, so a result must be taken back with the scores it was added
  // with, or a different counter goes down.
  std::int16_t& counter = ownScore > opponentScore   ? team.won
                          : ownScore < opponentScore ? team.lost
                                                     : team.tied;
  counter = static_cast<std::int16_t>(counter + step);
  team.pointsFor = static_cast<std::int16_t>(team.pointsFor + step * ownScore);
  team.pointsAgainst = static_cast<std::int16_t>(team.pointsAgainst + step * opponentScore);
  // Has to follow the counter change, because the percentage is worked out from the counters.
  team.percentage = winningPercentage(team);
}

using ResultStep = void (*)(Team&, std::int16_t, std::int16_t);

std::int16_t changeResult(OrderedList<Team>& teams, std::int16_t home, std::int16_t visitor,
                          std::int16_t homeScore, std::int16_t visitorScore, ResultStep step) {
  Team homeTeam(home);
  // A successful `find` fills the key with the stored team, so the later update keeps its texts.
  if (teams.find(homeTeam, compareTeams) != 0) {
    return 1;
  }
  Team visitingTeam(visitor);
  // Both lookups come before the first update, so a missing visitor leaves the home team as it
  // was.
  if (teams.find(visitingTeam, compareTeams) != 0) {
    return 1;
  }
  step(homeTeam, homeScore, visitorScore);
  // The scores change places: a 21-14 home win is counted here as 14-21, a loss.
  step(visitingTeam, visitorScore, homeScore);
  teams.update(homeTeam, compareTeams);
  teams.update(visitingTeam, compareTeams);
  return 0;
}

}  // namespace

Team::Team(std::int16_t teamNumber) : number(teamNumber) {}

Team::Team(std::int16_t teamNumber, std::string teamName, std::string teamCoach,
           std::string teamPhone, std::string teamComment)
    : number(teamNumber),
      name(std::move(teamName)),
      coach(std::move(teamCoach)),
      phone(std::move(teamPhone)),
      comment(std::move(teamComment)) {}

float winningPercentage(const Team& team) {
  const auto games = static_cast<std::int16_t>(team.won + team.lost + team.tied);
  const auto numerator = static_cast<std::int16_t>(2 * team.won + team.tied);
  // The zero test sees the 16-bit value. With 32767 lost and 1 tied, games wraps to -32768, twice
  // that is -65536, and the cast gives 0.
  const auto denominator = static_cast<std::int16_t>(2 * games);
  return denominator == 0 ? 0.5F : static_cast<float>(numerator) / static_cast<float>(denominator);
}

bool isTeamNumber(int number) {
  return number >= kLowestTeamNumber && number <= kHighestTeamNumber;
}

void resetRecord(Team& team) {
  team.won = 0;
  team.lost = 0;
  team.tied = 0;
  team.pointsFor = 0;
  team.pointsAgainst = 0;
  team.percentage = 0.5F;
}

void addResult(Team& team, std::int16_t ownScore, std::int16_t opponentScore) {
  countResult(team, ownScore, opponentScore, 1);
}

void removeResult(Team& team, std::int16_t ownScore, std::int16_t opponentScore) {
  countResult(team, ownScore, opponentScore, -1);
}

std::int16_t compareTeams(const Team& a, const Team& b) {
  if (a.number < b.number) {
    return -1;
  }
  return a.number > b.number ? 1 : 0;
}

std::int16_t orderFamily(const Team& team) {
  const auto difference = static_cast<std::int16_t>(team.pointsFor - team.pointsAgainst);
  // Two differences within +-16383 are at most 32766 apart, so subtracting one from the other
  // still fits in 16 bits.
  const bool consistent =
      !std::isnan(team.percentage) && difference >= -16383 && difference <= 16383;
  return consistent ? 0 : -1;
}

std::int16_t applyResult(OrderedList<Team>& teams, std::int16_t home, std::int16_t visitor,
                         std::int16_t homeScore, std::int16_t visitorScore) {
  return changeResult(teams, home, visitor, homeScore, visitorScore, addResult);
}

std::int16_t takeBackResult(OrderedList<Team>& teams, std::int16_t home, std::int16_t visitor,
                            std::int16_t homeScore, std::int16_t visitorScore) {
  return changeResult(teams, home, visitor, homeScore, visitorScore, removeResult);
}
