#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/datetime.h"
#include "model/game.h"
#include "model/leaguerules.h"

// Generating a season: round robins of groups of teams laid onto the playing dates, start times
// and locations the user chose. A pure function of the choices and the games already scheduled;
// the caller adds the result to the game list itself.

inline constexpr int kMostCycles = 4;
inline constexpr int kMostStartTimes = 4;
inline constexpr int kMostLocations = 4;
// The most games one schedule may hold (a league file may hold thousands of teams, whose round
// robins would not fit in memory).
inline constexpr long kMostGames = 1000000;
// Week dates run from Week 1 to Week 99, so that their text keeps its 8 characters.
inline constexpr std::int16_t kLastWeek = 99;

struct ScheduleChoices {
  // Each group plays a round robin of its own; all groups share the dates and slots. A team
  // number given twice in a group counts once.
  std::vector<std::vector<std::int16_t>> groups;
  // How many times each pair of a group meets (1 to kMostCycles).
  int cycles = 1;
  // Week 1, Week 2, ... instead of calendar dates; `first`, `playDays` and `skipDates` are then
  // not used.
  bool weeks = false;
  // The first calendar date that may be played (a real date, see isRealDate).
  Date first;
  // Sunday to Saturday: the days of the week that are played.
  std::array<bool, 7> playDays{};
  std::vector<Date> skipDates;
  // Up to kMostStartTimes real times and up to kMostLocations locations (repeats count once,
  // locations compared as the clash rules compare them);
  // without a location every game gets an empty one. Each playing date offers every time at
  // every location.
  std::vector<Time> times;
  std::vector<std::string> locations;
};

// Why choices cannot be scheduled; nothing is generated then.
enum class ScheduleProblem {
  none,
  noTeams,       // no group holds a team
  oneTeam,       // no group holds two teams
  badCycles,     // cycles outside 1 to kMostCycles
  noPlayDay,     // calendar dates and no day of the week played
  badFirstDate,  // calendar dates and a first date that is not real
  noStartTime,   // no time given
  tooManyTimes,  // more than kMostStartTimes different times, or one not real
  tooManyLocations,
  tooManyGames,  // more than kMostGames games
};

struct Pairing {
  std::int16_t home = 0;
  std::int16_t visitor = 0;
};

struct Schedule {
  ScheduleProblem problem = ScheduleProblem::none;
  // The new games, unplayed and without a comment, in date, time and location order.
  std::vector<Game> games;
  // The games no date was left for (calendar dates end with 12/31/99, week dates with
  // kLastWeek), in the order they would have been played.
  std::vector<Pairing> unplaced;
  // How many dates the new games are on; each round in which a team of an odd-sized group rests
  // counts one bye.
  int dates = 0;
  int byes = 0;
};

// The problem of the choices, the one generateSchedule gives: none when they can be scheduled.
ScheduleProblem checkScheduleChoices(const ScheduleChoices& choices);

// The schedule of the choices. Every group of n >= 2 teams plays `cycles` round robins: n - 1
// rounds each when n is even, n rounds with one team resting in each when n is odd. Rounds follow
// the circle method with alternating venues, so every team's home and away games differ by at
// most one in every cycle and a cycle has at most n - 2 breaks (two home or two away games in a
// row) for n even and none for n odd. Each further cycle swaps home and visitor of the one
// before. A group of fewer than two teams gets no games.
//
// Games are laid out in round order: each goes on the first playing date after its teams' last
// games that still has a free slot (a time at a location) and on which neither team plays
// already, so a round that needs more slots than a date has goes on to the next playing date.
// No slot an existing game holds (same date and time, and a location the clash rules of
// model/clash.h take for the same) is used, nor a date on which a team already plays in
// `existing`: no new game clashes with an existing one or another new one.
//
// With two or more cycles of groups of one size (no team in two of them) and no existing game
// on the dates they take, every later cycle plays the first cycle's dates again: each cycle,
// and each run of rounds that a later cycle does not play in the same or the reverse order,
// starts on a fresh date, and each date of a later cycle holds the pairings of one date of the
// first cycle. The slots of a later cycle c are the first cycle's, each time and location moved
// on by c: when the number of times and the number of locations divide the cycles, every team
// plays exactly as often at each time and at each location; otherwise the first cycle's slots
// are balanced first and a bounded search goes on over the whole season from the moved ones.
// In every other case the slots are given season-wide so that each team's counts of start
// times, and of locations, differ by at most one as far as the dates allow and a bounded search
// finds (see schedule/slotassignment.h).
//
// The league's rules, when it has them (model/rulebreaks.h), are kept as the existing games
// are: no game on a holiday, on a date one of its teams cannot play or at a location closed that
// date, and with once a week no team plays twice from one Monday to the Sunday after (the next
// game of a team goes on the first playing date of a later week). A game the rules alone would
// push out of the week it is due in is played at the end of its group's cycle instead, so each
// team's weeks off come once a cycle, as its byes do, and not as a delay passed from opponent to
// opponent; its two teams may then have a break or two more than the bounds above. A season
// whose replayed cycles would break a rule is laid out season-wide.
Schedule generateSchedule(const ScheduleChoices& choices, std::span<const Game> existing,
                          const std::optional<LeagueRules>& rules);
