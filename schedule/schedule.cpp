#include "schedule/schedule.h"

#include "model/clash.h"
#include "model/rulebreaks.h"
#include "schedule/slotassignment.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// One round robin group: its teams by position, and its rounds in the order they are played.
// A round's pairings name positions; an odd-sized group rests one team per round.
struct Group {
  std::vector<std::int16_t> teams;
  // The index of each position's team among all teams in scope.
  std::vector<int> indexes;
  std::vector<std::vector<Pairing>> rounds;
  // For each round, which round of the first cycle it plays again (the first cycle plays them
  // in order).
  std::vector<int> baseRounds;
  int byes = 0;
};

// The circle method on N = n (n even) or n + 1 (n odd, the extra position a rest) positions:
// position N - 1 stays, the others turn. In round r it meets position r, at home in even rounds;
// positions r + k and r - k (mod N - 1) meet with r + k at home for odd k. Every team then
// alternates home and away but for one break, except two teams, which gives the least breaks a
// round robin allows (N - 2), and with a resting position in place of the fixed one no team of an
// odd group has a break.
std::vector<std::vector<Pairing>> circleRounds(int n) {
  const int positions = n % 2 == 0 ? n : n + 1;
  const int turning = positions - 1;
  std::vector<std::vector<Pairing>> rounds;
  for (int r = 0; r < turning; ++r) {
    std::vector<Pairing> round;
    if (turning < n) {
      if (r % 2 == 0) {
        round.push_back({static_cast<std::int16_t>(turning), static_cast<std::int16_t>(r)});
      } else {
        round.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(turning)});
      }
    }
    for (int k = 1; k < positions / 2; ++k) {
      const auto up = static_cast<std::int16_t>((r + k) % turning);
      const auto down = static_cast<std::int16_t>(((r - k) % turning + turning) % turning);
      round.push_back(k % 2 == 1 ? Pairing{up, down} : Pairing{down, up});
    }
    rounds.push_back(std::move(round));
  }
  return rounds;
}

// Each further cycle plays the rounds of the one before with home and visitor swapped. An odd
// group starts it one round later (the team that rested last does not rest again at once), an
// even group plays them backwards from the second-last round (no pair meets in two rounds
// running); either way a change of cycle costs at most two breaks per group.
Group makeGroup(std::vector<std::int16_t> teams, int cycles) {
  Group group;
  std::sort(teams.begin(), teams.end());
  teams.erase(std::unique(teams.begin(), teams.end()), teams.end());
  group.teams = std::move(teams);
  const int n = static_cast<int>(group.teams.size());
  if (n < 2) {
    return group;
  }
  const std::vector<std::vector<Pairing>> base = circleRounds(n);
  const int count = static_cast<int>(base.size());
  std::vector<int> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    order[static_cast<std::size_t>(i)] = i;
  }
  for (int cycle = 0; cycle < cycles; ++cycle) {
    for (int index : order) {
      std::vector<Pairing> round = base[static_cast<std::size_t>(index)];
      if (cycle % 2 == 1) {
        for (Pairing& pairing : round) {
          std::swap(pairing.home, pairing.visitor);
        }
      }
      group.rounds.push_back(std::move(round));
      group.baseRounds.push_back(index);
    }
    std::vector<int> next(order.size());
    for (int i = 0; i < count; ++i) {
      const int from = n % 2 == 1 ? (i + 1) % count : ((2 * count - 3 - i) % count + count) % count;
      next[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(from)];
    }
    order = std::move(next);
  }
  group.byes = n % 2 == 1 ? count * cycles : 0;
  return group;
}

// Calls visit(home, visitor) with the team indexes of every game of round `round` of every
// group, group by group, each group's in the order of its round.
template <typename Visit>
void forEachGame(const std::vector<Group>& groups, std::size_t round, Visit visit) {
  for (const Group& group : groups) {
    if (round >= group.rounds.size()) {
      continue;
    }
    for (const Pairing& pairing : group.rounds[round]) {
      visit(group.indexes[static_cast<std::size_t>(pairing.home)],
            group.indexes[static_cast<std::size_t>(pairing.visitor)]);
    }
  }
}

// A season whose later cycles play the first cycle's dates again: every later cycle's dates
// hold the pairings of the first cycle's dates, one date for one, so that a slot permutation
// per cycle (mirroredSlot) keeps every date's slots distinct. Dates are indexes from 0, the
// first playing date, each offering `slotCount` slots.
struct MirroredSeason {
  std::vector<DatedGame> games;  // the first cycle's games first, round by round
  std::vector<int> firstOf;      // for each game, the first-cycle game of the same pairing
  std::vector<int> cycleOf;
  std::size_t firstCycle = 0;  // how many games a cycle has
  int dates = 0;               // how many dates the season takes
};

