// The list against a plain reference: random sequences of every operation over
// every element type of the league, each result and the whole content
// compared after every step.

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/division.h"
#include "model/game.h"
#include "model/orderedlist.h"
#include "model/team.h"

namespace {

using Random = std::mt19937;

// Both ends are included, so pick(random, 0, 3) can give 0 and 3. low must not be above high.
int pick(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

template <typename T>
using Compare = typename OrderedList<T>::Compare;

// The list as the scan from the front defines it, over a vector. The cursor is
// an index; the size stands for the end.
template <typename T>
struct ReferenceList {
  // Stops before the first stored element that compares greater, so an element that merely ties
  // lands behind its ties. With byTens, 21 offered to 12, 25, 30 gets 1, 1, -1 and goes in at
  // index 2.
  std::int16_t insert(const T& element, Compare<T> compare) {
    std::size_t place = 0;
    for (; place < items.size(); ++place) {
      const std::int16_t order = compare(element, items[place]);
      if (order == 0) {
        // An equal element is noticed only if the scan reaches it before a greater one. In a list
        // that an update has put out of order, a duplicate further back is therefore accepted.
        return 1;
      }
      if (order < 0) {
        break;
      }
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(place), element);
    // The cursor keeps pointing at the same element, so something inserted right at the cursor is
    // not handed out by the walk. At the end the cursor equals the old size, and moving it on
    // keeps it at the end.
    if (cursor >= place) {
      ++cursor;
    }
    return 0;
  }

  // The index of the first match from `start`, or the size.
  std::size_t match(const T& key, Compare<T> compare, std::size_t start) const {
    // The key is passed first and the stored element second, as in insert. Comparisons that are
    // not symmetric, such as standingsLike, depend on that order.
    for (std::size_t i = start; i < items.size(); ++i) {
      if (compare(key, items[i]) == 0) {
        return i;
      }
    }
    return items.size();
  }

  // The record is the key on the way in and the result on the way out. It stays as it was when
  // nothing matches, and the cursor takes no part.
  std::int16_t find(T& record, Compare<T> compare) const {
    const std::size_t found = match(record, compare, 0);
    if (found == items.size()) {
      return 1;
    }
    record = items[found];
    return 0;
  }

  std::int16_t findNext(T& record, Compare<T> compare) {
    // The search begins at the cursor, so matches already passed are not found again. A failed
    // search leaves both record and cursor alone, while a match puts the cursor just behind it.
    const std::size_t found = match(record, compare, cursor);
    if (found == items.size()) {
      return 1;
    }
    record = items[found];
    cursor = found + 1;
    return 0;
  }

  std::int16_t update(const T& record, Compare<T> compare) {
    const std::size_t found = match(record, compare, 0);
    if (found == items.size()) {
      return 1;
    }
    // The element is replaced where it stands, even if its order key changes. A matcher looser
    // than the order can therefore leave the content unsorted, and insert must then still follow
    // the scan.
    items[found] = record;
    return 0;
  }

  std::int16_t remove(const T& key, Compare<T> compare) {
    const std::size_t found = match(key, compare, 0);
    if (found == items.size()) {
      return 1;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(found));
    // Removing something before the cursor shifts the rest down by one, so the index follows. When
    // the cursor is on the removed element the index stays and now means the element after it.
    if (cursor > found) {
      --cursor;
    }
    return 0;
  }

  std::int16_t next(T& record) {
    if (cursor >= items.size()) {
      return 1;
    }
    record = items[cursor++];
    return 0;
  }

  std::vector<T> items;
  // Index of the element that next hands out, from 0 up to items.size(), which means the walk is
  // over.
  std::size_t cursor = 0;
};

// One element type with its list's order and the matching functions used on
// it. `make` builds an element whose order key grows with `slot`.
template <typename T>
struct Subject {
  T (*make)(Random& random, int slot);
  Compare<T> order;
  // Must not be empty for runDifferential, which draws an index from 0 to size - 1. These go to
  // find, findNext, update and remove, while insert takes `order`.
  std::vector<Compare<T>> matchers;
  std::string (*describe)(const T& element);
};

template <typename T>
std::vector<std::string> describeAll(const OrderedList<T>& list, const Subject<T>& subject) {
  // Walks a copy, which starts at its first element, so looking at the content leaves the cursor
  // of the tested list where it was.
  OrderedList<T> walk(list);
  std::vector<std::string> texts;
  T element{};
  while (walk.next(element) == 0) {
    texts.push_back(subject.describe(element));
  }
  return texts;
}

template <typename T>
std::vector<std::string> describeAll(const ReferenceList<T>& list, const Subject<T>& subject) {
  std::vector<std::string> texts;
  for (const T& element : list.items) {
    texts.push_back(subject.describe(element));
  }
  return texts;
}

// The failure trace prints the number of the step, counted from insert as 0 to copyOver as 9.
enum class Step { insert, find, findNext, update, remove, reset, next, clear, copy, copyOver };

// Draws a number from 1 to the sum of the weights, 88, and subtracts weights until it is used up.
// A draw of 35 leaves 5 after insert and -3 after find, so find owns 31 to 38. The draw cannot
// exceed the sum, so the loop finds a step before the last return.
Step pickStep(Random& random) {
  struct Weighted {
    Step step;
    int weight;
  };
  static constexpr Weighted kSteps[] = {{Step::insert, 30}, {Step::find, 8},   {Step::findNext, 10},
                                        {Step::update, 6},  {Step::remove, 8}, {Step::reset, 6},
                                        {Step::next, 15},   {Step::clear, 1},  {Step::copy, 2},
                                        {Step::copyOver, 2}};
  int total = 0;
  for (const Weighted& w : kSteps) {
    total += w.weight;
  }
  int chosen = pick(random, 1, total);
  for (const Weighted& w : kSteps) {
    chosen -= w.weight;
    if (chosen <= 0) {
      return w.step;
    }
  }
  return Step::insert;
}

// Even seeds mostly offer elements in order (as a league file does), odd
// seeds anywhere in the range seen so far.
template <typename T>
void runDifferential(const Subject<T>& subject, unsigned seed) {
  constexpr int kSteps = 3000;
  Random random(seed);
  const bool inOrder = seed % 2 == 0;
  OrderedList<T> list;
  ReferenceList<T> reference;
  int clock = 0;
  // Stops at the first failure, since list and reference may differ from then on and further
  // reports would only repeat it. HasFailure covers the whole running test, so the seeds that
  // follow do no steps either.
  for (int step = 0; step < kSteps && !testing::Test::HasFailure(); ++step) {
    // The range of slots grows by 0 or 1 a step. On even seeds nine steps in ten use its upper
    // end, and the tenth draws from anywhere up to it.
    clock += pick(random, 0, 1);
    const int slot = inOrder && pick(random, 0, 9) != 0 ? clock : pick(random, 0, clock);
    const T element = subject.make(random, slot);
    // Matcher and step are drawn anew each time, so one list meets strict and loose matchers
    // mixed.
    const Compare<T> match = subject.matchers[static_cast<std::size_t>(
        pick(random, 0, static_cast<int>(subject.matchers.size()) - 1))];
    const Step chosen = pickStep(random);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << " step " << step << " operation " << static_cast<int>(chosen)
                 << " element " << subject.describe(element));
    // Both records start as the same element. They serve as search keys, and after a failed call
    // the comparison below also shows that the list left its record untouched.
    T mine = element;
    T theirs = element;
    switch (chosen) {
      case Step::insert:
        EXPECT_EQ(list.insert(element, subject.order), reference.insert(element, subject.order));
        break;
      case Step::find:
        EXPECT_EQ(list.find(mine, match), reference.find(theirs, match));
        break;
      case Step::findNext:
        EXPECT_EQ(list.findNext(mine, match), reference.findNext(theirs, match));
        break;
      case Step::update:
        EXPECT_EQ(list.update(element, match), reference.update(element, match));
        break;
      case Step::remove:
        EXPECT_EQ(list.remove(element, match), reference.remove(element, match));
        break;
      case Step::reset:
        list.reset();
        reference.cursor = 0;
        break;
      case Step::next:
        EXPECT_EQ(list.next(mine), reference.next(theirs));
        break;
      case Step::clear:
        list.clear();
        reference.items.clear();
        reference.cursor = 0;
        break;
      case Step::copy:
        // A copy starts its walk at the first element, and assigning it brings that cursor along,
        // so the reference goes back to 0.
        list = OrderedList<T>(list);
        reference.cursor = 0;
        break;
      // The target holds a different, single element before the assignment, so leftovers of its
      // old content would show in the comparison.
      case Step::copyOver: {
        OrderedList<T> copy(list);
        list.clear();
        list.insert(element, subject.order);
        list = copy;
        reference.cursor = 0;
        break;
      }
    }
    EXPECT_EQ(subject.describe(mine), subject.describe(theirs));
    EXPECT_EQ(describeAll(list, subject), describeAll(reference, subject));
  }
}

template <typename T>
void runSeeds(const Subject<T>& subject) {
  // Fixed seeds make a failure repeatable. Odd and even ones alternate, which gives six runs of
  // each kind.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    runDifferential(subject, seed);
  }
}

