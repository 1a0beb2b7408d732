#include "schedule/schedule.h"

#include <algorithm>
#include <optional>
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

// The playing dates in order: calendar dates from the first one on the chosen weekdays, skip
// dates left out, up to 12/31/99; or Week 1 to kLastWeek.
class PlayingDates {
 public:
  explicit PlayingDates(const ScheduleChoices& choices) : choices_(choices) {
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
        return date;
      }
      ended_ = date.month == 12 && date.day == 31 && date.year == 99;
      next_ = nextDay(date);
      if (playable(date)) {
        return date;
      }
    }
    return std::nullopt;
  }

 private:
  bool playable(const Date& date) const {
    if (!choices_.playDays[static_cast<std::size_t>(weekday(date))]) {
      return false;
    }
    return std::none_of(
        choices_.skipDates.begin(), choices_.skipDates.end(),
        [&date](const Date& skip) { return skip.kind == date.kind && skip == date; });
  }

  const ScheduleChoices& choices_;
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

// What the existing games hold on one date: slots (time x location) and teams in scope.
struct Held {
  std::vector<int> slots;
  std::vector<int> teams;
};

// A playing date as the games are laid out: its free slots, the teams that play on it, and the
// games it got (indexes into the pairings laid out).
struct PlayDay {
  Date date;
  std::vector<bool> slotFree;
  int freeSlots = 0;
  std::vector<bool> teamPlays;
  std::vector<int> games;
};

constexpr int kMostSweeps = 2;
constexpr int kSpreadWeight = 1000;

// Every team's counts of its start times and of its locations (teams, times and locations by
// index); a slot is time * locations + location.
class SlotCounts {
 public:
  SlotCounts(int teams, int times, int locations)
      : timeKinds_(times),
        locations_(locations),
        times_(static_cast<std::size_t>(teams)),
        places_(static_cast<std::size_t>(teams)) {}

  // Whether the game's slot gives either team a time or a location it has had more than one
  // game more often than its least used one.
  bool uneven(const Pairing& teams, int slot) const {
    for (std::int16_t team : {teams.home, teams.visitor}) {
      if (ahead(timesOf(team), timeKinds_, slot / locations_) > 1 ||
          ahead(placesOf(team), locations_, slot % locations_) > 1) {
        return true;
      }
    }
    return false;
  }

  // How uneven the two teams' counts are: a count more than one ahead of the team's least used
  // time or location weighs heavily, and the sums of squares settle the rest.
  int unevenness(const Pairing& teams) const {
    int sum = 0;
    for (std::int16_t team : {teams.home, teams.visitor}) {
      sum += unevenness(timesOf(team), timeKinds_) + unevenness(placesOf(team), locations_);
    }
    return sum;
  }

  // How the two teams' unevenness changes when their game takes each slot: a new game (`from`
  // negative) or the game moved from slot `from`. One entry per slot.
  void changes(const Pairing& teams, int from, std::vector<int>& bySlot) const {
    Counts time{};
    Counts place{};
    for (std::int16_t team : {teams.home, teams.visitor}) {
      const Counts byTime =
          kindChanges(timesOf(team), timeKinds_, from < 0 ? -1 : from / locations_);
      const Counts byPlace =
          kindChanges(placesOf(team), locations_, from < 0 ? -1 : from % locations_);
      for (std::size_t kind = 0; kind < time.size(); ++kind) {
        time[kind] += byTime[kind];
        place[kind] += byPlace[kind];
      }
    }
    bySlot.resize(static_cast<std::size_t>(timeKinds_ * locations_));
    auto slot = bySlot.begin();
    for (int kind = 0; kind < timeKinds_; ++kind) {
      for (int location = 0; location < locations_; ++location) {
        *slot++ = time[static_cast<std::size_t>(kind)] + place[static_cast<std::size_t>(location)];
      }
    }
  }

  // The same for a move of the game from slot `from` to slot `to` alone.
  int change(const Pairing& teams, int from, int to) const {
    int sum = 0;
    for (std::int16_t team : {teams.home, teams.visitor}) {
      sum += kindChange(timesOf(team), timeKinds_, from / locations_, to / locations_) +
             kindChange(placesOf(team), locations_, from % locations_, to % locations_);
    }
    return sum;
  }

  void add(const Pairing& teams, int slot, int games) {
    for (std::int16_t team : {teams.home, teams.visitor}) {
      times_[static_cast<std::size_t>(team)][static_cast<std::size_t>(slot / locations_)] += games;
      places_[static_cast<std::size_t>(team)][static_cast<std::size_t>(slot % locations_)] += games;
    }
  }