// The rounds of groups of one size with no team in two of them go in step, so the first group
// with games stands for all.
struct CycleShape {
  const Group* model = nullptr;
  std::size_t perRound = 0;  // the games of one round, all groups together
  std::size_t rounds = 0;    // the rounds of one cycle
  // Each first-cycle round's place in the order of every cycle: places[cycle][round].
  std::vector<std::vector<int>> places;
};

CycleShape cycleShape(const std::vector<Group>& groups, int cycles) {
  CycleShape shape;
  for (const Group& group : groups) {
    if (!group.rounds.empty()) {
      shape.model = shape.model == nullptr ? &group : shape.model;
      shape.perRound += group.rounds.front().size();
    }
  }
  const std::vector<int>& baseRounds = shape.model->baseRounds;
  shape.rounds = baseRounds.size() / static_cast<std::size_t>(cycles);
  shape.places.assign(static_cast<std::size_t>(cycles), std::vector<int>(shape.rounds));
  for (std::size_t round = 0; round < baseRounds.size(); ++round) {
    shape.places[round / shape.rounds][static_cast<std::size_t>(baseRounds[round])] =
        static_cast<int>(round % shape.rounds);
  }
  return shape;
}

// Whether some later cycle does not play first-cycle round `round` next to the round before it.
bool startsRun(const CycleShape& shape, std::size_t round) {
  return round > 0 &&
         std::any_of(shape.places.begin(), shape.places.end(), [round](const std::vector<int>& at) {
           return std::abs(at[round] - at[round - 1]) != 1;
         });
}

// The first cycle by the usual rule (each game on the first date after its teams' last games
// that has a free slot), each run of rounds from a fresh date on. Gives how many dates it takes.
int layFirstCycle(const std::vector<Group>& groups, const CycleShape& shape, int slotCount,
                  int teamCount, MirroredSeason& season) {
  std::vector<int> room;  // the free slots of each date so far
  std::vector<int> firstFree(static_cast<std::size_t>(teamCount), 0);
  int fresh = 0;  // the first date the run of rounds may use
  for (std::size_t round = 0; round < shape.rounds; ++round) {
    if (startsRun(shape, round)) {
      fresh = static_cast<int>(room.size());
    }
    forEachGame(groups, round, [&](int home, int visitor) {
      int date = std::max({fresh, firstFree[static_cast<std::size_t>(home)],
                           firstFree[static_cast<std::size_t>(visitor)]});
      while (date < static_cast<int>(room.size()) && room[static_cast<std::size_t>(date)] == 0) {
        ++date;
      }
      if (date == static_cast<int>(room.size())) {
        room.push_back(slotCount);
      }
      --room[static_cast<std::size_t>(date)];
      firstFree[static_cast<std::size_t>(home)] = firstFree[static_cast<std::size_t>(visitor)] =
          date + 1;
      season.firstOf.push_back(static_cast<int>(season.games.size()));
      season.cycleOf.push_back(0);
      season.games.push_back({date, home, visitor});
    });
  }
  return static_cast<int>(room.size());
}

// The date of later cycle `cycle` that plays each of the first cycle's `dates` again: the
// cycle's own run of dates, ordered by the places the rounds of each first-cycle date have in
// that cycle (the earliest, then the latest), as they were among equals.
std::vector<int> replayedDates(const MirroredSeason& season, const CycleShape& shape, int dates,
                               int cycle) {
  const std::vector<int>& at = shape.places[static_cast<std::size_t>(cycle)];
  std::vector<std::pair<int, int>> key(static_cast<std::size_t>(dates),
                                       std::pair{static_cast<int>(shape.rounds), -1});
  for (std::size_t game = 0; game < season.firstCycle; ++game) {
    std::pair<int, int>& k = key[static_cast<std::size_t>(season.games[game].date)];
    const int place = at[game / shape.perRound];
    k = {std::min(k.first, place), std::max(k.second, place)};
  }
  std::vector<int> order(static_cast<std::size_t>(dates));
  for (int date = 0; date < dates; ++date) {
    order[static_cast<std::size_t>(date)] = date;
  }
  std::stable_sort(order.begin(), order.end(), [&key](int a, int b) {
    return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
  });
  std::vector<int> dateOf(static_cast<std::size_t>(dates));
  for (int rank = 0; rank < dates; ++rank) {
    dateOf[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)])] = cycle * dates + rank;
  }
  return dateOf;
}