// A batch against inserting its elements one by one: a list built by a few
// inserts, a walk begun on it, then a batch over a narrow range of slots (long
// runs of tied elements, many repeats, some out of order).
template <typename T>
void runBatches(const Subject<T>& subject, unsigned seed) {
  Random random(seed);
  for (int round = 0; round < 40 && !testing::Test::HasFailure(); ++round) {
    OrderedList<T> list;
    ReferenceList<T> reference;
    // The number of elements offered, not the final size: repeats are refused by orders that
    // return zero for them.
    const int stored = pick(random, 0, 30);
    for (int i = 0; i < stored; ++i) {
      const T element = subject.make(random, pick(random, 0, 40));
      list.insert(element, subject.order);
      reference.insert(element, subject.order);
    }
    T mine{};
    T theirs{};
    for (int steps = pick(random, 0, stored); steps > 0; --steps) {
      list.next(mine);
      reference.next(theirs);
    }
    std::vector<T> batch;
    // At most 13 neighbouring slots serve up to 200 elements, which is what makes ties and repeats
    // common.
    const int low = pick(random, 0, 40);
    const int high = low + pick(random, 0, 12);
    for (int i = pick(random, 0, 200); i > 0; --i) {
      batch.push_back(subject.make(random, pick(random, low, high)));
    }
    std::size_t refused = 0;
    for (const T& element : batch) {
      // insert returns 1 for a refused element and 0 for a stored one, so the sum is the count
      // that insertAll must return.
      refused += static_cast<std::size_t>(reference.insert(element, subject.order));
    }
    SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
    EXPECT_EQ(list.insertAll(batch, subject.order), refused);
    EXPECT_EQ(describeAll(list, subject), describeAll(reference, subject));
    EXPECT_EQ(list.next(mine), reference.next(theirs));
    EXPECT_EQ(subject.describe(mine), subject.describe(theirs));
  }
}

