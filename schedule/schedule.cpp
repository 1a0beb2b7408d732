#include "schedule/schedule.h"

#include "schedule/slotassignment.h"

#include <algorithm>
#include <bit>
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

// Lays the first cycle out by the usual rule (each game on the first date after its teams'
// last games that has a free slot), but a run of rounds that a later cycle does not play next
// to each other starts on a fresh date; each cycle starts on a fresh date too. A later cycle
// plays each such run forwards or backwards, so its dates are the first cycle's dates of the
// run in the order of the rounds they hold in that cycle. Needs groups of one size with no
// team in two of them (their rounds then go in step); nullopt when the dates so ordered would
// not keep every team's games in its rounds' order.
std::optional<MirroredSeason> mirrorCycles(const std::vector<Group>& groups, int cycles,
                                           int slotCount, int teamCount) {
  const Group* model = nullptr;
  std::size_t perRound = 0;
  for (const Group& group : groups) {
    if (!group.rounds.empty()) {
      model = model == nullptr ? &group : model;
      perRound += group.rounds.front().size();
    }
  }
  const std::size_t count = model->rounds.size() / static_cast<std::size_t>(cycles);
  // Each first-cycle round's place in the order of every cycle.
  std::vector<std::vector<int>> position(static_cast<std::size_t>(cycles), std::vector<int>(count));
  for (std::size_t round = 0; round < model->rounds.size(); ++round) {
    position[round / count][static_cast<std::size_t>(model->baseRounds[round])] =
        static_cast<int>(round % count);
  }
  MirroredSeason season;
  season.firstCycle = perRound * count;
  const std::size_t gameCount = season.firstCycle * static_cast<std::size_t>(cycles);
  season.games.reserve(gameCount);
  season.firstOf.reserve(gameCount);
  season.cycleOf.reserve(gameCount);

  std::vector<int> room;
  std::vector<int> firstFree(static_cast<std::size_t>(teamCount), 0);
  int fresh = 0;  // the first date a run of rounds may use
  for (std::size_t round = 0; round < count; ++round) {
    const bool apart =
        round > 0 && std::any_of(position.begin(), position.end(), [round](const auto& at) {
          return std::abs(at[round] - at[round - 1]) != 1;
        });
    if (apart) {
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
  const int dates = static_cast<int>(room.size());
  season.dates = dates * cycles;

  // Each later cycle orders the first cycle's dates by the places its rounds have in that
  // cycle (the earliest, then the latest), as they were among equals.
  std::vector<int> order(static_cast<std::size_t>(dates));
  std::vector<int> dateOf(static_cast<std::size_t>(dates));
  std::vector<std::pair<int, int>> key(static_cast<std::size_t>(dates));
  std::vector<int> last(static_cast<std::size_t>(teamCount), dates - 1);
  for (int cycle = 1; cycle < cycles; ++cycle) {
    const std::vector<int>& at = position[static_cast<std::size_t>(cycle)];
    std::fill(key.begin(), key.end(), std::pair{static_cast<int>(count), -1});
    for (std::size_t game = 0; game < season.firstCycle; ++game) {
      std::pair<int, int>& k = key[static_cast<std::size_t>(season.games[game].date)];
      const int place = at[game / perRound];
      k = {std::min(k.first, place), std::max(k.second, place)};
    }
    for (int date = 0; date < dates; ++date) {
      order[static_cast<std::size_t>(date)] = date;
    }
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) {
      return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    });
    for (int rank = 0; rank < dates; ++rank) {
      dateOf[static_cast<std::size_t>(order[static_cast<std::size_t>(rank)])] =
          cycle * dates + rank;
    }
    for (std::size_t round = static_cast<std::size_t>(cycle) * count;
         round < static_cast<std::size_t>(cycle + 1) * count; ++round) {
      std::size_t first = static_cast<std::size_t>(model->baseRounds[round]) * perRound;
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
        return std::nullopt;
      }
    }
  }
  return season;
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
  const int locationCount = static_cast<int>(locations.size());
  const int slotCount = timeCount * locationCount;

  // Teams in scope get indexes; the pairings of every round of every group, rounds merged.
  std::vector<Group> groups;
  std::unordered_map<std::int16_t, int> teamIndex;
  std::vector<std::int16_t> teamNumber;
  bool teamInTwoGroups = false;
  for (const std::vector<std::int16_t>& teams : choices.groups) {
    groups.push_back(makeGroup(teams, choices.cycles));
    for (std::int16_t team : groups.back().teams) {
      const auto found = teamIndex.emplace(team, static_cast<int>(teamNumber.size()));
      if (found.second) {
        teamNumber.push_back(team);
      } else {
        teamInTwoGroups = true;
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
      on.slots |= 1U << (static_cast<int>(time - times.begin()) * locationCount +
                         static_cast<int>(location - locations.begin()));
    }
    for (std::int16_t team : {game.home, game.visitor}) {
      if (const auto found = teamIndex.find(team); found != teamIndex.end()) {
        on.teams.push_back(found->second);
      }
    }
  }

  // The playing dates reached so far: each one's free slots, how many of them are left, and the
  // teams that play on it in the existing games (null for none).
  PlayingDates dates(choices);
  std::vector<Date> dayDates;
  std::vector<std::uint32_t> dayFree;
  std::vector<int> dayRoom;
  std::vector<const std::vector<int>*> dayHeldTeams;
  const std::uint32_t allSlots = (1U << slotCount) - 1U;
  bool datesEnded = false;
  // Makes sure date `index` exists; false when the playing dates ran out before it.
  auto reach = [&](std::size_t index) {
    while (dayDates.size() <= index && !datesEnded) {
      const std::optional<Date> date = dates.next();
      if (!date) {
        datesEnded = true;
        break;
      }
      dayDates.push_back(*date);
      std::uint32_t free = allSlots;
      const std::vector<int>* teams = nullptr;
      if (const auto found = held.find(dateKey(*date)); found != held.end()) {
        free &= ~found->second.slots;
        teams = found->second.teams.empty() ? nullptr : &found->second.teams;
      }
      dayFree.push_back(free);
      dayRoom.push_back(std::popcount(free));
      dayHeldTeams.push_back(teams);
    }
    return dayDates.size() > index;
  };
  auto heldPlays = [&](std::size_t index, std::size_t team) {
    const std::vector<int>* teams = dayHeldTeams[index];
    return teams != nullptr &&
           std::find(teams->begin(), teams->end(), static_cast<int>(team)) != teams->end();
  };

  std::size_t roundCount = 0;
  std::size_t gameCount = 0;
  bool sameSizes = true;
  const Group* model = nullptr;
  for (const Group& group : groups) {
    if (group.rounds.empty()) {
      continue;
    }
    model = model == nullptr ? &group : model;
    sameSizes = sameSizes && group.teams.size() == model->teams.size();
    roundCount = std::max(roundCount, group.rounds.size());
    for (const std::vector<Pairing>& round : group.rounds) {
      gameCount += round.size();
    }
  }
  std::vector<DatedGame> placed;
  placed.reserve(gameCount);

  // Each game on the first date after its teams' last games with room for it and on which
  // neither team plays already; as every team's games are laid out in date order, only the
  // existing games can stand in the way of a team.
  auto packRounds = [&]() {
    std::vector<std::size_t> firstFree(static_cast<std::size_t>(teamCount), 0);
    for (std::size_t round = 0; round < roundCount; ++round) {
      forEachGame(groups, round, [&](int homeIndex, int visitorIndex) {
        const auto home = static_cast<std::size_t>(homeIndex);
        const auto visitor = static_cast<std::size_t>(visitorIndex);
        std::size_t index = std::max(firstFree[home], firstFree[visitor]);
        while (reach(index) &&
               (dayRoom[index] == 0 || heldPlays(index, home) || heldPlays(index, visitor))) {
          ++index;
        }
        if (index >= dayDates.size()) {
          schedule.unplaced.push_back({teamNumber[home], teamNumber[visitor]});
          return;
        }
        --dayRoom[index];
        placed.push_back({static_cast<int>(index), homeIndex, visitorIndex});
        firstFree[home] = firstFree[visitor] = index + 1;
      });
    }
  };

  // With two or more cycles of same-sized groups, and no existing game on the dates they take,
  // each later cycle plays the first cycle's dates again (mirrorCycles) and its games take the
  // slots of the first cycle's, moved on by the cycle (mirroredSlot): where the times and the
  // locations divide the cycles every team's counts are exactly equal; elsewhere the first
  // cycle's slots are balanced first and the season-wide search goes on from the mirrored ones.
  // Otherwise the rounds are packed onto the dates and the slots given season-wide.
  const SlotLayout layout{timeCount, locationCount, teamCount};
  std::vector<int> slotOf;
  std::optional<MirroredSeason> mirrored;
  if (choices.cycles > 1 && sameSizes && !teamInTwoGroups) {
    mirrored = mirrorCycles(groups, choices.cycles, slotCount, teamCount);
  }
  const bool mirrorable =
      mirrored.has_value() && mirrored->dates > 0 &&
      reach(static_cast<std::size_t>(mirrored->dates - 1)) &&
      std::all_of(dayFree.begin(), dayFree.begin() + mirrored->dates,
                  [allSlots](std::uint32_t free) { return free == allSlots; }) &&
      std::all_of(dayHeldTeams.begin(), dayHeldTeams.begin() + mirrored->dates,
                  [](const std::vector<int>* teams) { return teams == nullptr; });
  if (mirrorable) {
    placed = std::move(mirrored->games);
    const std::size_t perCycle = mirrored->firstCycle;
    const bool exact = choices.cycles % timeCount == 0 && choices.cycles % locationCount == 0;
    std::vector<int> firstSlots(perCycle);
    if (exact) {
      // Any distinct slots on each date will do.
      std::vector<int> used(static_cast<std::size_t>(mirrored->dates), 0);
      for (std::size_t game = 0; game < perCycle; ++game) {
        firstSlots[game] = used[static_cast<std::size_t>(placed[game].date)]++;
      }
    } else {
      // A dimension the cycles are a multiple of is exact whatever the first cycle's slots.
      SlotLayout firstCycle = layout;
      firstCycle.balanceTimes = choices.cycles % timeCount != 0;
      firstCycle.balanceLocations = choices.cycles % locationCount != 0;
      firstSlots = assignSlots(firstCycle, std::span(placed).first(perCycle), dayFree);
    }
    const auto mirror = [&](bool spread) {
      std::vector<int> slots(placed.size());
      for (std::size_t game = 0; game < placed.size(); ++game) {
        slots[game] =
            mirroredSlot(layout, firstSlots[static_cast<std::size_t>(mirrored->firstOf[game])],
                         mirrored->cycleOf[game], choices.cycles, spread);
      }
      return exact ? slots : improveSlots(layout, placed, dayFree, slots);
    };
    slotOf = mirror(false);
    // Where a dimension has at least twice as many kinds as cycles, a season the search leaves
    // above the least is tried again with the later cycles moved further round (mirroredSlot's
    // `spread`), and the one nearer the least kept.
    const bool spreadDiffers =
        choices.cycles * 2 <= timeCount || choices.cycles * 2 <= locationCount;
    if (!exact && spreadDiffers) {
      const int above = slotsAboveTheLeast(layout, placed, slotOf);
      if (above > 0) {
        std::vector<int> spread = mirror(true);
        if (slotsAboveTheLeast(layout, placed, spread) < above) {
          slotOf = std::move(spread);
        }
      }
    }
  } else {
    packRounds();
    slotOf = assignSlots(layout, placed, dayFree);
  }

  // The games date by date, each date's in slot order.
  std::vector<int> bySlot(dayDates.size() * static_cast<std::size_t>(slotCount), -1);
  for (std::size_t game = 0; game < placed.size(); ++game) {
    bySlot[static_cast<std::size_t>(placed[game].date) * static_cast<std::size_t>(slotCount) +
           static_cast<std::size_t>(slotOf[game])] = static_cast<int>(game);
  }
  schedule.games.reserve(placed.size());
  for (std::size_t day = 0; day < dayDates.size(); ++day) {
    bool any = false;
    for (int slot = 0; slot < slotCount; ++slot) {
      const int game =
          bySlot[day * static_cast<std::size_t>(slotCount) + static_cast<std::size_t>(slot)];
      if (game < 0) {
        continue;
      }
      any = true;
      const DatedGame& dated = placed[static_cast<std::size_t>(game)];
      schedule.games.emplace_back(dayDates[day],
                                  times[static_cast<std::size_t>(slot / locationCount)],
                                  teamNumber[static_cast<std::size_t>(dated.home)],
                                  teamNumber[static_cast<std::size_t>(dated.visitor)],
                                  locations[static_cast<std::size_t>(slot % locationCount)], "");
    }
    schedule.dates += any ? 1 : 0;
  }
  return schedule;
}
