#ifndef TABULON_MODEL_TEAM_H
#define TABULON_MODEL_TEAM_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/orderedlist.h"

// One team: its number (its key everywhere), four texts and its record, which
// is rebuilt from the played games and never typed in.
struct Team {
  std::int16_t number = 0;
  std::string name;
  std::string coach;
  std::string phone;
  std::string comment;
  std::int16_t won = 0;
  std::int16_t lost = 0;
  std::int16_t tied = 0;
  std::int16_t pointsFor = 0;
  std::int16_t pointsAgainst = 0;
  // (2 * won + tied) / (2 * games); 0.5 with no games.
  float percentage = 0.5F;

  Team() = default;
  // A key for `find`: the number, empty texts, a reset record.
  explicit Team(std::int16_t teamNumber);
  Team(std::int16_t teamNumber, std::string teamName, std::string teamCoach, std::string teamPhone,
       std::string teamComment);
};

// The numbers a user may give a team: 1 to 60, the numbers a division can
// hold. Teams read from a file keep whatever number they have.
inline constexpr std::int16_t kLowestTeamNumber = 1;
inline constexpr std::int16_t kHighestTeamNumber = 60;
bool isTeamNumber(int number);

// The longest texts the Team dialog takes, and so every other way a team's texts come in (an
// import); a league file may hold longer ones.
inline constexpr std::size_t kTeamNameLength = 16;
inline constexpr std::size_t kTeamCoachLength = 16;
inline constexpr std::size_t kTeamPhoneLength = 14;
inline constexpr std::size_t kTeamCommentLength = 12;

// won, lost, tied and the points become 0, the percentage 0.5.
void resetRecord(Team& team);
// The percentage the counters give, as every change of a result works it
// out: (2 * won + tied) / (2 * games) with numerator and denominator taken
// to 16 bits, the quotient in single precision; 0.5 when the 16-bit
// denominator comes to 0 (no games, or counters that have wrapped).
float winningPercentage(const Team& team);
// Adds or takes back one game's result; the counters are 16-bit and wrap.
void addResult(Team& team, std::int16_t ownScore, std::int16_t opponentScore);
void removeResult(Team& team, std::int16_t ownScore, std::int16_t opponentScore);

// -1, 0 or 1 by team number: the order and the match of the team list.
std::int16_t compareTeams(const Team& a, const Team& b);

// The standings order compares percentages and 16-bit point differences; it is
// consistent only for teams whose percentage is a number and whose difference
// lies within +-16383, so any other team has a family of its own.
std::int16_t orderFamily(const Team& team);

// Add (take back) a game's result to (from) the records of its two teams in
// the list. 1 when either number is not in the list, and then no team changes.
// When both numbers are the same team, the visitor's copy is stored last and
// is what remains.
std::int16_t applyResult(OrderedList<Team>& teams, std::int16_t home, std::int16_t visitor,
                         std::int16_t homeScore, std::int16_t visitorScore);
std::int16_t takeBackResult(OrderedList<Team>& teams, std::int16_t home, std::int16_t visitor,
                            std::int16_t homeScore, std::int16_t visitorScore);

#endif  // TABULON_MODEL_TEAM_H