template <typename T>
void runBatchSeeds(const Subject<T>& subject) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    runBatches(subject, seed);
  }
}

// Team numbers.

std::int16_t sameParity(const std::int16_t& key, const std::int16_t& stored) {
  // Holds for negative differences too: key -1 and stored 2 give -3 % 2 = -1, which is not 0, so
  // they do not match.
  return (key - stored) % 2 == 0 ? 0 : 1;
}

// Orders by tens; numbers of one ten tie.
std::int16_t byTens(const std::int16_t& a, const std::int16_t& b) {
  // Division rounds toward zero, so -3 to 9 form one group. 21 and 25 give 1 whichever comes
  // first, which puts the newcomer behind, while two equal numbers give 0.
  if (a / 10 != b / 10) {
    return a / 10 < b / 10 ? -1 : 1;
  }
  return a == b ? 0 : 1;
}

std::int16_t makeNumber(Random& random, int slot) {
  // Stepping back by up to 3 makes repeats and small disorder even on in-order seeds. Slot 0 can
  // give -3, so negative numbers occur as well.
  return static_cast<std::int16_t>(slot - pick(random, 0, 3));
}

std::string describeNumber(const std::int16_t& number) { return std::to_string(number); }

TEST(OrderedListDifferentialTest, TeamNumbers) {
  // sameParity is looser than the order, so an update through it can overwrite a number far from
  // where the new one belongs. Later inserts then meet an unsorted list.
  runSeeds(Subject<std::int16_t>{
      makeNumber, compareTeamNumbers, {compareTeamNumbers, sameParity}, describeNumber});
}

TEST(OrderedListDifferentialTest, NumbersWithTiedRuns) {
  runSeeds(Subject<std::int16_t>{
      makeNumber, byTens, {compareTeamNumbers, byTens, sameParity}, describeNumber});
}

TEST(OrderedListDifferentialTest, BatchesOfNumbers) {
  for (const Compare<std::int16_t> order : {compareTeamNumbers, byTens}) {
    runBatchSeeds(Subject<std::int16_t>{makeNumber, order, {order}, describeNumber});
  }
}

// Teams.

std::int16_t sameName(const Team& key, const Team& stored) {
  return key.name == stored.name ? 0 : 1;
}

