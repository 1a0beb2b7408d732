#ifndef TABULON_MODEL_RULEBREAKS_H
#define TABULON_MODEL_RULEBREAKS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/game.h"
#include "model/leaguerules.h"

// A game against the league's rules (model/leaguerules.h), beside the clashes of model/clash.h:
// on a holiday, on a date one of its teams cannot play, at a location closed that date, or, in a
// league that plays once a week, a team's game on another day of a Monday-to-Sunday week in
// which it already plays (two games of a team on one day are a clash). Every path that places
// games (the season generator, the free slots and postponements) and the league check ask here;
// a league without rules breaks none.

enum class RuleBreak : std::int8_t { none, holiday, teamUnavailable, locationClosed, twiceInAWeek };

// Calendar dates of one Monday-to-Sunday week.
bool sameWeek(const Date& a, const Date& b);

class RuleCheck {
 public:
  RuleCheck() = default;
  explicit RuleCheck(const std::optional<LeagueRules>& rules);

  bool holiday(const Date& date) const;
  bool unavailable(std::int16_t team, const Date& date) const;
  // Never for a location of blanks only, as the clash rules compare locations.
  bool closed(std::string_view location, const Date& date) const;
  bool onceAWeek() const { return onceAWeek_; }
  // Whether any date, team or location is kept from play (not counting once a week).
  bool keepsAnyDate() const;

  // What the game breaks on its own date: a holiday first, then a team unavailable, then the
  // location closed; none.
  RuleBreak dateBreak(const Game& game) const;
  // twiceInAWeek for two games of a league that plays once a week sharing a team on two days
  // of one week.
  RuleBreak weekBreak(const Game& a, const Game& b) const;

 private:
  std::unordered_set<std::uint64_t> holidays_;  // dayKey
  std::set<std::pair<std::int16_t, std::uint64_t>> unavailable_;
  std::vector<std::pair<std::string, std::unordered_set<std::uint64_t>>> closed_;
  bool onceAWeek_ = false;
};

// The calendar days each team plays, kept as games come and go, for once a week.
class TeamWeeks {
 public:
  void add(const Game& game);
  void remove(const Game& game);
  // Whether the team plays on any day of the week of `date` (a real calendar date).
  bool playsInWeekOf(std::int16_t team, const Date& date) const;

 private:
  std::unordered_map<std::int16_t, std::multiset<long>> days_;  // dayNumber
};

// A rule broken by the game at `place` in a sequence; for twiceInAWeek with the game at
// `earlier`, a game of one of its teams on an earlier day of its week.
struct RuleBreakAt {
  RuleBreak kind = RuleBreak::none;
  std::size_t place = 0;
  std::size_t earlier = 0;
};

// Every rule the games break, in the order of the games: each game's date break, then for each
// game the first game of its home and of its visiting team on an earlier day of its week, each
// pair once.
std::vector<RuleBreakAt> findRuleBreaks(const RuleCheck& check,
                                        std::span<const Game* const> games);

#endif  // TABULON_MODEL_RULEBREAKS_H