 private:
  using Counts = std::array<int, kMostStartTimes>;
  static_assert(kMostLocations <= kMostStartTimes);

  const Counts& timesOf(std::int16_t team) const { return times_[static_cast<std::size_t>(team)]; }
  const Counts& placesOf(std::int16_t team) const {
    return places_[static_cast<std::size_t>(team)];
  }

  static int least(const Counts& counts, int kinds) {
    int fewest = counts[0];
    for (int kind = 1; kind < kinds; ++kind) {
      fewest = std::min(fewest, counts[static_cast<std::size_t>(kind)]);
    }
    return fewest;
  }

  static int ahead(const Counts& counts, int kinds, int kind) {
    return counts[static_cast<std::size_t>(kind)] - least(counts, kinds);
  }

  // For each kind: how the unevenness of the counts changes with one more game of that kind,
  // taken from kind `from` unless it is negative. One more game of the only least used kind
  // raises the least count by one; of any other kind it leaves the least count as it is.
  static Counts kindChanges(const Counts& counts, int kinds, int from) {
    Counts changed = counts;
    if (from >= 0) {
      --changed[static_cast<std::size_t>(from)];
    }
    int fewest = changed[0];
    int most = changed[0];
    int squares = 0;
    for (int kind = 0; kind < kinds; ++kind) {
      const int count = changed[static_cast<std::size_t>(kind)];
      fewest = std::min(fewest, count);
      most = std::max(most, count);
      squares += count * count;
    }
    int atFewest = 0;
    for (int kind = 0; kind < kinds; ++kind) {
      atFewest += changed[static_cast<std::size_t>(kind)] == fewest ? 1 : 0;
    }
    const int now = from < 0 ? spreadWeight(most - fewest) + squares : unevenness(counts, kinds);
    Counts result{};
    for (int kind = 0; kind < kinds; ++kind) {
      if (kind == from) {
        continue;
      }
      const int count = changed[static_cast<std::size_t>(kind)];
      const int newFewest = count == fewest && atFewest == 1 ? fewest + 1 : fewest;
      result[static_cast<std::size_t>(kind)] =
          spreadWeight(std::max(most, count + 1) - newFewest) + squares + 2 * count + 1 - now;
    }
    return result;
  }

  static int kindChange(const Counts& counts, int kinds, int from, int to) {
    if (from == to) {
      return 0;
    }
    Counts changed = counts;
    --changed[static_cast<std::size_t>(from)];
    ++changed[static_cast<std::size_t>(to)];
    return unevenness(changed, kinds) - unevenness(counts, kinds);
  }

  static int unevenness(const Counts& counts, int kinds) {
    int most = counts[0];
    int squares = 0;
    for (int kind = 0; kind < kinds; ++kind) {
      const int count = counts[static_cast<std::size_t>(kind)];
      most = std::max(most, count);
      squares += count * count;
    }
    return spreadWeight(most - least(counts, kinds)) + squares;
  }

  // What a spread of a team's counts costs: nothing up to one, heavily beyond.
  static int spreadWeight(int spread) {
    const int beyond = std::max(0, spread - 1);
    return kSpreadWeight * beyond * beyond;
  }

  int timeKinds_;
  int locations_;
  std::vector<Counts> times_;
  std::vector<Counts> places_;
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
  return withoutRepeats(choices.locations,
                        [](const std::string& a, const std::string& b) { return a == b; });
}

}  // namespace

ScheduleProblem checkScheduleChoices(const ScheduleChoices& choices) {
  return checkChoices(choices, distinctTimes(choices), distinctLocations(choices));
}

