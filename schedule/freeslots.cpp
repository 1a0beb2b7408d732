#include "schedule/freeslots.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "model/clash.h"
#include "model/rulebreaks.h"
#include "schedule/schedule.h"
#include "schedule/slotassignment.h"

namespace {

// Whether a location names a place (is not blanks only).
bool isPlace(std::string_view location) { return sameLocation(location, location); }

template <typename Values, typename Same>
std::size_t indexOf(const Values& values, const typename Values::value_type& value, Same same) {
  return static_cast<std::size_t>(
      std::find_if(values.begin(), values.end(), [&](const auto& v) { return same(v, value); }) -
      values.begin());
}

// The league's games by day with its slots, weekdays and rules, and the games that leave their
// places or take new ones while a move is planned.
class SeasonSlots {
 public:
  SeasonSlots(const League& league, const std::optional<Weekdays>& weekdays);

  void leave(const Game& game);
  void hold(const Game& game);

  // Calls `visit` with each day after `after` a slot may be on, in order, until it returns true.
  template <typename Visit>
  void walkDays(const Date& after, Visit visit) const;
  // Appends `game` on each slot of `day` free for it, in the order of the times, then locations.
  void freeSlotsOn(const Date& day, const Game& game, std::vector<Game>& found) const;

  const std::vector<Time>& times() const { return times_; }
  const std::vector<std::string>& locations() const { return locations_; }

 private:
  bool dayOpenTo(const Date& date, const Game& game) const;

  std::unordered_map<std::uint64_t, std::vector<Game>> byDay_;
  Weekdays weekdays_{};
  std::vector<Time> times_;
  std::vector<std::string> locations_;
  RuleCheck rules_;
  TeamWeeks teamWeeks_;  // kept only when the league plays once a week
};

SeasonSlots::SeasonSlots(const League& league, const std::optional<Weekdays>& weekdays)
    : rules_(league.rules) {
  for (const Game& game : league.games) {
    if (const std::uint64_t day = dayKey(game.date); day != 0) byDay_[day].push_back(game);
    if (isRealTime(game.time) && indexOf(times_, game.time, std::equal_to<>()) == times_.size()) {
      times_.push_back(game.time);
    }
    if (isPlace(game.location) &&
        indexOf(locations_, game.location, oneLocation) == locations_.size()) {
      locations_.push_back(game.location);
    }
  }
  weekdays_ = weekdays.value_or(playedWeekdays(league));
  // Real times are ordered consistently by their comparison.
  std::sort(times_.begin(), times_.end(), [](const Time& a, const Time& b) { return a < b; });
  std::sort(locations_.begin(), locations_.end(), [](const std::string& a, const std::string& b) {
    return locationKey(a) < locationKey(b);
  });
  if (locations_.empty()) locations_.emplace_back();
  if (rules_.onceAWeek()) {
    for (const Game& game : league.games) teamWeeks_.add(game);
  }
}

void SeasonSlots::leave(const Game& game) {
  const auto found = byDay_.find(dayKey(game.date));
  if (found == byDay_.end()) return;
  std::vector<Game>& games = found->second;
  const auto stored = std::find_if(games.begin(), games.end(), [&game](const Game& other) {
    return sameScheduledGame(other, game);
  });
  if (stored == games.end()) return;
  if (rules_.onceAWeek()) teamWeeks_.remove(*stored);
  games.erase(stored);
}

void SeasonSlots::hold(const Game& game) {
  byDay_[dayKey(game.date)].push_back(game);
  if (rules_.onceAWeek()) teamWeeks_.add(game);
}

template <typename Visit>
void SeasonSlots::walkDays(const Date& after, Visit visit) const {
  if (times_.empty()) return;
  if (after.kind == DateKind::week) {
    for (int week = after.week + 1; week <= kLastWeek; ++week) {
      Date day;
      day.kind = DateKind::week;
      day.week = static_cast<std::int16_t>(week);
      if (visit(day)) return;
    }
    return;
  }
  if (!isRealDate(after) || std::none_of(weekdays_.begin(), weekdays_.end(), std::identity())) {
    return;
  }
  // Calendar days end with 12/31/99.
  for (Date day = after; day.month != 12 || day.day != 31 || day.year != 99;) {
    day = nextDay(day);
    if (weekdays_[static_cast<std::size_t>(weekday(day))] && visit(day)) return;
  }
}

// The rules of the day (a holiday, a team unavailable) and once a week, for a game moved there;
// the locations closed are the slots' own.
bool SeasonSlots::dayOpenTo(const Date& date, const Game& game) const {
  if (rules_.holiday(date) || rules_.unavailable(game.home, date) ||
      rules_.unavailable(game.visitor, date)) {
    return false;
  }
  return !rules_.onceAWeek() || !isRealDate(date) ||
         (!teamWeeks_.playsInWeekOf(game.home, date) &&
          !teamWeeks_.playsInWeekOf(game.visitor, date));
}

void SeasonSlots::freeSlotsOn(const Date& date, const Game& game, std::vector<Game>& found) const {
  if (!dayOpenTo(date, game)) return;
  const std::uint64_t day = dayKey(date);
  static const std::vector<Game> kNoGames;
  const auto held = byDay_.find(day);
  const std::vector<Game>& others = held == byDay_.end() ? kNoGames : held->second;
  for (const Time& time : times_) {
    for (const std::string& location : locations_) {
      if (rules_.closed(location, date)) continue;
      Game moved = game;
      moved.date = date;
      moved.time = time;
      moved.location = location;
      // The clash rules take the same game for no clash; the game list refuses it twice.
      const bool repeat = std::any_of(others.begin(), others.end(), [&moved](const Game& other) {
        return sameScheduledGame(other, moved);
      });
      if (!repeat && firstClash(moved, others).kind == ClashKind::none) {
        found.push_back(std::move(moved));
      }
    }
  }
}

// Each team's counts of the league's start times and locations, as the generator balances them.
class SlotCounts {
 public:
  SlotCounts(const std::vector<Time>& times, const std::vector<std::string>& locations)
      : times_(times), locations_(locations) {}