// Appends the games of later cycle `cycle`, each pairing on the date `dateOf` gives its
// first-cycle game's date; `last` holds each team's latest date so far. False when a team's
// games would not follow its rounds' order.
bool replayCycle(const std::vector<Group>& groups, const CycleShape& shape,
                 const std::vector<int>& dateOf, int cycle, std::vector<int>& last,
                 MirroredSeason& season) {
  const auto from = static_cast<std::size_t>(cycle) * shape.rounds;
  for (std::size_t round = from; round < from + shape.rounds; ++round) {
    std::size_t first = static_cast<std::size_t>(shape.model->baseRounds[round]) * shape.perRound;
    bool inOrder = true;
    forEachGame(groups, round, [&](int home, int visitor) {
      const int date = dateOf[static_cast<std::size_t>(season.games[first].date)];
      for (int team : {home, visitor}) {
        inOrder = inOrder && date > last[static_cast<std::size_t>(team)];
        last[static_cast<std::size_t>(team)] = date;
      }
      season.firstOf.push_back(static_cast<int>(first++));
      season.cycleOf.push_back(cycle);
      season.games.push_back({date, home, visitor});
    });
    if (!inOrder) {
      return false;
    }
  }
  return true;
}

// Lays the first cycle out by the usual rule, but a run of rounds that a later cycle does not
// play next to each other starts on a fresh date; each cycle starts on a fresh date too. A later
// cycle plays each such run forwards or backwards, so its dates are the first cycle's dates of
// the run in the order of the rounds they hold in that cycle. Needs groups of one size with no
// team in two of them (their rounds then go in step); nullopt when the dates so ordered would
// not keep every team's games in its rounds' order.
std::optional<MirroredSeason> mirrorCycles(const std::vector<Group>& groups, int cycles,
                                           int slotCount, int teamCount) {
  const CycleShape shape = cycleShape(groups, cycles);
  MirroredSeason season;
  season.firstCycle = shape.perRound * shape.rounds;
  const std::size_t gameCount = season.firstCycle * static_cast<std::size_t>(cycles);
  season.games.reserve(gameCount);
  season.firstOf.reserve(gameCount);
  season.cycleOf.reserve(gameCount);
  const int dates = layFirstCycle(groups, shape, slotCount, teamCount, season);
  season.dates = dates * cycles;
  std::vector<int> last(static_cast<std::size_t>(teamCount), dates - 1);
  for (int cycle = 1; cycle < cycles; ++cycle) {
    if (!replayCycle(groups, shape, replayedDates(season, shape, dates, cycle), cycle, last,
                     season)) {
      return std::nullopt;
    }
  }
  return season;
}

// The playing dates in order: calendar dates from the first one on the chosen weekdays, skip
// dates and the league's holidays left out, up to 12/31/99; or Week 1 to kLastWeek.
class PlayingDates {
 public:
  PlayingDates(const ScheduleChoices& choices, const RuleCheck& rules)
      : choices_(choices), rules_(rules) {
    if (choices.weeks) {
      next_.kind = DateKind::week;
      next_.week = 1;
    } else {
      next_ = choices.first;
    }
  }

  std::optional<Date> next() {
    while (!ended_) {
      const Date date = next_;
      if (choices_.weeks) {
        ended_ = date.week >= kLastWeek;
        ++next_.week;
      } else {
        ended_ = date.month == 12 && date.day == 31 && date.year == 99;
        next_ = nextDay(date);
      }
      if (playable(date)) {
        return date;
      }
    }
    return std::nullopt;
  }

 private:
  bool playable(const Date& date) const {
    if (rules_.holiday(date)) {
      return false;
    }
    if (choices_.weeks) {
      return true;
    }
    if (!choices_.playDays[static_cast<std::size_t>(weekday(date))]) {
      return false;
    }
    return std::none_of(
        choices_.skipDates.begin(), choices_.skipDates.end(),
        [&date](const Date& skip) { return skip.kind == date.kind && skip == date; });
  }

  const ScheduleChoices& choices_;
  const RuleCheck& rules_;
  Date next_;
  bool ended_ = false;
};

std::int64_t dateKey(const Date& date) {
  if (date.kind == DateKind::week) {
    return (std::int64_t{2} << 48) | static_cast<std::uint16_t>(date.week);
  }
  return (std::int64_t{1} << 48) | (std::int64_t{static_cast<std::uint16_t>(date.year)} << 32) |
         (std::int64_t{static_cast<std::uint16_t>(date.month)} << 16) |
         static_cast<std::uint16_t>(date.day);
}

// What the existing games hold on one date: slots (bit time * locations + location) and teams
// in scope.
struct Held {
  std::uint32_t slots = 0;
  std::vector<int> teams;
};