Schedule generateSchedule(const ScheduleChoices& choices, std::span<const Game> existing) {
  Schedule schedule;
  std::vector<Time> times = distinctTimes(choices);
  std::vector<std::string> locations = distinctLocations(choices);
  schedule.problem = checkChoices(choices, times, locations);
  if (schedule.problem != ScheduleProblem::none) {
    return schedule;
  }
  // Real times are ordered consistently by their comparison.
  std::sort(times.begin(), times.end(), [](const Time& a, const Time& b) { return a < b; });
  if (locations.empty()) {
    locations.emplace_back();
  }
  const int timeCount = static_cast<int>(times.size());
  const int slotCount = timeCount * static_cast<int>(locations.size());

  // Teams in scope get indexes; the pairings of every round of every group, rounds merged.
  std::vector<Group> groups;
  std::unordered_map<std::int16_t, int> teamIndex;
  std::vector<std::int16_t> teamNumber;
  for (const std::vector<std::int16_t>& teams : choices.groups) {
    groups.push_back(makeGroup(teams, choices.cycles));
    for (std::int16_t team : groups.back().teams) {
      const auto found = teamIndex.emplace(team, static_cast<int>(teamNumber.size()));
      if (found.second) {
        teamNumber.push_back(team);
      }
      groups.back().indexes.push_back(found.first->second);
    }
    schedule.byes += groups.back().byes;
  }
  const int teamCount = static_cast<int>(teamNumber.size());

  std::unordered_map<std::int64_t, Held> held;
  for (const Game& game : existing) {
    if (game.date.kind != (choices.weeks ? DateKind::week : DateKind::calendar)) {
      continue;
    }
    Held& on = held[dateKey(game.date)];
    const auto time = std::find(times.begin(), times.end(), game.time);
    const auto location = std::find(locations.begin(), locations.end(), game.location);
    if (time != times.end() && location != locations.end()) {
      on.slots.push_back(static_cast<int>(time - times.begin()) *
                             static_cast<int>(locations.size()) +
                         static_cast<int>(location - locations.begin()));
    }
    for (std::int16_t team : {game.home, game.visitor}) {
      if (const auto found = teamIndex.find(team); found != teamIndex.end()) {
        on.teams.push_back(found->second);
      }
    }
  }

  PlayingDates dates(choices);
  std::vector<PlayDay> days;
  bool datesEnded = false;
  // Makes sure day `index` exists; false when the playing dates ran out before it.
  auto reach = [&](std::size_t index) {
    while (days.size() <= index && !datesEnded) {
      const std::optional<Date> date = dates.next();
      if (!date) {
        datesEnded = true;
        break;
      }
      PlayDay day;
      day.date = *date;
      day.slotFree.assign(static_cast<std::size_t>(slotCount), true);
      day.freeSlots = slotCount;
      day.teamPlays.assign(static_cast<std::size_t>(teamCount), false);
      if (const auto found = held.find(dateKey(*date)); found != held.end()) {
        for (int slot : found->second.slots) {
          if (day.slotFree[static_cast<std::size_t>(slot)]) {
            day.slotFree[static_cast<std::size_t>(slot)] = false;
            --day.freeSlots;
          }
        }
        for (int team : found->second.teams) {
          day.teamPlays[static_cast<std::size_t>(team)] = true;
        }
      }
      days.push_back(std::move(day));
    }
    return days.size() > index;
  };

  // Phase one: each game on the first date after its teams' last games with room for it.
  std::vector<Pairing> placed;  // by team index
  std::vector<std::size_t> firstFree(static_cast<std::size_t>(teamCount), 0);
  std::size_t roundCount = 0;
  for (const Group& group : groups) {
    roundCount = std::max(roundCount, group.rounds.size());
  }
  for (std::size_t round = 0; round < roundCount; ++round) {
    for (const Group& group : groups) {
      if (round >= group.rounds.size()) {
        continue;
      }
      for (const Pairing& pairing : group.rounds[round]) {
        const auto home =
            static_cast<std::size_t>(group.indexes[static_cast<std::size_t>(pairing.home)]);
        const auto visitor =
            static_cast<std::size_t>(group.indexes[static_cast<std::size_t>(pairing.visitor)]);
        const std::int16_t homeTeam = teamNumber[home];
        const std::int16_t visitingTeam = teamNumber[visitor];
        std::size_t index = std::max(firstFree[home], firstFree[visitor]);
        while (reach(index) && (days[index].freeSlots == 0 || days[index].teamPlays[home] ||
                                days[index].teamPlays[visitor])) {
          ++index;
        }
        if (index >= days.size()) {
          schedule.unplaced.push_back({homeTeam, visitingTeam});
          continue;
        }
        PlayDay& day = days[index];
        --day.freeSlots;
        day.teamPlays[home] = true;
        day.teamPlays[visitor] = true;
        day.games.push_back(static_cast<int>(placed.size()));
        placed.push_back({static_cast<std::int16_t>(home), static_cast<std::int16_t>(visitor)});
        firstFree[home] = firstFree[visitor] = index + 1;
      }
    }
  }

  // Phase two: on each date in turn each game takes the free slot whose time and location its
  // two teams have had least so far.
  SlotCounts counts(teamCount, timeCount, static_cast<int>(locations.size()));
  std::vector<int> slotOf(placed.size(), 0);
  std::vector<int> price;
  std::vector<char> open;
  for (PlayDay& day : days) {
    if (day.games.empty()) {
      continue;
    }
    ++schedule.dates;
    open.assign(day.slotFree.begin(), day.slotFree.end());
    for (int game : day.games) {
      const Pairing& teams = placed[static_cast<std::size_t>(game)];
      counts.changes(teams, -1, price);
      int best = -1;
      for (int slot = 0; slot < slotCount; ++slot) {
        if (open[static_cast<std::size_t>(slot)] &&
            (best < 0 ||
             price[static_cast<std::size_t>(slot)] < price[static_cast<std::size_t>(best)])) {
          best = slot;
        }
      }
      open[static_cast<std::size_t>(best)] = false;
      slotOf[static_cast<std::size_t>(game)] = best;
      counts.add(teams, best, 1);
    }
  }
  // Phase three: a game of a team whose counts of two times or two locations differ by more than
  // one swaps slots with another game of its date (or moves to a free slot) while that makes the
  // teams' counts more even, which the dates in turn could not see coming.
  // A date is looked at again only when the counts of one of its teams changed since it was last.
  std::vector<int> lastChange(static_cast<std::size_t>(teamCount), 0);
  for (int sweep = 1; sweep <= kMostSweeps; ++sweep) {
    bool better = false;
    for (PlayDay& day : days) {
      if (sweep > 1 && std::none_of(day.games.begin(), day.games.end(), [&](int game) {
            const Pairing& teams = placed[static_cast<std::size_t>(game)];
            return lastChange[static_cast<std::size_t>(teams.home)] >= sweep - 1 ||
                   lastChange[static_cast<std::size_t>(teams.visitor)] >= sweep - 1;
          })) {
        continue;
      }
      std::vector<int> taken(static_cast<std::size_t>(slotCount), -1);
      for (int game : day.games) {
        taken[static_cast<std::size_t>(slotOf[static_cast<std::size_t>(game)])] = game;
      }
      for (int game : day.games) {
        if (!counts.uneven(placed[static_cast<std::size_t>(game)],
                           slotOf[static_cast<std::size_t>(game)])) {
          continue;
        }
        const Pairing& teams = placed[static_cast<std::size_t>(game)];
        counts.changes(teams, slotOf[static_cast<std::size_t>(game)], price);
        for (int slot = 0; slot < slotCount; ++slot) {
          const int mine = slotOf[static_cast<std::size_t>(game)];
          const int other = taken[static_cast<std::size_t>(slot)];
          // A move that does not help this game's teams is left to the other game's turn.
          if (slot == mine || (other < 0 && !day.slotFree[static_cast<std::size_t>(slot)]) ||
              price[static_cast<std::size_t>(slot)] >= 0) {
            continue;
          }
          const int change =
              price[static_cast<std::size_t>(slot)] +
              (other >= 0 ? counts.change(placed[static_cast<std::size_t>(other)], slot, mine) : 0);
          if (change >= 0) {
            continue;
          }
          counts.add(teams, mine, -1);
          counts.add(teams, slot, 1);
          slotOf[static_cast<std::size_t>(game)] = slot;
          taken[static_cast<std::size_t>(slot)] = game;
          taken[static_cast<std::size_t>(mine)] = other;
          if (other >= 0) {
            const Pairing& others = placed[static_cast<std::size_t>(other)];
            counts.add(others, slot, -1);
            counts.add(others, mine, 1);
            slotOf[static_cast<std::size_t>(other)] = mine;
            lastChange[static_cast<std::size_t>(others.home)] = sweep;
            lastChange[static_cast<std::size_t>(others.visitor)] = sweep;
          }
          lastChange[static_cast<std::size_t>(teams.home)] = sweep;
          lastChange[static_cast<std::size_t>(teams.visitor)] = sweep;
          better = true;
          counts.changes(teams, slot, price);
        }
      }
    }
    if (!better) {
      break;
    }
  }
  const std::size_t locationCount = locations.size();
  schedule.games.reserve(placed.size());
  for (PlayDay& day : days) {
    std::sort(day.games.begin(), day.games.end(), [&slotOf](int a, int b) {
      return slotOf[static_cast<std::size_t>(a)] < slotOf[static_cast<std::size_t>(b)];
    });
    for (int game : day.games) {
      const auto slot = static_cast<std::size_t>(slotOf[static_cast<std::size_t>(game)]);
      const Pairing& teams = placed[static_cast<std::size_t>(game)];
      schedule.games.emplace_back(
          day.date, times[slot / locationCount], teamNumber[static_cast<std::size_t>(teams.home)],
          teamNumber[static_cast<std::size_t>(teams.visitor)], locations[slot % locationCount], "");
    }
  }
  return schedule;
}
