#include "schedule/schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/clash.h"
#include "model/rulebreaks.h"

namespace {

Date calendar(std::int16_t month, std::int16_t day, std::int16_t year) {
  Date date;
  setCalendar(date, month, day, year);
  return date;
}

Time clock(std::int16_t hour, std::int16_t minute, DayHalf half) {
  Time time;
  setTime(time, hour, minute, half);
  return time;
}

std::string text(const Date& date) {
  std::ostringstream out;
  writeDate(out, date);
  return out.str();
}

// A date as a sortable key of its own (not the generator's).
std::tuple<int, int, int, int> key(const Date& date) {
  if (date.kind == DateKind::week) {
    return {2, date.week, 0, 0};
  }
  return {1, date.year, date.month, date.day};
}

std::tuple<int, int, int> key(const Time& time) {
  return {static_cast<int>(time.half), time.hour % 12, time.minute};
}

std::vector<std::int16_t> teamRange(int first, int count) {
  std::vector<std::int16_t> teams;
  for (int i = 0; i < count; ++i) {
    teams.push_back(static_cast<std::int16_t>(first + i));
  }
  return teams;
}

// What the counter found, beside pass or fail: the largest difference of any team's counts of
// two start times and of two locations, the season's breaks and the games laid out.
struct Tally {
  int timeSpread = 0;
  int locationSpread = 0;
  int breaks = 0;
  int games = 0;
};

// Checks a generated schedule against the rules from the games alone, counting everything
// afresh. Groups are disjoint here, so each team's games are those of its one group.
// `roundPerDate`: each round of a group fits on one date and nothing is in the way, so a group's
// dates are its rounds and its byes can be seen. `inRoundOrder`: no game waited for the end of
// its cycle (the league's rules move none), so the bounds on the breaks hold.
void checkSchedule(const ScheduleChoices& choices, const std::vector<Game>& existing,
                   const Schedule& schedule, bool roundPerDate, Tally& tally,
                   bool inRoundOrder = true) {
  tally.games = static_cast<int>(schedule.games.size());
  EXPECT_EQ(schedule.problem, ScheduleProblem::none);
  std::set<std::tuple<std::tuple<int, int, int, int>, std::tuple<int, int, int>, std::string>>
      slots;
  std::set<std::pair<int, std::tuple<int, int, int, int>>> teamDates;
  for (const Game& game : existing) {
    slots.insert({key(game.date), key(game.time), game.location});
    teamDates.insert({game.home, key(game.date)});
    teamDates.insert({game.visitor, key(game.date)});
  }
  std::map<int, std::vector<Game>> gamesOf;
  std::set<std::tuple<int, int, int, int>> datesUsed;
  for (const Game& game : schedule.games) {
    SCOPED_TRACE(text(game.date) + " " + std::to_string(game.home) + "-" +
                 std::to_string(game.visitor));
    datesUsed.insert(key(game.date));
    EXPECT_EQ(game.played, 0);
    EXPECT_TRUE(slots.insert({key(game.date), key(game.time), game.location}).second)
        << "slot used twice";
    EXPECT_TRUE(teamDates.insert({game.home, key(game.date)}).second) << "home team plays twice";
    EXPECT_TRUE(teamDates.insert({game.visitor, key(game.date)}).second) << "visitor plays twice";
    if (choices.weeks) {
      EXPECT_EQ(game.date.kind, DateKind::week);
      EXPECT_TRUE(game.date.week >= 1 && game.date.week <= kLastWeek);
    } else {
      EXPECT_TRUE(isRealDate(game.date));
      EXPECT_FALSE(key(game.date) < key(choices.first));
      EXPECT_TRUE(choices.playDays[static_cast<std::size_t>(weekday(game.date))])
          << "unchosen weekday";
      for (const Date& skip : choices.skipDates) {
        EXPECT_FALSE(key(skip) == key(game.date)) << "on a skip date";
      }
    }
    EXPECT_TRUE(std::any_of(choices.times.begin(), choices.times.end(),
                            [&](const Time& t) { return t == game.time; }));
    if (choices.locations.empty()) {
      EXPECT_EQ(game.location, "");
    } else {
      EXPECT_NE(std::find(choices.locations.begin(), choices.locations.end(), game.location),
                choices.locations.end());
    }
    gamesOf[game.home].push_back(game);
    gamesOf[game.visitor].push_back(game);
  }
  EXPECT_EQ(schedule.dates, static_cast<int>(datesUsed.size()));

  int expectedByes = 0;
  for (const std::vector<std::int16_t>& group : choices.groups) {
    const int n = static_cast<int>(group.size());
    if (n < 2) continue;
    expectedByes += n % 2 == 1 ? n * choices.cycles : 0;
    const int perCycle = n - 1;
    std::vector<int> cycleBreaks(static_cast<std::size_t>(choices.cycles), 0);
    for (std::int16_t team : group) {
      SCOPED_TRACE("team " + std::to_string(team));
      std::vector<Game>& games = gamesOf[team];
      std::sort(games.begin(), games.end(), [](const Game& a, const Game& b) {
        return std::make_tuple(key(a.date), key(a.time)) <
               std::make_tuple(key(b.date), key(b.time));
      });
      ASSERT_EQ(static_cast<int>(games.size()), perCycle * choices.cycles);
      int home = 0;
      std::map<std::tuple<int, int, int>, int> times;
      std::map<std::string, int> locations;
      for (int cycle = 0; cycle < choices.cycles; ++cycle) {
        std::set<int> opponents;
        int cycleHome = 0;
        for (int i = cycle * perCycle; i < (cycle + 1) * perCycle; ++i) {
          const Game& game = games[static_cast<std::size_t>(i)];
          const bool atHome = game.home == team;
          const int opponent = atHome ? game.visitor : game.home;
          EXPECT_NE(std::find(group.begin(), group.end(), opponent), group.end());
          EXPECT_TRUE(opponents.insert(opponent).second)
              << "meets " << opponent << " twice in cycle " << cycle;
          cycleHome += atHome ? 1 : 0;
          if (i > cycle * perCycle &&
              (games[static_cast<std::size_t>(i - 1)].home == team) == atHome) {
            ++cycleBreaks[static_cast<std::size_t>(cycle)];
          }
          if (i > 0 && (games[static_cast<std::size_t>(i - 1)].home == team) == atHome) {
            ++tally.breaks;
          }
          ++times[key(game.time)];
          ++locations[game.location];
        }
        EXPECT_LE(std::abs(2 * cycleHome - perCycle), 1) << "cycle " << cycle;
        home += cycleHome;
      }
      EXPECT_LE(std::abs(2 * home - perCycle * choices.cycles), 1);
      // A time or location the team never got counts 0.
      auto spread = [](const std::map<std::string, int>& counts, std::size_t kinds) {
        int least = counts.size() < kinds ? 0 : 1 << 30;
        int most = 0;
        for (const auto& [name, count] : counts) {
          least = std::min(least, count);
          most = std::max(most, count);
        }
        return most - least;
      };
      std::map<std::string, int> timeCounts;
      for (const auto& [time, count] : times) {
        timeCounts[std::to_string(std::get<0>(time)) + ":" + std::to_string(std::get<1>(time)) +
                   ":" + std::to_string(std::get<2>(time))] = count;
      }
      tally.timeSpread = std::max(tally.timeSpread, spread(timeCounts, choices.times.size()));
      tally.locationSpread =
          std::max(tally.locationSpread,
                   spread(locations, choices.locations.empty() ? 1 : choices.locations.size()));
    }
    for (int cycle = 0; cycle < choices.cycles && inRoundOrder; ++cycle) {
      EXPECT_LE(cycleBreaks[static_cast<std::size_t>(cycle)], n % 2 == 0 ? n - 2 : 0)
          << "cycle " << cycle;
    }
    if (roundPerDate && n % 2 == 1) {
      // The group's dates in order are its rounds: (n - 1) / 2 games each, one team resting.
      std::map<std::tuple<int, int, int, int>, std::set<int>> playing;
      for (std::int16_t team : group) {
        for (const Game& game : gamesOf[team]) playing[key(game.date)].insert(team);
      }
      ASSERT_EQ(static_cast<int>(playing.size()), n * choices.cycles);
      std::vector<int> resting;
      for (const auto& [date, teams] : playing) {
        ASSERT_EQ(static_cast<int>(teams.size()), n - 1);
        for (std::int16_t team : group) {
          if (teams.count(team) == 0) resting.push_back(team);
        }
      }
      for (int cycle = 0; cycle < choices.cycles; ++cycle) {
        std::set<int> rested(resting.begin() + cycle * n, resting.begin() + (cycle + 1) * n);
        EXPECT_EQ(static_cast<int>(rested.size()), n) << "a team rests twice in cycle " << cycle;
      }
      for (std::size_t i = 1; i < resting.size(); ++i) {
        EXPECT_NE(resting[i], resting[i - 1]) << "team rests in two rounds running";
      }
    }
  }
  EXPECT_EQ(schedule.byes, expectedByes);
}

// The slot layouts the table runs through: start times and locations.
struct Layout {
  const char* name;
  std::vector<Time> times;
  std::vector<std::string> locations;
  // For each cycle count, how many of the 59 team counts at most end with a largest spread
  // above the least the numbers allow (see leastSpread), for times or for locations, or above
  // the least their dates allow where that was proven (provenLeastSpread): the generator has
  // not found those least spreads, nor shown they cannot be had.
  std::array<int, kMostCycles> aboveTheLeast;
};

const std::vector<Layout>& layouts() {
  static const std::vector<Layout> all = {
      {"1 time", {clock(7, 0, DayHalf::pm)}, {}, {0, 0, 0, 0}},
      {"2 times x 2 fields",
       {clock(6, 0, DayHalf::pm), clock(7, 30, DayHalf::pm)},
       {"North", "South"},
       {0, 0, 0, 0}},
      {"3 times",
       {clock(10, 0, DayHalf::am), clock(12, 0, DayHalf::pm), clock(2, 0, DayHalf::pm)},
       {},
       {0, 0, 0, 0}},
      {"1 time x 4 fields", {clock(9, 0, DayHalf::am)}, {"A", "B", "C", "D"}, {0, 0, 0, 0}},
      {"4 times x 4 fields",
       {clock(9, 0, DayHalf::am), clock(11, 0, DayHalf::am), clock(1, 0, DayHalf::pm),
        clock(3, 0, DayHalf::pm)},
       {"Park", "Gym", "Field 1", "Field 2"},
       {3, 5, 1, 0}},
      {"4 times x 3 fields",
       {clock(5, 0, DayHalf::pm), clock(6, 0, DayHalf::pm), clock(7, 0, DayHalf::pm),
        clock(8, 0, DayHalf::pm)},
       {"East", "West", "Centre"},
       {6, 1, 0, 0}},
  };
  return all;
}

// The least largest spread of the teams' counts of `kinds` times (or locations) the numbers
// allow a round robin group of `teams` teams that play `games` games each. Counts that differ
// by at most one are all games / kinds when kinds divides games, and then each kind has
// teams * games / kinds team games, which is twice its games: when that is odd some team's
// counts differ by 2 at least. Otherwise a spread of 1 at least, 0 when kinds divides games.
int leastSpread(int teams, int games, int kinds) {
  if (games % kinds != 0) {
    return 1;
  }
  return teams * (games / kinds) % 2 == 1 ? 2 : 0;
}

// Four teams playing once cannot do better on these layouts: every slot assignment was tried
// (SmallSeasonsGetTheLeastSpreadTheirDatesAllow).
int leastSpreadOfFourTeamsOnce(const Layout& layout) {
  if (layout.times.size() == 2) return 3;
  return layout.times.size() * std::max<std::size_t>(1, layout.locations.size()) > 1 ? 2 : 0;
}

// The small seasons of the table whose dates allow no less than this largest spread of a
// team's counts of two times or of two locations, above what the counts allow (every slot
// assignment on their dates was tried in SmallSeasonsGetTheLeastSpreadTheirDatesAllow); 0 for
// the others. Five teams playing once on three times, two games a date: no slots give every
// team its four games at the three times as 2, 1, 1.
int provenLeastSpread(const Layout& layout, int teams, int cycles) {
  if (cycles != 1) return 0;
  if (teams == 4) return leastSpreadOfFourTeamsOnce(layout);
  if (teams == 5 && layout.times.size() == 3 && layout.locations.empty()) return 2;
  return 0;
}

ScheduleChoices saturdays(int teams, int cycles, const Layout& layout) {
  ScheduleChoices choices;
  choices.groups = {teamRange(1, teams)};
  choices.cycles = cycles;
  setCalendar(choices.first, 1, 2, 27);
  choices.playDays[6] = true;
  if (layout.times.size() == 1 && layout.locations.empty()) choices.playDays.fill(true);
  choices.times = layout.times;
  choices.locations = layout.locations;
  return choices;
}

// The table's choices: half of the runs with skip dates and a second play day.
ScheduleChoices tableChoices(int teams, int cycles, const Layout& layout) {
  ScheduleChoices choices = saturdays(teams, cycles, layout);
  if ((teams + cycles) % 2 == 0) {
    choices.playDays[3] = true;
    choices.skipDates = {calendar(1, 9, 27), calendar(1, 13, 27), calendar(2, 6, 27),
                         calendar(12, 25, 27)};
  }
  return choices;
}

ScheduleChoices weeks(std::vector<std::vector<std::int16_t>> groups, int cycles) {
  ScheduleChoices choices;
  choices.groups = std::move(groups);
  choices.cycles = cycles;
  choices.weeks = true;
  choices.times = {clock(7, 0, DayHalf::pm)};
  return choices;
}

class ScheduleLayoutTest : public testing::TestWithParam<std::size_t> {};

// Every team count 2-60 and cycles 1-4 on one layout: odd counts with byes, half of the runs with
// skip dates and a second play day. For each cycle count a table row gives the largest spread of
// a team's counts of two start times and of two locations over all team counts, beside the least
// the numbers allow, and how many team counts end above that least. No team count ends with a
// spread above 2 (four teams playing once on two times at two fields cannot do better than 3);
// none ends below the least, which checks the counter.
TEST_P(ScheduleLayoutTest, PropertiesHoldForEveryTeamCountAndCycleCount) {
  const Layout& layout = layouts()[GetParam()];
  const int times = static_cast<int>(layout.times.size());
  const int locations = static_cast<int>(std::max<std::size_t>(1, layout.locations.size()));
  std::printf("%-20s %-8s %-14s %-14s %s\n", "layout", "cycles", "time (least)", "field (least)",
              "above the least");
  for (int cycles = 1; cycles <= kMostCycles; ++cycles) {
    Tally worst;
    Tally least;
    int above = 0;
    for (int teams = 2; teams <= 60; ++teams) {
      SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(teams) + " teams, " +
                   std::to_string(cycles) + " cycles");
      const ScheduleChoices choices = tableChoices(teams, cycles, layout);
      const Schedule schedule = generateSchedule(choices, {}, {});
      EXPECT_TRUE(schedule.unplaced.empty());
      EXPECT_EQ(static_cast<int>(schedule.games.size()), cycles * teams * (teams - 1) / 2);
      Tally tally;
      checkSchedule(choices, {}, schedule, teams / 2 <= times * locations, tally);
      EXPECT_LE(tally.breaks,
                teams % 2 == 0 ? cycles * (teams - 2) + 2 * (cycles - 1) : 2 * (cycles - 1));
      const int games = cycles * (teams - 1);
      const int leastTime = leastSpread(teams, games, times);
      const int leastLocation = leastSpread(teams, games, locations);
      EXPECT_GE(tally.timeSpread, leastTime);
      EXPECT_GE(tally.locationSpread, leastLocation);
      const int proven = provenLeastSpread(layout, teams, cycles);
      const int largest = std::max(tally.timeSpread, tally.locationSpread);
      EXPECT_LE(largest, std::max(proven, 2));
      above += proven > 0
                   ? (largest > proven ? 1 : 0)
                   : (tally.timeSpread > leastTime || tally.locationSpread > leastLocation ? 1 : 0);
      worst.timeSpread = std::max(worst.timeSpread, tally.timeSpread);
      worst.locationSpread = std::max(worst.locationSpread, tally.locationSpread);
      least.timeSpread = std::max(least.timeSpread, leastTime);
      least.locationSpread = std::max(least.locationSpread, leastLocation);
    }
    std::printf("%-20s %-8d %d (%d)%9s %d (%d)%9s %d of 59\n", layout.name, cycles,
                worst.timeSpread, least.timeSpread, "", worst.locationSpread, least.locationSpread,
                "", above);
    EXPECT_LE(above, layout.aboveTheLeast[static_cast<std::size_t>(cycles - 1)])
        << cycles << " cycles";
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScheduleLayoutTest, testing::Range<std::size_t>(0, 6));

// The least largest spread any slots on the schedule's own dates could give, found by trying them
// all (each date's games on distinct slots, a time at a location); a bound no generator can beat.
class LeastSpread {
 public:
  LeastSpread(const ScheduleChoices& choices, const Schedule& schedule)
      : times_(static_cast<int>(choices.times.size())),
        locations_(static_cast<int>(std::max<std::size_t>(1, choices.locations.size()))) {
    std::map<std::tuple<int, int, int, int>, int> dateIndex;
    std::map<int, int> teamIndex;
    for (const Game& game : schedule.games) {
      const int date =
          dateIndex.emplace(key(game.date), static_cast<int>(dateIndex.size())).first->second;
      const int home =
          teamIndex.emplace(game.home, static_cast<int>(teamIndex.size())).first->second;
      const int visitor =
          teamIndex.emplace(game.visitor, static_cast<int>(teamIndex.size())).first->second;
      games_.push_back({date, home, visitor});
    }
    used_.assign(dateIndex.size(), 0);
    counts_.assign(teamIndex.size(), {});
    left_.assign(teamIndex.size(), 0);
    for (const Play& play : games_) {
      ++left_[static_cast<std::size_t>(play.home)];
      ++left_[static_cast<std::size_t>(play.visitor)];
    }
  }