ScheduleProblem checkChoices(const ScheduleChoices& choices, const std::vector<Time>& times,
                             const std::vector<std::string>& locations) {
  bool anyTeam = false;
  bool anyPair = false;
  for (const std::vector<std::int16_t>& group : choices.groups) {
    anyTeam = anyTeam || !group.empty();
    anyPair = anyPair || std::any_of(group.begin(), group.end(),
                                     [&group](std::int16_t team) { return team != group.front(); });
  }
  if (!anyTeam) {
    return ScheduleProblem::noTeams;
  }
  if (!anyPair) {
    return ScheduleProblem::oneTeam;
  }
  if (choices.cycles < 1 || choices.cycles > kMostCycles) {
    return ScheduleProblem::badCycles;
  }
  if (!choices.weeks) {
    if (std::none_of(choices.playDays.begin(), choices.playDays.end(),
                     [](bool day) { return day; })) {
      return ScheduleProblem::noPlayDay;
    }
    if (!isRealDate(choices.first)) {
      return ScheduleProblem::badFirstDate;
    }
  }
  if (times.empty()) {
    return ScheduleProblem::noStartTime;
  }
  if (static_cast<int>(times.size()) > kMostStartTimes ||
      std::any_of(times.begin(), times.end(), [](const Time& time) { return !isRealTime(time); })) {
    return ScheduleProblem::tooManyTimes;
  }
  if (static_cast<int>(locations.size()) > kMostLocations) {
    return ScheduleProblem::tooManyLocations;
  }
  long games = 0;
  for (std::vector<std::int16_t> group : choices.groups) {
    std::sort(group.begin(), group.end());
    const auto n = static_cast<long>(std::unique(group.begin(), group.end()) - group.begin());
    games += choices.cycles * n * (n - 1) / 2;
  }
  if (games > kMostGames) {
    return ScheduleProblem::tooManyGames;
  }
  return ScheduleProblem::none;
}

template <typename T, typename Same>
std::vector<T> withoutRepeats(const std::vector<T>& values, Same same) {
  std::vector<T> kept;
  for (const T& value : values) {
    if (std::none_of(kept.begin(), kept.end(), [&](const T& k) { return same(k, value); })) {
      kept.push_back(value);
    }
  }
  return kept;
}

std::vector<Time> distinctTimes(const ScheduleChoices& choices) {
  return withoutRepeats(choices.times, [](const Time& a, const Time& b) { return a == b; });
}

std::vector<std::string> distinctLocations(const ScheduleChoices& choices) {
  return withoutRepeats(choices.locations, oneLocation);
}

// The start times in order and the locations, one empty location when none was given. Slot s of
// a playing date is time s / locations at location s % locations.
struct Slots {
  std::vector<Time> times;
  std::vector<std::string> locations;

  int timeCount() const { return static_cast<int>(times.size()); }
  int locationCount() const { return static_cast<int>(locations.size()); }
  int count() const { return timeCount() * locationCount(); }
};

Slots orderSlots(std::vector<Time> times, std::vector<std::string> locations) {
  // Real times are ordered consistently by their comparison.
  std::sort(times.begin(), times.end(), [](const Time& a, const Time& b) { return a < b; });
  if (locations.empty()) {
    locations.emplace_back();
  }
  return {std::move(times), std::move(locations)};
}

// The round robin groups, with an index for every team in scope in the order they come.
struct RoundRobins {
  std::vector<Group> groups;
  std::unordered_map<std::int16_t, int> teamIndex;
  std::vector<std::int16_t> teamNumber;  // of each index
  bool teamInTwoGroups = false;
  bool sameSizes = true;       // every group with games has as many teams
  std::size_t roundCount = 0;  // the rounds of the group with the most
  std::size_t gameCount = 0;
  int byes = 0;
  int cycles = 1;

  int teamCount() const { return static_cast<int>(teamNumber.size()); }
};

RoundRobins makeRoundRobins(const ScheduleChoices& choices) {
  RoundRobins robins;
  robins.cycles = choices.cycles;
  for (const std::vector<std::int16_t>& teams : choices.groups) {
    Group group = makeGroup(teams, choices.cycles);
    for (std::int16_t team : group.teams) {
      const auto found = robins.teamIndex.emplace(team, robins.teamCount());
      if (found.second) {
        robins.teamNumber.push_back(team);
      } else {
        robins.teamInTwoGroups = true;
      }
      group.indexes.push_back(found.first->second);
    }
    robins.byes += group.byes;
    robins.groups.push_back(std::move(group));
  }
  const Group* model = nullptr;
  for (const Group& group : robins.groups) {
    if (group.rounds.empty()) {
      continue;
    }
    model = model == nullptr ? &group : model;
    robins.sameSizes = robins.sameSizes && group.teams.size() == model->teams.size();
    robins.roundCount = std::max(robins.roundCount, group.rounds.size());
    for (const std::vector<Pairing>& round : group.rounds) {
      robins.gameCount += round.size();
    }
  }
  return robins;
}