// Descending percentage, then descending point difference, else after.
std::int16_t standingsLike(const Team& candidate, const Team& stored) {
  if (candidate.percentage != stored.percentage) {
    // A higher percentage goes first: a candidate at 0.8 against a stored 0.5 gives -1.
    return stored.percentage > candidate.percentage ? 1 : -1;
  }
  const auto candidateDifference =
      static_cast<std::int16_t>(candidate.pointsFor - candidate.pointsAgainst);
  const auto storedDifference = static_cast<std::int16_t>(stored.pointsFor - stored.pointsAgainst);
  if (candidateDifference != storedDifference) {
    // The result is cut to 16 bits and can change sign. A candidate difference of -20000 against a
    // stored 20000 gives 40000, which wraps to -25536, so the candidate is placed in front.
    return static_cast<std::int16_t>(storedDifference - candidateDifference);
  }
  // Ties never give zero, so insert refuses nothing under this order and identical teams are
  // stored side by side.
  return 1;
}

Team makeTeam(Random& random, int slot) {
  static const char* const kNames[] = {"Hawks", "Lions", ""};
  // Two neighbouring slots share a base number and up to 2 is taken off, so slot 7 gives 3, 2 or
  // 1. Numbers repeat often and can fall to -2.
  Team team(static_cast<std::int16_t>(slot / 2 - pick(random, 0, 2)), kNames[pick(random, 0, 2)],
            "", "", "");
  for (int games = pick(random, 0, 3); games > 0; --games) {
    addResult(team, static_cast<std::int16_t>(pick(random, 0, 2)),
              static_cast<std::int16_t>(pick(random, 0, 2)));
  }
  if (pick(random, 0, 19) == 0) {
    // About one team in twenty gets totals so far apart that the 16-bit difference in
    // standingsLike can wrap. The list has to follow the comparison's answers even where they are
    // not a consistent order.
    team.pointsFor = static_cast<std::int16_t>(pick(random, 0, 1) == 0 ? 20000 : -20000);
  }
  return team;
}

// Ascending percentage with the slot, so that in-order seeds append.
Team makeStandingsTeam(Random& random, int slot) {
  Team team = makeTeam(random, slot);
  // The percentage falls from 1.0 at slot 0 to 0.025 at slot 39 and starts again at slot 40. Since
  // standingsLike puts higher percentages first, rising slots append within each stretch of 40.
  team.percentage = 1.0F - static_cast<float>(slot % 40) / 40.0F;
  return team;
}

// Elements are compared as these texts, so a field left out here would go unchecked.
std::string describeTeam(const Team& team) {
  std::ostringstream text;
  text << team.number << ' ' << team.name << '|' << team.coach << '|' << team.phone << '|'
       << team.comment << '|' << team.won << '-' << team.lost << '-' << team.tied << ' '
       << team.pointsFor << ':' << team.pointsAgainst << ' ' << team.percentage;
  return text.str();
}

TEST(OrderedListDifferentialTest, Teams) {
  runSeeds(Subject<Team>{makeTeam, compareTeams, {compareTeams, sameName}, describeTeam});
}

TEST(OrderedListDifferentialTest, BatchesOfTeams) {
  runBatchSeeds(Subject<Team>{makeTeam, compareTeams, {compareTeams}, describeTeam});
  runBatchSeeds(Subject<Team>{makeStandingsTeam, standingsLike, {standingsLike}, describeTeam});
}

TEST(OrderedListDifferentialTest, StandingsOrderNeverReturningZero) {
  // standingsLike as a matcher never returns zero, so searches through it must fail alike on both
  // sides. Updates through the other two can leave teams out of standings order.
  runSeeds(Subject<Team>{
      makeStandingsTeam, standingsLike, {compareTeams, sameName, standingsLike}, describeTeam});
}

// Games.