  int find() {
    best_ = 1 << 30;
    search(0);
    return best_;
  }

 private:
  struct Play {
    int date, home, visitor;
  };
  // A team's counts of its times, then of its locations.
  using Counts = std::array<int, 2 * 4>;

  int spread(const Counts& counts) const {
    auto of = [&counts](int first, int kinds) {
      const auto begin = counts.begin() + first;
      return *std::max_element(begin, begin + kinds) - *std::min_element(begin, begin + kinds);
    };
    return std::max(of(0, times_), of(4, locations_));
  }

  void search(std::size_t next) {
    if (next == games_.size()) {
      int worst = 0;
      for (const Counts& counts : counts_) worst = std::max(worst, spread(counts));
      best_ = std::min(best_, worst);
      return;
    }
    const Play& play = games_[next];
    unsigned& used = used_[static_cast<std::size_t>(play.date)];
    for (int slot = 0; slot < times_ * locations_; ++slot) {
      if ((used >> slot & 1U) != 0) continue;
      used |= 1U << slot;
      // A team's spread shrinks by at most one with each game it has still to play.
      bool hopeful = true;
      for (int team : {play.home, play.visitor}) {
        Counts& counts = counts_[static_cast<std::size_t>(team)];
        ++counts[static_cast<std::size_t>(slot / locations_)];
        ++counts[static_cast<std::size_t>(4 + slot % locations_)];
        --left_[static_cast<std::size_t>(team)];
        hopeful = hopeful && spread(counts) - left_[static_cast<std::size_t>(team)] < best_;
      }
      if (hopeful) search(next + 1);
      for (int team : {play.home, play.visitor}) {
        Counts& counts = counts_[static_cast<std::size_t>(team)];
        --counts[static_cast<std::size_t>(slot / locations_)];
        --counts[static_cast<std::size_t>(4 + slot % locations_)];
        ++left_[static_cast<std::size_t>(team)];
      }
      used &= ~(1U << slot);
    }
  }