// What the existing games on the schedule's kind of dates hold, by date.
std::unordered_map<std::int64_t, Held> heldByDate(const ScheduleChoices& choices,
                                                  std::span<const Game> existing,
                                                  const Slots& slots, const RoundRobins& robins) {
  std::unordered_map<std::int64_t, Held> held;
  for (const Game& game : existing) {
    if (game.date.kind != (choices.weeks ? DateKind::week : DateKind::calendar)) {
      continue;
    }
    Held& on = held[dateKey(game.date)];
    const auto time = std::find(slots.times.begin(), slots.times.end(), game.time);
    const auto location = std::find_if(
        slots.locations.begin(), slots.locations.end(),
        [&game](const std::string& chosen) { return oneLocation(chosen, game.location); });
    if (time != slots.times.end() && location != slots.locations.end()) {
      on.slots |= 1U << (static_cast<int>(time - slots.times.begin()) * slots.locationCount() +
                         static_cast<int>(location - slots.locations.begin()));
    }
    for (std::int16_t team : {game.home, game.visitor}) {
      if (const auto found = robins.teamIndex.find(team); found != robins.teamIndex.end()) {
        on.teams.push_back(found->second);
      }
    }
  }
  return held;
}

// What the league's rules keep from the schedule, beside the existing games' slots and dates:
// the locations closed on a date, the dates a team cannot play and, in a league that plays once
// a week, the weeks in which a team already plays an existing game.
class Availability {
 public:
  Availability(const std::optional<LeagueRules>& rules, std::span<const Game> existing,
               const Slots& slots, const RoundRobins& robins)
      : check_(rules), slots_(slots), robins_(robins) {
    if (check_.onceAWeek()) {
      for (const Game& game : existing) weeks_.add(game);
    }
  }

  // Whether any rule may keep a game of the schedule from a date or a slot.
  bool limits() const { return check_.keepsAnyDate() || check_.onceAWeek(); }
  bool onceAWeek() const { return check_.onceAWeek(); }
  const RuleCheck& check() const { return check_; }

  // Bit s for each slot s of `date` at a location closed that date.
  std::uint32_t closedSlots(const Date& date) const {
    std::uint32_t closed = 0;
    for (int location = 0; location < slots_.locationCount(); ++location) {
      if (!check_.closed(slots_.locations[static_cast<std::size_t>(location)], date)) continue;
      for (int time = 0; time < slots_.timeCount(); ++time) {
        closed |= 1U << (time * slots_.locationCount() + location);
      }
    }
    return closed;
  }

  // Whether the team (by its index) may play on the date: it is not unavailable, and with once a
  // week it plays no existing game in the date's week.
  bool mayPlay(std::size_t team, const Date& date) const {
    const std::int16_t number = robins_.teamNumber[team];
    return !check_.unavailable(number, date) &&
           !(check_.onceAWeek() && isRealDate(date) && weeks_.playsInWeekOf(number, date));
  }

 private:
  RuleCheck check_;
  TeamWeeks weeks_;  // the existing games, with once a week
  const Slots& slots_;
  const RoundRobins& robins_;
};

// The playing dates reached so far, by index from 0: each one's free slots, how many of them are
// left, and the teams that play on it in the existing games. Dates are reached as they are asked
// for.
class ReachedDates {
 public:
  ReachedDates(const ScheduleChoices& choices, std::unordered_map<std::int64_t, Held> held,
               int slotCount, const Availability& availability)
      : playing_(choices, availability.check()),
        held_(std::move(held)),
        availability_(availability),
        allSlots_((1U << slotCount) - 1U) {}

  // Makes sure date `index` exists; false when the playing dates ran out before it.
  bool reach(std::size_t index) {
    while (dates_.size() <= index && !ended_) {
      const std::optional<Date> date = playing_.next();
      if (!date) {
        ended_ = true;
        break;
      }
      dates_.push_back(*date);
      std::uint32_t free = allSlots_ & ~availability_.closedSlots(*date);
      const std::vector<int>* teams = nullptr;
      if (const auto found = held_.find(dateKey(*date)); found != held_.end()) {
        free &= ~found->second.slots;
        teams = found->second.teams.empty() ? nullptr : &found->second.teams;
      }
      free_.push_back(free);
      room_.push_back(std::popcount(free));
      heldTeams_.push_back(teams);
    }
    return dates_.size() > index;
  }