Game makeGame(Random& random, int slot) {
  struct Clock {
    std::int16_t hour;
    std::int16_t minute;
    DayHalf half;
  };
  // Listed from midnight to evening, with 12 am first and 12 pm before 1 pm, so that slot % 6
  // rises with the time of day.
  static constexpr Clock kTimes[] = {{12, 0, DayHalf::am}, {1, 0, DayHalf::am},
                                     {7, 30, DayHalf::am}, {12, 0, DayHalf::pm},
                                     {1, 0, DayHalf::pm},  {7, 0, DayHalf::pm}};
  const int day = slot / 6;
  Date date;
  // Of twenty draws, two give a week date, seventeen a calendar date, and one leaves the date as
  // it was constructed.
  const int kind = pick(random, 0, 19);
  if (kind < 2) {
    date.kind = DateKind::week;
    date.week = static_cast<std::int16_t>(day);
  } else if (kind < 19) {
    // Four months of five days make a year, so dates rise with the slot. Day 47 gives month 1 + 9
    // % 4 = 2, day 1 + 2 = 3 and year 90 + 2 = 92.
    setCalendar(date, static_cast<std::int16_t>(1 + day / 5 % 4),
                static_cast<std::int16_t>(1 + day % 5), static_cast<std::int16_t>(90 + day / 20));
  }
  const Clock& clock = kTimes[slot % 6];
  Time time;
  setTime(time, clock.hour, clock.minute, clock.half);
  // Hours off the clock and unset halves, which the game order ties oddly,
  // and week or calendar fields that the date's kind does not use.
  if (pick(random, 0, 9) == 0) {
    time.hour = static_cast<std::int16_t>(pick(random, -13, 25));
  }
  if (pick(random, 0, 9) == 0) {
    time.half = static_cast<DayHalf>(pick(random, 0, 2));
  }
  // Applied whatever the kind is, so on a week date this also moves the week itself by up to 2,
  // and the next line can move the month of a calendar date.
  date.week = static_cast<std::int16_t>(date.week + pick(random, 0, 2));
  date.month = static_cast<std::int16_t>(date.month + pick(random, 0, 1));
  static const char* const kPlaces[] = {"", "Park"};
  Game game(date, time, static_cast<std::int16_t>(pick(random, 1, 3)),
            static_cast<std::int16_t>(pick(random, 1, 3)), kPlaces[pick(random, 0, 1)], "");
  if (pick(random, 0, 1) == 0) {
    setScore(game, static_cast<std::int16_t>(pick(random, 0, 30)),
             static_cast<std::int16_t>(pick(random, 0, 30)));
  }
  return game;
}

std::string describeGame(const Game& game) {
  std::ostringstream text;
  writeDate(text, game.date);
  text << ' ';
  writeTime(text, game.time);
  text << ' ' << game.home << " v " << game.visitor << ' ' << game.homeScore << ':'
       << game.visitorScore << ' ' << game.played << ' ' << game.location << '|' << game.comment;
  return text.str();
}

TEST(OrderedListDifferentialTest, Games) {
  runSeeds(
      Subject<Game>{makeGame, compareGames, {compareGames, sameDate, teamPlays}, describeGame});
}

// Calendar games on the clock's hours only: one order family, so that whole batches are sorted
// and merged (games of mixed families go in one by one).
Game makeCalendarGame(Random& random, int slot) {
  Game game = makeGame(random, slot);
  const int day = slot / 6;
  // Replaces whatever date makeGame drew, including week dates and shifted months.
  setCalendar(game.date, static_cast<std::int16_t>(1 + day / 5 % 4),
              static_cast<std::int16_t>(1 + day % 5), static_cast<std::int16_t>(90 + day / 20));
  // The hour stays within 1 to 12 and overrides one set off the clock. Slot 11 gives 12, or 1 when
  // the extra step wraps round.
  game.time.hour = static_cast<std::int16_t>(1 + (slot + pick(random, 0, 1)) % 12);
  return game;
}

TEST(OrderedListDifferentialTest, BatchesOfGames) {
  runBatchSeeds(Subject<Game>{makeGame, compareGames, {compareGames}, describeGame});
  runBatchSeeds(Subject<Game>{makeCalendarGame, compareGames, {compareGames}, describeGame});
}

// Divisions.

std::int16_t sameConference(const Division& key, const Division& stored) {
  // The names are compared exactly, so "East" and "east" do not match here.
  return key.conferenceName == stored.conferenceName ? 0 : 1;
}

Division makeDivision(Random& random, int slot) {
  static const char* const kConferences[] = {"", "Atlantic", "East", "West", "east"};
  static const char* const kDivisions[] = {"Central", "North", "South"};
  // The 15 pairs of names repeat from slot 15 on. Slot 22 gives index 7, which is conference 7 / 3
  // = 2, "East", and division 7 % 3 = 1, "North".
  const int index = slot % 15;
  Division division(kConferences[index / 3], kDivisions[index % 3]);
  for (int count = pick(random, 0, 3); count > 0; --count) {
    addTeamNumber(division, static_cast<std::int16_t>(pick(random, 1, 5)));
  }
  return division;
}

std::string describeDivision(const Division& division) {
  // Reading the team numbers moves a cursor inside the division, so a copy is walked and the
  // constant argument stays as it is.
  Division walk = division;
  std::ostringstream text;
  text << division.conferenceName << '|' << division.divisionName << '|';
  resetTeamNumbers(walk);
  std::int16_t number = 0;
  while (nextTeamNumber(walk, number) == 0) {
    text << ' ' << number;
  }
  return text.str();
}

TEST(OrderedListDifferentialTest, Divisions) {
  runSeeds(Subject<Division>{
      makeDivision, compareDivisions, {compareDivisions, sameConference}, describeDivision});
}

}  // namespace