  void add(const Game& game) {
    const std::size_t time = indexOf(times_, game.time, std::equal_to<>());
    const std::size_t location = indexOf(locations_, game.location, oneLocation);
    for (const std::int16_t team : {game.home, game.visitor}) {
      Counts& counts = countsOf(team);
      if (time < times_.size()) ++counts.times[time];
      if (location < locations_.size()) ++counts.locations[location];
      if (game.home == game.visitor) break;
    }
  }

  // What the game at its time and location costs its two teams' balance (a game on the league's
  // slots: searched for by SeasonSlots).
  int cost(const Game& game) {
    const std::size_t time = indexOf(times_, game.time, std::equal_to<>());
    const std::size_t location = indexOf(locations_, game.location, oneLocation);
    int cost = 0;
    for (const std::int16_t team : {game.home, game.visitor}) {
      const Counts& counts = countsOf(team);
      cost += growingCost(counts.times, time) + growingCost(counts.locations, location);
    }
    return cost;
  }

 private:
  struct Counts {
    std::vector<int> times;
    std::vector<int> locations;
  };

  Counts& countsOf(std::int16_t team) {
    const auto [found, added] = counts_.try_emplace(team);
    if (added) {
      found->second.times.assign(times_.size(), 0);
      found->second.locations.assign(locations_.size(), 0);
    }
    return found->second;
  }

  const std::vector<Time>& times_;
  const std::vector<std::string>& locations_;
  std::unordered_map<std::int16_t, Counts> counts_;
};

}  // namespace

Weekdays playedWeekdays(const League& league) {
  Weekdays days{};
  for (const Game& game : league.games) {
    if (isRealDate(game.date)) days[static_cast<std::size_t>(weekday(game.date))] = true;
  }
  return days;
}

std::vector<Game> freeSlots(const League& league, const Game& game, const SlotSearch& search) {
  std::vector<Game> found;
  if (search.count == 0) return found;
  SeasonSlots slots(league, search.weekdays);
  slots.leave(game);
  slots.walkDays(search.after, [&](const Date& day) {
    slots.freeSlotsOn(day, game, found);
    return found.size() >= search.count;
  });
  if (found.size() > search.count) found.resize(search.count);
  return found;
}

PostponePlan planPostponement(const League& league, const Date& date, std::string_view location,
                              const std::optional<Weekdays>& weekdays) {
  const auto postponed = [&](const Game& game) {
    return game.played != 1 && sameDay(game.date, date) &&
           (location.empty() || sameLocation(game.location, location));
  };
  SeasonSlots slots(league, weekdays);
  SlotCounts counts(slots.times(), slots.locations());
  std::vector<Game> moving;
  for (const Game& game : league.games) {
    if (postponed(game)) {
      moving.push_back(game);
      slots.leave(game);
    } else {
      counts.add(game);
    }
  }
  PostponePlan plan;
  std::vector<Game> found;
  for (const Game& game : moving) {
    found.clear();
    slots.walkDays(date, [&](const Date& day) {
      slots.freeSlotsOn(day, game, found);
      return !found.empty();
    });
    if (found.empty()) {
      plan.stranded.push_back(game);
      continue;
    }
    // The first of the cheapest, so that ties go to the earliest slot.
    const auto fairest = std::min_element(
        found.begin(), found.end(),
        [&counts](const Game& a, const Game& b) { return counts.cost(a) < counts.cost(b); });
    slots.hold(*fairest);
    counts.add(*fairest);
    plan.moves.push_back({game, *fairest});
  }
  return plan;
}