  std::size_t size() const { return dates_.size(); }
  const Date& date(std::size_t index) const { return dates_[index]; }
  std::span<const std::uint32_t> freeSlots() const { return free_; }

  // Whether reached date `index` has a slot left, neither team plays on it in the existing
  // games and the rules let both play on it.
  bool fits(std::size_t index, std::size_t home, std::size_t visitor) const {
    return roomFor(index, home, visitor) && mayPlay(index, home) && mayPlay(index, visitor);
  }
  bool mayPlay(std::size_t index, std::size_t team) const {
    return availability_.mayPlay(team, dates_[index]);
  }
  // Whether reached date `index` has a slot left and neither team plays on it in the existing
  // games, whatever the rules say of the teams.
  bool roomFor(std::size_t index, std::size_t home, std::size_t visitor) const {
    return room_[index] > 0 && !heldPlays(index, home) && !heldPlays(index, visitor);
  }
  // Whether two reached dates are in one week (a week date is a week of its own).
  bool oneWeek(std::size_t a, std::size_t b) const {
    return a == b || (isRealDate(dates_[a]) && sameWeek(dates_[a], dates_[b]));
  }
  void take(std::size_t index) { --room_[index]; }

  // The first date a team that plays on date `index` may play next: the one after it, or with
  // once a week the first in a later week (a week date is a week of its own).
  std::size_t nextFor(std::size_t index) {
    std::size_t next = index + 1;
    if (availability_.onceAWeek() && isRealDate(dates_[index])) {
      while (reach(next) && sameWeek(dates_[next], dates_[index])) ++next;
    }
    return next;
  }

  // Whether the first `count` dates, all reached, hold no existing game that concerns the
  // schedule: every slot free and no team in scope playing.
  bool clearOfExisting(std::size_t count) const {
    const auto end = static_cast<std::ptrdiff_t>(count);
    return std::all_of(free_.begin(), free_.begin() + end,
                       [this](std::uint32_t free) { return free == allSlots_; }) &&
           std::all_of(heldTeams_.begin(), heldTeams_.begin() + end,
                       [](const std::vector<int>* teams) { return teams == nullptr; });
  }

 private:
  bool heldPlays(std::size_t index, std::size_t team) const {
    const std::vector<int>* teams = heldTeams_[index];
    return teams != nullptr &&
           std::find(teams->begin(), teams->end(), static_cast<int>(team)) != teams->end();
  }

  PlayingDates playing_;
  std::unordered_map<std::int64_t, Held> held_;
  const Availability& availability_;
  std::uint32_t allSlots_;
  std::vector<Date> dates_;
  std::vector<std::uint32_t> free_;
  std::vector<int> room_;
  std::vector<const std::vector<int>*> heldTeams_;  // null for none
  bool ended_ = false;
};

// The new games on their dates (indexes of ReachedDates) and the slot of each.
struct Placement {
  std::vector<DatedGame> games;
  std::vector<int> slots;
};

// Each game on the first date after its teams' last games with room for it and on which
// neither team plays already; as every team's games are laid out in date order, only the
// existing games and the league's rules can stand in the way of a team. A game that the rules
// alone (a team that cannot play, or already plays that week) would push out of the week it is
// due in waits for the end of its group's cycle instead, so that its two teams have that week
// off and the other teams' rounds go on: a week off for each team once a cycle, as the byes
// are, rather than a delay that passes from opponent to opponent. The games no date is left
// for go to `unplaced`. The slots are then given season-wide.
Placement packedSeason(const RoundRobins& robins, const SlotLayout& layout, ReachedDates& dates,
                       std::vector<Pairing>& unplaced) {
  Placement placement;
  placement.games.reserve(robins.gameCount);
  std::vector<std::size_t> firstFree(static_cast<std::size_t>(robins.teamCount()), 0);
  // Places the game, or with `waiting` keeps it there when the rules push it out of its week.
  using Teams = std::pair<int, int>;  // the home and the visiting team's indexes
  const auto place = [&](int homeIndex, int visitorIndex, std::vector<Teams>* waiting) {
    const auto home = static_cast<std::size_t>(homeIndex);
    const auto visitor = static_cast<std::size_t>(visitorIndex);
    const std::size_t due = std::max(firstFree[home], firstFree[visitor]);
    std::size_t index = due;
    while (dates.reach(index) && !dates.fits(index, home, visitor)) {
      ++index;
    }
    if (index >= dates.size()) {
      unplaced.push_back({robins.teamNumber[home], robins.teamNumber[visitor]});
      return;
    }
    if (waiting != nullptr && index != due) {
      std::size_t open = due;  // where the game would go but for the rules
      while (!dates.roomFor(open, home, visitor)) {
        ++open;
      }
      if (!dates.oneWeek(open, index)) {
        waiting->emplace_back(homeIndex, visitorIndex);
        return;
      }
    }
    dates.take(index);
    placement.games.push_back({static_cast<int>(index), homeIndex, visitorIndex});
    firstFree[home] = firstFree[visitor] = dates.nextFor(index);
  };
  std::vector<std::vector<Teams>> waiting(robins.groups.size());
  for (std::size_t round = 0; round < robins.roundCount; ++round) {
    for (std::size_t g = 0; g < robins.groups.size(); ++g) {
      const Group& group = robins.groups[g];
      if (round >= group.rounds.size()) {
        continue;
      }
      for (const Pairing& pairing : group.rounds[round]) {
        place(group.indexes[static_cast<std::size_t>(pairing.home)],
              group.indexes[static_cast<std::size_t>(pairing.visitor)], &waiting[g]);
      }
      if ((round + 1) % (group.rounds.size() / static_cast<std::size_t>(robins.cycles)) == 0) {
        for (const auto& [home, visitor] : waiting[g]) {
          place(home, visitor, nullptr);
        }
        waiting[g].clear();
      }
    }
  }
  placement.slots = assignSlots(layout, placement.games, dates.freeSlots());
  return placement;
}