  int times_;
  int locations_;
  std::vector<Play> games_;
  std::vector<unsigned> used_;
  std::vector<Counts> counts_;
  std::vector<int> left_;
  int best_ = 0;
};

// Where the numbers do not allow what they seem to. Four teams playing once (three games each,
// two per date): the least largest spread is 3 on two times at two fields and 2 on the other
// layouts of more than one slot. Five teams playing once on three times (two games a date): 2.
// Every slot assignment on those dates was tried, and the generator gives that least.
TEST(ScheduleTest, SmallSeasonsGetTheLeastSpreadTheirDatesAllow) {
  struct Case {
    std::size_t layout;
    int teams;
  };
  const std::vector<Case> cases = {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {2, 5}};
  for (const Case& c : cases) {
    const Layout& layout = layouts()[c.layout];
    SCOPED_TRACE(std::string(layout.name) + ", " + std::to_string(c.teams) + " teams");
    const ScheduleChoices choices = tableChoices(c.teams, 1, layout);
    const Schedule schedule = generateSchedule(choices, {}, {});
    Tally tally;
    checkSchedule(choices, {}, schedule, true, tally);
    const int proven = provenLeastSpread(layout, c.teams, 1);
    EXPECT_GT(proven, 0);
    EXPECT_EQ(LeastSpread(choices, schedule).find(), proven);
    EXPECT_EQ(std::max(tally.timeSpread, tally.locationSpread), proven);
  }
}

// No slot an existing game holds and no date on which a team already plays gets a new game; a
// game of other teams elsewhere on the date does not stand in the way.
TEST(ScheduleTest, ExistingGamesKeepTheirSlotsAndTheirTeamsDates) {
  for (int teams : {2, 5, 8, 13, 24}) {
    SCOPED_TRACE(std::to_string(teams) + " teams");
    ScheduleChoices choices = saturdays(teams, 2, layouts()[1]);
    std::vector<Game> existing = {
        Game(calendar(1, 2, 27), clock(6, 0, DayHalf::pm), 1, 2, "North", ""),
        Game(calendar(1, 2, 27), clock(7, 30, DayHalf::pm), 90, 91, "South", ""),
        Game(calendar(1, 9, 27), clock(9, 0, DayHalf::am), 2, 99, "Elsewhere", ""),
        Game(calendar(1, 16, 27), clock(6, 0, DayHalf::pm), 80, 81, "North", ""),
        Game(calendar(1, 16, 27), clock(6, 0, DayHalf::pm), 82, 83, "South", ""),
    };
    const Schedule schedule = generateSchedule(choices, existing, {});
    EXPECT_TRUE(schedule.unplaced.empty());
    Tally tally;
    checkSchedule(choices, existing, schedule, false, tally);
    EXPECT_EQ(tally.games, 2 * teams * (teams - 1) / 2);
  }
}

// By the clash rules themselves (model/clash.h): hand-made games on the season's Saturdays, some
// at a chosen location typed in another case or with blanks around it, some of the season's teams
// at other times and places, and no new game clashes with them or with another new game. Choices
// that name one location twice in two spellings give it one slot a time.
TEST(ScheduleTest, NoNewGameClashesWithGamesAddedByHand) {
  for (int cycles : {1, 2}) {
    for (int teams : {4, 9, 16}) {
      SCOPED_TRACE(std::to_string(teams) + " teams, " + std::to_string(cycles) + " cycles");
      ScheduleChoices choices = saturdays(teams, cycles, layouts()[1]);
      choices.locations = {"North", "South", " north", "SOUTH "};
      std::vector<Game> existing;
      for (std::int16_t day = 2; day <= 30; day += 7) {
        existing.emplace_back(calendar(1, day, 27), clock(6, 0, DayHalf::pm), 90, 91, "north ", "");
        existing.emplace_back(calendar(1, day, 27), clock(7, 30, DayHalf::pm), 92, 93, " South",
                              "");
        existing.emplace_back(calendar(1, day, 27), clock(11, 0, DayHalf::am),
                              static_cast<std::int16_t>(day % teams + 1), 94, "Elsewhere", "");
      }
      const Schedule schedule = generateSchedule(choices, existing, {});
      EXPECT_TRUE(schedule.unplaced.empty());
      EXPECT_EQ(static_cast<int>(schedule.games.size()), cycles * teams * (teams - 1) / 2);
      std::vector<const Game*> all;
      for (const Game& game : existing) all.push_back(&game);
      for (const Game& game : schedule.games) {
        EXPECT_TRUE(game.location == "North" || game.location == "South") << game.location;
        all.push_back(&game);
      }
      for (const ClashPair& clash : findClashes(all)) {
        ADD_FAILURE() << text(all[clash.earlier]->date) << " " << all[clash.earlier]->home << "-"
                      << all[clash.earlier]->visitor << " clashes with " << all[clash.later]->home
                      << "-" << all[clash.later]->visitor << " at " << all[clash.later]->location;
      }
    }
  }
}

// Each division on its own: every group's round robin, all sharing the dates and slots.
TEST(ScheduleTest, GroupsShareTheSlots) {
  for (int cycles = 1; cycles <= kMostCycles; ++cycles) {
    SCOPED_TRACE(std::to_string(cycles) + " cycles");
    ScheduleChoices choices = saturdays(0, cycles, layouts()[4]);
    choices.groups = {teamRange(1, 6), teamRange(7, 5), teamRange(20, 1), teamRange(30, 12)};
    const Schedule schedule = generateSchedule(choices, {}, {});
    Tally tally;
    checkSchedule(choices, {}, schedule, false, tally);
    EXPECT_EQ(tally.games, cycles * (15 + 10 + 66));
    EXPECT_EQ(schedule.byes, cycles * 5);
  }
}

// Divisions of one size, with no existing game in the way: every later cycle plays the first
// cycle's dates again (each date holds the pairings of one date of the first cycle), so where
// the times and the locations divide the cycles every team's counts are exactly equal.
TEST(ScheduleTest, LaterCyclesReplayTheFirstCyclesDates) {
  struct Row {
    std::size_t layout;
    int cycles;
    std::vector<std::vector<std::int16_t>> groups;
  };
  const Row rows[] = {
      {4, 4, {teamRange(1, 6), teamRange(7, 6), teamRange(13, 6)}},
      {1, 2, {teamRange(1, 7), teamRange(8, 7)}},
      {1, 4, {teamRange(1, 12)}},
      {2, 3, {teamRange(1, 9), teamRange(10, 9)}},
      {3, 4, {teamRange(1, 15)}},
  };
  for (const Row& row : rows) {
    ScheduleChoices choices = saturdays(0, row.cycles, layouts()[row.layout]);
    choices.groups = row.groups;
    SCOPED_TRACE(std::string(layouts()[row.layout].name) + ", " + std::to_string(row.cycles) +
                 " cycles, " + std::to_string(row.groups.size()) + " groups of " +
                 std::to_string(row.groups.front().size()));
    const Schedule schedule = generateSchedule(choices, {}, {});
    Tally tally;
    checkSchedule(choices, {}, schedule, false, tally);
    EXPECT_EQ(tally.timeSpread, 0);
    EXPECT_EQ(tally.locationSpread, 0);
    // Each game's cycle is how often its pair met before; each cycle's dates as sets of pairs.
    std::map<std::pair<int, int>, int> met;
    std::map<std::tuple<int, int, int, int>, std::pair<int, std::set<std::pair<int, int>>>> dates;
    for (const Game& game : schedule.games) {
      const std::pair<int, int> pair = std::minmax<int>(game.home, game.visitor);
      auto& [cycle, pairs] = dates[key(game.date)];
      cycle = met[pair]++;
      pairs.insert(pair);
    }
    std::vector<std::multiset<std::set<std::pair<int, int>>>> cycles(
        static_cast<std::size_t>(row.cycles));
    for (const auto& [date, cyclePairs] : dates) {
      cycles[static_cast<std::size_t>(cyclePairs.first)].insert(cyclePairs.second);
    }
    for (int cycle = 1; cycle < row.cycles; ++cycle) {
      EXPECT_TRUE(cycles[static_cast<std::size_t>(cycle)] == cycles[0]) << "cycle " << cycle;
    }
  }
}

// Calendar dates end with 12/31/99 and week dates with Week 99: what finds no date is listed,
// in playing order, and nothing is dropped.
TEST(ScheduleTest, GamesWithoutADateAreListed) {
  ScheduleChoices late = saturdays(10, 1, layouts()[0]);
  setCalendar(late.first, 12, 1, 99);
  const Schedule lateSchedule = generateSchedule(late, {}, {});
  // One game a day (the one-time layout plays every day) through December 2099.
  EXPECT_EQ(lateSchedule.games.size(), 31u);
  EXPECT_EQ(lateSchedule.dates, 31);
  EXPECT_EQ(lateSchedule.games.size() + lateSchedule.unplaced.size(), 45u);

  const Schedule weekSchedule = generateSchedule(weeks({teamRange(1, 60)}, 4), {}, {});
  EXPECT_EQ(weekSchedule.dates, 99);
  EXPECT_EQ(weekSchedule.games.size(), 99u);
  EXPECT_EQ(weekSchedule.games.size() + weekSchedule.unplaced.size(), 7080u);
  EXPECT_EQ(weekSchedule.games.back().date.week, 99);

  ScheduleChoices wide = weeks({teamRange(1, 8)}, 2);
  wide.times = {clock(6, 0, DayHalf::pm), clock(7, 0, DayHalf::pm)};
  wide.locations = {"A", "B"};
  const Schedule wideSchedule = generateSchedule(wide, {}, {});
  EXPECT_TRUE(wideSchedule.unplaced.empty());
  Tally tally;
  checkSchedule(wide, {}, wideSchedule, true, tally);
  EXPECT_EQ(wideSchedule.dates, 14);
}

// Random rules (holidays, teams away and fields closed on dates of the season's first months,
// once a week or not) and a few games added by hand, on Saturdays and Sundays: no new game
// breaks a rule (model/rulebreaks.h) or clashes, with the new games or with those by hand, and
// the schedule keeps its other properties (but the breaks: a game that waits for the end of its
// cycle is out of its teams' home and away turns). Rules that keep nothing give the schedule of
// none.
TEST(ScheduleTest, NoNewGameBreaksTheLeaguesRules) {
  std::mt19937 random(11);
  const auto below = [&random](int count) {
    return static_cast<int>(random() % static_cast<unsigned>(count));
  };
  const auto someDay = [&] {
    Date day = calendar(1, 2, 27);
    for (int i = below(120); i > 0; --i) day = nextDay(day);
    return day;
  };
  for (int round = 0; round < 120; ++round) {
    const int teams = 2 + below(13);
    const int cycles = 1 + below(3);
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(teams) + " teams, " +
                 std::to_string(cycles) + " cycles");
    ScheduleChoices choices = saturdays(teams, cycles, layouts()[below(2) == 0 ? 0 : 1]);
    choices.playDays[0] = true;
    LeagueRules rules;
    rules.schedule.onceAWeek = below(2) == 0;
    for (int i = below(4); i > 0; --i) rules.schedule.holidays.push_back(someDay());
    for (int i = below(6); i > 0; --i) {
      rules.unavailable.push_back({static_cast<std::int16_t>(1 + below(teams)), {someDay(), someDay()}});
    }
    for (int i = below(3); i > 0; --i) rules.closed.push_back({"north ", {someDay(), someDay()}});
    std::vector<Game> existing;
    for (int i = below(4); i > 0; --i) {
      existing.emplace_back(someDay(), clock(6, 0, DayHalf::pm),
                            static_cast<std::int16_t>(1 + below(teams)), 90, "North", "");
    }
    const Schedule schedule = generateSchedule(choices, existing, rules);
    EXPECT_TRUE(schedule.unplaced.empty());
    Tally tally;
    checkSchedule(choices, existing, schedule, false, tally, false);
    EXPECT_EQ(tally.games, cycles * teams * (teams - 1) / 2);
    std::vector<const Game*> all;
    for (const Game& game : existing) all.push_back(&game);
    const std::size_t byHand = all.size();
    for (const Game& game : schedule.games) all.push_back(&game);
    for (const RuleBreakAt& broken : findRuleBreaks(RuleCheck(rules), all)) {
      const bool ofNew = broken.place >= byHand ||
                         (broken.kind == RuleBreak::twiceInAWeek && broken.earlier >= byHand);
      EXPECT_FALSE(ofNew) << text(all[broken.place]->date) << " " << all[broken.place]->home
                          << "-" << all[broken.place]->visitor << " breaks rule "
                          << static_cast<int>(broken.kind);
    }
    for (const ClashPair& clash : findClashes(all)) {
      EXPECT_LT(clash.later, byHand) << text(all[clash.later]->date) << " clashes";
    }
    if (round % 10 == 0) {
      const Schedule plain = generateSchedule(choices, existing, {});
      const Schedule keepsNothing = generateSchedule(choices, existing, LeagueRules{});
      ASSERT_EQ(plain.games.size(), keepsNothing.games.size());
      for (std::size_t i = 0; i < plain.games.size(); ++i) {
        EXPECT_TRUE(sameScheduledGame(plain.games[i], keepsNothing.games[i]) &&
                    plain.games[i].location == keepsNothing.games[i].location)
            << i;
      }
    }
  }
}

