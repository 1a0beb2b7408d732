#include "model/rulebreaks.h"

#include <algorithm>
#include <tuple>

#include "model/clash.h"

namespace {

bool shareATeam(const Game& a, const Game& b) {
  return a.home == b.home || a.home == b.visitor || a.visitor == b.home || a.visitor == b.visitor;
}

// A team's game of one week by its day and its place in the sequence.
struct WeekEntry {
  std::int16_t team;
  long day;
  std::size_t place;
  auto operator<=>(const WeekEntry&) const = default;
};

// The twiceInAWeek breaks of one week's games (their places): each team's games of the week by
// day, each game on a later day with the team's first game of the week. `entries` is the
// caller's, so that the weeks reuse its room.
void weekBreaks(std::span<const Game* const> games, std::span<const std::size_t> week,
                std::vector<WeekEntry>& entries, std::vector<RuleBreakAt>& breaks) {
  entries.clear();
  for (const std::size_t place : week) {
    const Game& game = *games[place];
    const long day = dayNumber(game.date);
    entries.push_back({game.home, day, place});
    if (game.visitor != game.home) entries.push_back({game.visitor, day, place});
  }
  std::sort(entries.begin(), entries.end());
  for (std::size_t first = 0; first < entries.size();) {
    std::size_t at = first + 1;
    for (; at < entries.size() && entries[at].team == entries[first].team; ++at) {
      if (entries[at].day != entries[first].day) {
        breaks.push_back({RuleBreak::twiceInAWeek, entries[at].place, entries[first].place});
      }
    }
    first = at;
  }
}

// The twiceInAWeek breaks of all the games, week by week.
void weekBreaks(std::span<const Game* const> games, std::vector<RuleBreakAt>& breaks) {
  std::vector<std::pair<long, std::size_t>> byWeek;  // each real date's week, and the place
  byWeek.reserve(games.size());
  bool inWeekOrder = true;
  for (std::size_t place = 0; place < games.size(); ++place) {
    if (!isRealDate(games[place]->date)) continue;
    const long monday = weekMonday(games[place]->date);
    inWeekOrder = inWeekOrder && (byWeek.empty() || byWeek.back().first <= monday);
    byWeek.emplace_back(monday, place);
  }
  // A league's list is in date order, each week's games together; anything else is sorted once.
  if (!inWeekOrder) std::stable_sort(byWeek.begin(), byWeek.end());
  std::vector<std::size_t> week;
  std::vector<WeekEntry> entries;
  for (std::size_t first = 0; first < byWeek.size();) {
    week.clear();
    std::size_t last = first;
    for (; last < byWeek.size() && byWeek[last].first == byWeek[first].first; ++last) {
      week.push_back(byWeek[last].second);
    }
    if (week.size() > 1) weekBreaks(games, week, entries, breaks);
    first = last;
  }
}

}  // namespace

bool sameWeek(const Date& a, const Date& b) {
  return isRealDate(a) && isRealDate(b) && weekMonday(a) == weekMonday(b);
}

// A date of the rules on no day (dayKey 0) is left out, so that no game without a date meets it.
RuleCheck::RuleCheck(const std::optional<LeagueRules>& rules) {
  if (!rules) return;
  for (const Date& holiday : rules->schedule.holidays) {
    if (dayKey(holiday) != 0) holidays_.insert(dayKey(holiday));
  }
  for (const TeamDates& team : rules->unavailable) {
    for (const Date& date : team.dates) {
      if (dayKey(date) != 0) unavailable_.emplace(team.team, dayKey(date));
    }
  }
  for (const LocationDates& location : rules->closed) {
    auto& days = closed_.emplace_back(location.location, std::unordered_set<std::uint64_t>{});
    for (const Date& date : location.dates) {
      if (dayKey(date) != 0) days.second.insert(dayKey(date));
    }
  }
  onceAWeek_ = rules->schedule.onceAWeek;
}

bool RuleCheck::holiday(const Date& date) const {
  return !holidays_.empty() && holidays_.contains(dayKey(date));
}

bool RuleCheck::unavailable(std::int16_t team, const Date& date) const {
  return !unavailable_.empty() && unavailable_.contains({team, dayKey(date)});
}

bool RuleCheck::closed(std::string_view location, const Date& date) const {
  if (closed_.empty()) return false;
  const std::uint64_t day = dayKey(date);
  return std::any_of(closed_.begin(), closed_.end(), [&](const auto& closed) {
    return closed.second.contains(day) && sameLocation(closed.first, location);
  });
}

bool RuleCheck::keepsAnyDate() const {
  return !holidays_.empty() || !unavailable_.empty() || !closed_.empty();
}

RuleBreak RuleCheck::dateBreak(const Game& game) const {
  if (holiday(game.date)) return RuleBreak::holiday;
  if (unavailable(game.home, game.date) || unavailable(game.visitor, game.date)) {
    return RuleBreak::teamUnavailable;
  }
  return closed(game.location, game.date) ? RuleBreak::locationClosed : RuleBreak::none;
}

RuleBreak RuleCheck::weekBreak(const Game& a, const Game& b) const {
  const bool twice = onceAWeek_ && shareATeam(a, b) && sameWeek(a.date, b.date) &&
                     !sameDay(a.date, b.date);
  return twice ? RuleBreak::twiceInAWeek : RuleBreak::none;
}

void TeamWeeks::add(const Game& game) {
  if (!isRealDate(game.date)) return;
  days_[game.home].insert(dayNumber(game.date));
  if (game.visitor != game.home) days_[game.visitor].insert(dayNumber(game.date));
}

void TeamWeeks::remove(const Game& game) {
  if (!isRealDate(game.date)) return;
  for (const std::int16_t team : {game.home, game.visitor}) {
    const auto days = days_.find(team);
    if (days == days_.end()) continue;
    if (const auto day = days->second.find(dayNumber(game.date)); day != days->second.end()) {
      days->second.erase(day);
    }
    if (game.visitor == game.home) break;
  }
}

bool TeamWeeks::playsInWeekOf(std::int16_t team, const Date& date) const {
  const auto days = days_.find(team);
  if (days == days_.end()) return false;
  const long monday = weekMonday(date);
  const auto first = days->second.lower_bound(monday);
  return first != days->second.end() && *first <= monday + 6;
}

std::vector<RuleBreakAt> findRuleBreaks(const RuleCheck& check,
                                        std::span<const Game* const> games) {
  std::vector<RuleBreakAt> breaks;
  for (std::size_t place = 0; place < games.size(); ++place) {
    if (const RuleBreak kind = check.dateBreak(*games[place]); kind != RuleBreak::none) {
      breaks.push_back({kind, place, 0});
    }
  }
  if (check.onceAWeek()) weekBreaks(games, breaks);
  // Date breaks sort before week breaks of one game, as their kind comes first.
  std::sort(breaks.begin(), breaks.end(), [](const RuleBreakAt& a, const RuleBreakAt& b) {
    return std::tie(a.place, a.kind, a.earlier) < std::tie(b.place, b.kind, b.earlier);
  });
  breaks.erase(std::unique(breaks.begin(), breaks.end(),
                           [](const RuleBreakAt& a, const RuleBreakAt& b) {
                             return a.kind == b.kind && a.place == b.place &&
                                    a.earlier == b.earlier;
                           }),
               breaks.end());
  return breaks;
}
