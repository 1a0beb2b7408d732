#ifndef TABULON_MODEL_LEAGUERULES_H
#define TABULON_MODEL_LEAGUERULES_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/datetime.h"

// What ranks a division's teams first: today's winning percentage, or points for each result.
enum class RankBy : std::int16_t { percentage, points };

// What decides between teams the ranking leaves level, tried in the league's order; the team
// number decides last. The head-to-head rules count only the games among the teams still tied.
enum class TieBreaker : std::int16_t { headToHead, headToHeadDifference, difference, pointsFor, wins };

inline constexpr std::array kTieBreakers = {TieBreaker::headToHead,
                                            TieBreaker::headToHeadDifference,
                                            TieBreaker::difference, TieBreaker::pointsFor,
                                            TieBreaker::wins};

// "head-to-head", "head-to-head-difference", "difference", "points-for", "wins": the names the
// rules file uses.
std::string_view tieBreakerName(TieBreaker tieBreaker);
// Whether the tie-breaker counts the games among the tied teams only.
bool isHeadToHead(TieBreaker tieBreaker);

struct StandingsRules {
  RankBy rankBy = RankBy::percentage;
  int win = 3;
  int tie = 1;
  int loss = 0;
  // The default breaks ties as the Standings report does: by point difference.
  std::vector<TieBreaker> tieBreakers{TieBreaker::difference};

  friend bool operator==(const StandingsRules&, const StandingsRules&) = default;
};

struct ScheduleRules {
  bool onceAWeek = false;  // at most one game per team from Monday to Sunday
  std::string timezone;    // empty: floating local time
  int gameMinutes = 90;
  std::vector<Date> holidays;

  friend bool operator==(const ScheduleRules&, const ScheduleRules&) = default;
};

// A team that cannot play on these dates.
struct TeamDates {
  std::int16_t team = 0;
  std::vector<Date> dates;

  friend bool operator==(const TeamDates&, const TeamDates&) = default;
};

// A location closed on these dates.
struct LocationDates {
  std::string location;
  std::vector<Date> dates;

  friend bool operator==(const LocationDates&, const LocationDates&) = default;
};

// The rules a league keeps beside its file; a league without them is ranked and scheduled as
// the program always has.
struct LeagueRules {
  StandingsRules standings;
  ScheduleRules schedule;
  std::vector<TeamDates> unavailable;
  std::vector<LocationDates> closed;

  friend bool operator==(const LeagueRules&, const LeagueRules&) = default;
};

#endif  // TABULON_MODEL_LEAGUERULES_H