// The most weeks without a game any team of the group has in the season: from the season's
// first week to the season's last, the weeks in which it plays none.
int mostWeeksOff(const Schedule& schedule, const std::vector<std::int16_t>& group) {
  long first = weekMonday(schedule.games.front().date);
  long last = first;
  std::map<int, std::set<long>> weeksOf;
  for (const Game& game : schedule.games) {
    const long week = weekMonday(game.date);
    first = std::min(first, week);
    last = std::max(last, week);
    weeksOf[game.home].insert(week);
    weeksOf[game.visitor].insert(week);
  }
  std::size_t most = 0;
  for (const std::int16_t team : group) {
    most = std::max(most, static_cast<std::size_t>((last - first) / 7 + 1) - weeksOf[team].size());
  }
  return static_cast<int>(most);
}

// Once a week on Saturdays and Sundays, two teams away on a weekend each: the games they miss
// wait for the end of the cycle, so no team has more weeks off than one for each cycle, beside
// its byes in an odd group, instead of delays passed on from opponent to opponent (which left
// 2 weeks off in one cycle of 8 and of 12 teams, 3 in one cycle of 9 and of 13).
TEST(ScheduleTest, WeeksOffComeOncePerCycleAsTheByesDo) {
  LeagueRules rules;
  rules.schedule.onceAWeek = true;
  rules.unavailable = {{7, {calendar(1, 23, 27), calendar(1, 24, 27)}},
                       {3, {calendar(2, 6, 27), calendar(2, 7, 27)}}};
  for (const int teams : {8, 9, 12, 13}) {
    for (const int cycles : {1, 2}) {
      SCOPED_TRACE(std::to_string(teams) + " teams, " + std::to_string(cycles) + " cycles");
      ScheduleChoices choices = saturdays(teams, cycles, layouts()[1]);
      choices.playDays[0] = true;
      const Schedule schedule = generateSchedule(choices, {}, rules);
      EXPECT_TRUE(schedule.unplaced.empty());
      EXPECT_LE(mostWeeksOff(schedule, choices.groups.front()), cycles * (teams % 2 == 0 ? 1 : 2));
    }
  }
}