// The first cycle's slots of a replayed season: any distinct ones on each date where both the
// times and the locations divide the cycles (every team's counts come out exact then), otherwise
// balanced in each dimension that does not.
std::vector<int> firstCycleSlots(const SlotLayout& layout, int cycles, const MirroredSeason& season,
                                 std::span<const std::uint32_t> freeSlots) {
  std::vector<int> slots(season.firstCycle);
  if (cycles % layout.times == 0 && cycles % layout.locations == 0) {
    std::vector<int> used(static_cast<std::size_t>(season.dates), 0);
    for (std::size_t game = 0; game < season.firstCycle; ++game) {
      slots[game] = used[static_cast<std::size_t>(season.games[game].date)]++;
    }
    return slots;
  }
  // A dimension the cycles are a multiple of is exact whatever the first cycle's slots.
  SlotLayout firstCycle = layout;
  firstCycle.balanceTimes = cycles % layout.times != 0;
  firstCycle.balanceLocations = cycles % layout.locations != 0;
  return assignSlots(firstCycle, std::span(season.games).first(season.firstCycle), freeSlots);
}

// The slots of a replayed season: each game takes its first-cycle game's slot moved on by its
// cycle (mirroredSlot); where that is not exact, the season-wide search goes on from there.
// Where a dimension has at least twice as many kinds as cycles, a season the search leaves above
// the least is tried again with the later cycles moved further round (mirroredSlot's `spread`),
// and the one nearer the least kept.
std::vector<int> mirroredSlots(const SlotLayout& layout, int cycles, const MirroredSeason& season,
                               std::span<const std::uint32_t> freeSlots) {
  const bool exact = cycles % layout.times == 0 && cycles % layout.locations == 0;
  const std::vector<int> firstSlots = firstCycleSlots(layout, cycles, season, freeSlots);
  const auto moveOn = [&](bool spread) {
    std::vector<int> slots(season.games.size());
    for (std::size_t game = 0; game < season.games.size(); ++game) {
      slots[game] = mirroredSlot(layout, firstSlots[static_cast<std::size_t>(season.firstOf[game])],
                                 season.cycleOf[game], cycles, spread);
    }
    return exact ? slots : improveSlots(layout, season.games, freeSlots, slots);
  };
  std::vector<int> slots = moveOn(false);
  const bool spreadDiffers = cycles * 2 <= layout.times || cycles * 2 <= layout.locations;
  if (!exact && spreadDiffers) {
    const int above = slotsAboveTheLeast(layout, season.games, slots);
    if (above > 0) {
      std::vector<int> spread = moveOn(true);
      if (slotsAboveTheLeast(layout, season.games, spread) < above) {
        slots = std::move(spread);
      }
    }
  }
  return slots;
}