TEST(ScheduleTest, TheSameChoicesGiveTheSameSchedule) {
  ScheduleChoices choices = saturdays(23, 3, layouts()[5]);
  const std::vector<Game> existing = {
      Game(calendar(1, 9, 27), clock(6, 0, DayHalf::pm), 3, 4, "East", "")};
  const Schedule first = generateSchedule(choices, existing, {});
  const Schedule second = generateSchedule(choices, existing, {});
  ASSERT_EQ(first.games.size(), second.games.size());
  for (std::size_t i = 0; i < first.games.size(); ++i) {
    const Game& a = first.games[i];
    const Game& b = second.games[i];
    EXPECT_TRUE(a.date == b.date && a.time == b.time && a.home == b.home &&
                a.visitor == b.visitor && a.location == b.location)
        << i;
  }
}

TEST(ScheduleTest, InvalidChoicesGiveTheirProblemAndNoGames) {
  struct Row {
    const char* what;
    void (*spoil)(ScheduleChoices&);
    ScheduleProblem problem;
  };
  const Row rows[] = {
      {"no groups", [](ScheduleChoices& c) { c.groups.clear(); }, ScheduleProblem::noTeams},
      {"empty groups",
       [](ScheduleChoices& c) {
         c.groups = {{}, {}};
       },
       ScheduleProblem::noTeams},
      {"one team", [](ScheduleChoices& c) { c.groups = {{4}}; }, ScheduleProblem::oneTeam},
      {"one team twice",
       [](ScheduleChoices& c) {
         c.groups = {{4, 4}, {5}};
       },
       ScheduleProblem::oneTeam},
      {"no cycle", [](ScheduleChoices& c) { c.cycles = 0; }, ScheduleProblem::badCycles},
      {"five cycles", [](ScheduleChoices& c) { c.cycles = 5; }, ScheduleProblem::badCycles},
      {"no play day", [](ScheduleChoices& c) { c.playDays.fill(false); },
       ScheduleProblem::noPlayDay},
      {"2/30", [](ScheduleChoices& c) { setCalendar(c.first, 2, 30, 27); },
       ScheduleProblem::badFirstDate},
      {"first date unset", [](ScheduleChoices& c) { c.first = Date{}; },
       ScheduleProblem::badFirstDate},
      {"no time", [](ScheduleChoices& c) { c.times.clear(); }, ScheduleProblem::noStartTime},
      {"13:00pm", [](ScheduleChoices& c) { c.times = {clock(13, 0, DayHalf::pm)}; },
       ScheduleProblem::tooManyTimes},
      {"five times",
       [](ScheduleChoices& c) {
         c.times.clear();
         for (std::int16_t hour = 1; hour <= 5; ++hour)
           c.times.push_back(clock(hour, 0, DayHalf::pm));
       },
       ScheduleProblem::tooManyTimes},
      {"five locations",
       [](ScheduleChoices& c) {
         c.locations = {"1", "2", "3", "4", "5"};
       },
       ScheduleProblem::tooManyLocations},
      {"1001 teams 2 cycles",
       [](ScheduleChoices& c) {
         c.groups = {teamRange(1, 1001)};
         c.cycles = 2;
       },
       ScheduleProblem::tooManyGames},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScheduleChoices choices = saturdays(6, 1, layouts()[1]);
    row.spoil(choices);
    const Schedule schedule = generateSchedule(choices, {}, {});
    EXPECT_EQ(schedule.problem, row.problem);
    EXPECT_TRUE(schedule.games.empty());
  }
  // Repeats count once, and week dates need neither a first date nor play days.
  ScheduleChoices repeats = weeks({{1, 2, 3}}, 1);
  repeats.times = {clock(7, 0, DayHalf::pm), clock(7, 0, DayHalf::pm),  clock(8, 0, DayHalf::pm),
                   clock(9, 0, DayHalf::pm), clock(10, 0, DayHalf::pm), clock(8, 0, DayHalf::pm)};
  repeats.locations = {"A", "A", "B", "C", "D", "B"};
  EXPECT_EQ(generateSchedule(repeats, {}, {}).problem, ScheduleProblem::none);
}

}  // namespace