// Whether every game of a replayed season is on a date both its teams may play and, with once a
// week, every team's games (in date order in the season) are in weeks of their own.
bool keepsTheRules(const MirroredSeason& season, const RoundRobins& robins,
                   const Availability& availability, const ReachedDates& dates) {
  std::vector<int> last(static_cast<std::size_t>(robins.teamCount()), -1);
  for (const DatedGame& game : season.games) {
    const Date& date = dates.date(static_cast<std::size_t>(game.date));
    for (const int team : {game.home, game.visitor}) {
      const auto t = static_cast<std::size_t>(team);
      if (!dates.mayPlay(static_cast<std::size_t>(game.date), t)) return false;
      if (availability.onceAWeek() && last[t] >= 0 &&
          sameWeek(dates.date(static_cast<std::size_t>(last[t])), date)) {
        return false;
      }
      last[t] = game.date;
    }
  }
  return true;
}

// With two or more cycles of same-sized groups, and no existing game on the dates they take,
// each later cycle plays the first cycle's dates again (mirrorCycles) with its slots moved on
// from the first cycle's (mirroredSlots); nullopt when the season cannot be replayed so.
std::optional<Placement> replayedSeason(const ScheduleChoices& choices, const RoundRobins& robins,
                                        const SlotLayout& layout, const Availability& availability,
                                        ReachedDates& dates) {
  if (choices.cycles < 2 || !robins.sameSizes || robins.teamInTwoGroups) {
    return std::nullopt;
  }
  std::optional<MirroredSeason> season = mirrorCycles(
      robins.groups, choices.cycles, layout.times * layout.locations, robins.teamCount());
  if (!season || season->dates == 0 || !dates.reach(static_cast<std::size_t>(season->dates - 1)) ||
      !dates.clearOfExisting(static_cast<std::size_t>(season->dates)) ||
      (availability.limits() && !keepsTheRules(*season, robins, availability, dates))) {
    return std::nullopt;
  }
  std::vector<int> slots = mirroredSlots(layout, choices.cycles, *season, dates.freeSlots());
  return Placement{std::move(season->games), std::move(slots)};
}

// The placed games into `schedule`, date by date and each date's in slot order, counting the
// dates that hold any.
void putGamesOut(const Placement& placement, const ReachedDates& dates, const Slots& slots,
                 const RoundRobins& robins, Schedule& schedule) {
  const auto slotCount = static_cast<std::size_t>(slots.count());
  std::vector<int> bySlot(dates.size() * slotCount, -1);
  for (std::size_t game = 0; game < placement.games.size(); ++game) {
    bySlot[static_cast<std::size_t>(placement.games[game].date) * slotCount +
           static_cast<std::size_t>(placement.slots[game])] = static_cast<int>(game);
  }
  schedule.games.reserve(placement.games.size());
  for (std::size_t day = 0; day < dates.size(); ++day) {
    bool any = false;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
      const int game = bySlot[day * slotCount + slot];
      if (game < 0) {
        continue;
      }
      any = true;
      const DatedGame& dated = placement.games[static_cast<std::size_t>(game)];
      const auto locationCount = static_cast<std::size_t>(slots.locationCount());
      schedule.games.emplace_back(dates.date(day), slots.times[slot / locationCount],
                                  robins.teamNumber[static_cast<std::size_t>(dated.home)],
                                  robins.teamNumber[static_cast<std::size_t>(dated.visitor)],
                                  slots.locations[slot % locationCount], "");
    }
    schedule.dates += any ? 1 : 0;
  }
}

}  // namespace

ScheduleProblem checkScheduleChoices(const ScheduleChoices& choices) {
  return checkChoices(choices, distinctTimes(choices), distinctLocations(choices));
}

// The phases: the slots and the round robins of the choices, the playing dates with what the
// existing games hold on them, the rounds onto dates (the cycles replayed where they can be,
// else packed), then the games out.
Schedule generateSchedule(const ScheduleChoices& choices, std::span<const Game> existing,
                          const std::optional<LeagueRules>& rules) {
  Schedule schedule;
  std::vector<Time> times = distinctTimes(choices);
  std::vector<std::string> locations = distinctLocations(choices);
  schedule.problem = checkChoices(choices, times, locations);
  if (schedule.problem != ScheduleProblem::none) {
    return schedule;
  }
  const Slots slots = orderSlots(std::move(times), std::move(locations));
  const RoundRobins robins = makeRoundRobins(choices);
  schedule.byes = robins.byes;
  const Availability availability(rules, existing, slots, robins);
  ReachedDates dates(choices, heldByDate(choices, existing, slots, robins), slots.count(),
                     availability);
  const SlotLayout layout{slots.timeCount(), slots.locationCount(), robins.teamCount()};
  std::optional<Placement> placement = replayedSeason(choices, robins, layout, availability, dates);
  if (!placement) {
    placement = packedSeason(robins, layout, dates, schedule.unplaced);
  }
  putGamesOut(*placement, dates, slots, robins, schedule);
  return schedule;
}
