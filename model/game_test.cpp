/*
 * Checks game records, their comparison and matching functions, and the ordered list that keeps
 * games by date and time. The small builders make dates, times and games, and `schedule` turns a
 * list into lines of text, so a whole list can be compared in one expectation. The fixture tests
 * set and clear scores inside a two-game list. The last tests feed the same operations to lists
 * that find places in different ways, or offer games again out of order, and require equal return
 * values and equal schedules.
 */
#include "model/game.h"

#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Takes month, day, year in that order: calendar(3, 5, 92) is the date the expected schedules show
// as 3/05/92.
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

Game game(const Date& date, const Time& time, std::int16_t home, std::int16_t visitor) {
  return Game(date, time, home, visitor);
}

// The two dates and two times are chosen to cross: March 5 at 7:00 comes before March 10 at 6:00,
// which holds only if the date decides before the time.
const Date kMarch5 = calendar(3, 5, 92);
const Date kMarch10 = calendar(3, 10, 92);
const Time kSix = clock(6, 0, DayHalf::pm);
const Time kSeven = clock(7, 0, DayHalf::pm);

// Date, time and teams of each game of the list, in list order.
std::vector<std::string> schedule(const OrderedList<Game>& games) {
  // `next` advances a position held by the list itself, so the walk runs on a copy and the
  // caller's list can stay const. The expected schedules hold only if the copy's walk starts at
  // the first game.
  OrderedList<Game> walk(games);
  std::vector<std::string> lines;
  Game stored;
  while (walk.next(stored) == 0) {
    std::ostringstream line;
    writeDate(line, stored.date);
    line << ' ';
    writeTime(line, stored.time);
    // Scores, location and comment are left out, so two lists that differ only in those give equal
    // schedules. A test that cares about them must read the stored games itself.
    line << ' ' << stored.home << " v " << stored.visitor;
    lines.push_back(line.str());
  }
  return lines;
}

TEST(GameTest, NewAndScheduledGames) {
  const Game fresh;
  EXPECT_EQ(fresh.date.kind, DateKind::none);
  EXPECT_EQ(fresh.time.half, DayHalf::none);
  EXPECT_EQ(fresh.home + fresh.visitor + fresh.homeScore + fresh.visitorScore + fresh.played, 0);
  EXPECT_TRUE(fresh.location.empty() && fresh.comment.empty());

  // The game is scored before it is replaced, so that the zero scores and flag expected at the end
  // show that the assignment overwrote them.
  Game scheduled = game(kMarch5, kSeven, 1, 2);
  setScore(scheduled, 3, 4);
  scheduled = Game(kMarch10, kSix, 5, 6, "Park", "rain");
  EXPECT_TRUE(scheduled.date == kMarch10);
  EXPECT_TRUE(scheduled.time == kSix);
  EXPECT_EQ(scheduled.home, 5);
  EXPECT_EQ(scheduled.visitor, 6);
  EXPECT_EQ(scheduled.location, "Park");
  EXPECT_EQ(scheduled.comment, "rain");
  EXPECT_EQ(scheduled.homeScore + scheduled.visitorScore + scheduled.played, 0);
}

TEST(GameTest, SetAndClearScore) {
  Game played = game(kMarch5, kSeven, 1, 2);
  setScore(played, 21, 14);
  EXPECT_EQ(played.homeScore, 21);
  EXPECT_EQ(played.visitorScore, 14);
  EXPECT_EQ(played.played, 1);
  clearScore(played);
  EXPECT_EQ(played.homeScore, 0);
  EXPECT_EQ(played.visitorScore, 0);
  EXPECT_EQ(played.played, 0);
}

TEST(GameTest, ScoresAreZeroToNineHundredNinetyNine) {
  for (int score = -1100; score <= 1100; ++score) {
    SCOPED_TRACE(score);
    EXPECT_EQ(isScore(score), score >= 0 && score <= 999);
  }
  // The extremes guard against narrowing before the range check: the low 16 bits of the smallest
  // int are all zero, so a test made on a 16-bit copy would take it for the valid score 0.
  EXPECT_FALSE(isScore(std::numeric_limits<int>::min()));
  EXPECT_FALSE(isScore(std::numeric_limits<int>::max()));
}

TEST(GameTest, CompareGames) {
  struct Case {
    const char* name;
    Game a;
    Game b;
    std::int16_t expected;
  };
  // Differs from the plain game in location, comment, both scores and the played flag, and must
  // still compare as 0, since only date, time, home and visitor identify a game.
  Game scored = Game(kMarch10, kSeven, 1, 2, "elsewhere", "other");
  setScore(scored, 9, 9);
  // Different games at one date and time give 1 whichever comes first, as the "other teams" pair
  // shows, so the sign of the result cannot be reversed by exchanging the arguments. The first
  // argument stands for the game being placed.
  const Case cases[] = {
      {"same game", game(kMarch10, kSeven, 1, 2), game(kMarch10, kSeven, 1, 2), 0},
      {"same game, other texts and score", game(kMarch10, kSeven, 1, 2), scored, 0},
      {"teams exchanged", game(kMarch10, kSeven, 2, 1), game(kMarch10, kSeven, 1, 2), 1},
      {"other teams, either side", game(kMarch10, kSeven, 1, 2), game(kMarch10, kSeven, 3, 4), 1},
      {"other teams, reversed", game(kMarch10, kSeven, 3, 4), game(kMarch10, kSeven, 1, 2), 1},
      {"earlier date", game(kMarch5, kSeven, 1, 2), game(kMarch10, kSix, 1, 2), -1},
      {"later date", game(kMarch10, kSix, 1, 2), game(kMarch5, kSeven, 1, 2), 1},
      {"earlier time", game(kMarch10, kSix, 1, 2), game(kMarch10, kSeven, 1, 2), -1},
      {"later time", game(kMarch10, kSeven, 1, 2), game(kMarch10, kSix, 1, 2), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(compareGames(c.a, c.b), c.expected);
  }
}

TEST(GameListTest, KeptInDateAndTimeOrder) {
  OrderedList<Game> games;
  games.insert(game(kMarch10, kSeven, 1, 2), compareGames);
  games.insert(game(kMarch5, kSeven, 3, 4), compareGames);
  // Belongs between the two games already there, so this insert tests a place that is neither the
  // front nor the end.
  games.insert(game(kMarch10, kSix, 5, 6), compareGames);
  EXPECT_EQ(schedule(games),
            (std::vector<std::string>{" 3/05/92  7:00pm 3 v 4", " 3/10/92  6:00pm 5 v 6",
                                      " 3/10/92  7:00pm 1 v 2"}));
}

TEST(GameListTest, GamesAtOneDateAndTimeKeepTheirInsertionOrder) {
  OrderedList<Game> games;
  // The home teams arrive as 5, 1, 3, so a list that sorted tied games by team would not give the
  // expected order.
  games.insert(game(kMarch10, kSeven, 5, 6), compareGames);
  games.insert(game(kMarch10, kSeven, 1, 2), compareGames);
  games.insert(game(kMarch10, kSeven, 3, 4), compareGames);
  // Repeats the first game of the tied run, while a new tied game would go after the last. Looking
  // only at the neighbours of the insertion place would miss it.
  EXPECT_EQ(games.insert(game(kMarch10, kSeven, 5, 6), compareGames), 1);
  EXPECT_EQ(schedule(games),
            (std::vector<std::string>{" 3/10/92  7:00pm 5 v 6", " 3/10/92  7:00pm 1 v 2",
                                      " 3/10/92  7:00pm 3 v 4"}));
}

TEST(GameListTest, ARepeatedGameIsRefusedWhateverItsTextsAndScore) {
  OrderedList<Game> games;
  ASSERT_EQ(games.insert(game(kMarch10, kSeven, 1, 2), compareGames), 0);
  Game repeat = Game(kMarch10, kSeven, 1, 2, "Gym", "again");
  setScore(repeat, 1, 0);
  EXPECT_EQ(games.insert(repeat, compareGames), 1);
  EXPECT_EQ(games.insert(game(kMarch10, kSeven, 2, 1), compareGames), 0);
  EXPECT_EQ(schedule(games).size(), 2U);
}

// GoogleTest builds a new fixture object for each test, so `SetUp` fills an empty list and scores
// set in one test do not reach another.
class ScoreTest : public testing::Test {
 protected:
  void SetUp() override {
    games.insert(Game(kMarch5, kSeven, 1, 2, "North Field", "opening day"), compareGames);
    games.insert(Game(kMarch10, kSix, 2, 1, "South Field", ""), compareGames);
  }

  OrderedList<Game> games;
};

TEST_F(ScoreTest, SetGameScoreStoresTheScoresAndFillsTheRecord) {
  Game record = game(kMarch5, kSeven, 1, 2);
  ASSERT_EQ(setGameScore(games, record, 21, 14), 0);
  EXPECT_EQ(record.location, "North Field");
  EXPECT_EQ(record.comment, "opening day");
  EXPECT_EQ(record.played, 1);
  // A second bare key reads the game back from the list, which shows that the stored game changed
  // and not only the caller's record.
  Game stored = game(kMarch5, kSeven, 1, 2);
  ASSERT_EQ(games.find(stored, compareGames), 0);
  EXPECT_EQ(stored.homeScore, 21);
  EXPECT_EQ(stored.visitorScore, 14);
  EXPECT_EQ(stored.played, 1);
  EXPECT_EQ(stored.location, "North Field");
}

TEST_F(ScoreTest, ClearGameScoreKeepsTheGamesPlace) {
  Game record = game(kMarch10, kSix, 2, 1);
  ASSERT_EQ(setGameScore(games, record, 3, 3), 0);
  // The record is made a bare key again because `setGameScore` has filled in its location.
  // Otherwise the location check below would pass even if `clearGameScore` filled in nothing.
  record = game(kMarch10, kSix, 2, 1);
  ASSERT_EQ(clearGameScore(games, record), 0);
  EXPECT_EQ(record.location, "South Field");
  EXPECT_EQ(record.homeScore + record.visitorScore + record.played, 0);
  EXPECT_EQ(schedule(games),
            (std::vector<std::string>{" 3/05/92  7:00pm 1 v 2", " 3/10/92  6:00pm 2 v 1"}));
}

TEST_F(ScoreTest, AGameNotInTheListChangesNothing) {
  // Each key misses a stored game by one thing: the teams exchanged, the time, or the visitor.
  const Game missing[] = {game(kMarch5, kSeven, 2, 1), game(kMarch5, kSix, 1, 2),
                          game(kMarch10, kSix, 2, 3)};
  for (const Game& key : missing) {
    SCOPED_TRACE(testing::Message() << key.home << " v " << key.visitor);
    Game record = key;
    record.location = "kept";
    EXPECT_EQ(setGameScore(games, record, 1, 0), 1);
    EXPECT_EQ(clearGameScore(games, record), 1);
    EXPECT_EQ(record.location, "kept");
    EXPECT_EQ(record.played, 0);
  }
  // Starts the walk at the first game again, whatever position the calls above left, so that both
  // stored games are checked.
  games.reset();
  Game stored;
  while (games.next(stored) == 0) {
    EXPECT_EQ(stored.played, 0);
  }
}

TEST(GamePredicateTest, TeamPlaysMatchesHomeOrVisitor) {
  OrderedList<Game> games;
  games.insert(game(kMarch5, kSix, 4, 1), compareGames);
  games.insert(game(kMarch5, kSeven, 2, 3), compareGames);
  games.insert(game(kMarch10, kSix, 1, 4), compareGames);
  // Neither 44 nor 14 is team 4; together with 2 v 3 this game must be passed over.
  games.insert(game(kMarch10, kSeven, 44, 14), compareGames);
  Game key;
  key.home = 4;
  std::vector<std::int16_t> opponents;
  games.reset();
  Game found = key;
  while (games.findNext(found, teamPlays) == 0) {
    opponents.push_back(found.home == 4 ? found.visitor : found.home);
    // A match overwrites `found` with the stored game. After 1 v 4 its home is 1, so without this
    // line the next search would look for team 1 instead of team 4.
    found = key;
  }
  EXPECT_EQ(opponents, (std::vector<std::int16_t>{1, 1}));
}

TEST(GamePredicateTest, SameDateMatchesByTheKeysDate) {
  struct Case {
    Date key;
    Date stored;
    std::int16_t expected;
  };
  Date week;
  week.kind = DateKind::week;
  week.week = 3;
  Date otherWeek = week;
  otherWeek.week = 4;
  const Case cases[] = {
      {kMarch5, kMarch5, 0}, {kMarch5, kMarch10, 1}, {week, week, 0}, {week, otherWeek, 1}};
  for (const Case& c : cases) {
    std::ostringstream name;
    writeDate(name, c.key);
    writeDate(name, c.stored);
    SCOPED_TRACE(name.str());
    // Time and teams differ in each case, so a result of 0 can come only from the dates.
    EXPECT_EQ(sameDate(game(c.key, kSix, 1, 2), game(c.stored, kSeven, 3, 4)), c.expected);
  }
}

TEST(GameFamilyTest, WeekDatesAndOddHoursAreNotOrderedWithTheRest) {
  EXPECT_EQ(orderFamily(game(kMarch5, clock(12, 0, DayHalf::am), 1, 2)), 0);
  EXPECT_EQ(orderFamily(game(kMarch5, clock(1, 0, DayHalf::am), 1, 2)), 0);
  Date week;
  week.kind = DateKind::week;
  EXPECT_EQ(orderFamily(game(week, kSeven, 1, 2)), 1);
  // Hours 0 and 13 lie just outside the accepted 1 to 12, whose two ends are tested above. The
  // result is negative for them only if the clock keeps such hours as given.
  EXPECT_LT(orderFamily(game(kMarch5, clock(0, 30, DayHalf::am), 1, 2)), 0);
  EXPECT_LT(orderFamily(game(kMarch5, clock(13, 0, DayHalf::pm), 1, 2)), 0);
}

// Two comparisons that order as compareGames does but have no order key: a
// list that uses only the first is indexed in list order; one whose inserts
// alternate between them is in no known order and keeps the scan from the
// front.
std::int16_t compareGamesWithoutKey(const Game& a, const Game& b) { return compareGames(a, b); }
std::int16_t compareGamesOtherwise(const Game& a, const Game& b) { return compareGames(a, b); }

// Random inserts, removes, updates and copies of games with many ties and
// repeats, week dates in some rounds, now and then emptied: the keyed list, the list indexed in
// list order and the scanned list give the same results and the same lists.
TEST(GameListTest, EveryWayOfFindingThePlaceGivesTheSameList) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // The generator's sequence is fixed by its seed, but the distribution's mapping to numbers is
    // left to the standard library, so a failing seed may not fail alike on another platform.
    std::mt19937 random(seed);
    auto pick = [&random](int low, int high) {
      return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    const bool weeks = seed % 4 == 0;
    OrderedList<Game> keyed;
    OrderedList<Game> inListOrder;
    OrderedList<Game> scanned;
    // A failed ASSERT leaves the test at once. The extra condition matters for the EXPECTs after
    // this loop: once one fails, later seeds run no steps.
    for (int step = 0; step < 2000 && !testing::Test::HasFailure(); ++step) {
      Date date = calendar(3, pick(1, 6), 92);
      if (weeks) {
        date.kind = DateKind::week;
        date.week = pick(1, 6);
      }
      // Six dates, four times and sixteen pairings make only 384 possible games, so 2000 steps
      // bring many ties and repeats. Hour 12 counts as 0 in the order, so 12:30 pm comes before
      // 11:00 pm.
      Game offered =
          game(date, clock(pick(11, 12), pick(0, 1) * 30, DayHalf::pm), pick(1, 4), pick(1, 4));
      // Of ten values, six insert, two remove and one updates; the last clears the lists once in
      // twenty times, about ten times a seed, and otherwise copies two of them.
      const int operation = pick(0, 9);
      if (operation < 6) {
        const std::int16_t result = keyed.insert(offered, compareGames);
        ASSERT_EQ(inListOrder.insert(offered, compareGamesWithoutKey), result);
        ASSERT_EQ(
            scanned.insert(offered, step % 2 == 0 ? compareGamesWithoutKey : compareGamesOtherwise),
            result);
      } else if (operation < 8) {
        // `sameDate` can match several stored games, so equal results here also depend on the
        // lists holding their games in the same order.
        const OrderedList<Game>::Compare match = operation == 6 ? compareGames : sameDate;
        const std::int16_t result = keyed.remove(offered, match);
        ASSERT_EQ(inListOrder.remove(offered, match), result);
        ASSERT_EQ(scanned.remove(offered, match), result);
      } else if (operation == 8) {
        setScore(offered, pick(0, 9), pick(0, 9));
        // An update through teamPlays may move a game to another date, after
        // which the keyed list keeps the scan from the front until emptied.
        const OrderedList<Game>::Compare match = pick(0, 49) == 0 ? teamPlays : compareGames;
        const std::int16_t result = keyed.update(offered, match);
        ASSERT_EQ(inListOrder.update(offered, match), result);
        ASSERT_EQ(scanned.update(offered, match), result);
      } else if (pick(0, 19) == 0) {
        keyed.clear();
        inListOrder.clear();
        scanned.clear();
      } else {
        // `scanned` is not copied, so it remains a reference that copying cannot have disturbed.
        keyed = OrderedList<Game>(keyed);
        inListOrder = OrderedList<Game>(inListOrder);
      }
      if (step % 20 == 0) {
        ASSERT_EQ(schedule(keyed), schedule(scanned)) << "step " << step;
        ASSERT_EQ(schedule(inListOrder), schedule(scanned)) << "step " << step;
      }
    }
    // The last comparison inside the loop is at step 1980, so this one covers the steps up to
    // 1999.
    EXPECT_EQ(schedule(keyed), schedule(scanned));
    EXPECT_EQ(schedule(inListOrder), schedule(scanned));
  }
}

// A game offered again is refused also when it is the one that sends the list out of order, and
// after that, whether its run of tied games (not in the order of their teams) is short or so long
// that the list had changed its way of finding places before.
TEST(GameListTest, AGameOfferedAgainOutOfOrderIsRefused) {
  for (const int runLength : {2, 20, 300}) {
    SCOPED_TRACE(testing::Message() << "a run of " << runLength);
    OrderedList<Game> games;
    for (int i = 0; i < runLength; ++i) {
      // Home teams run downward, for a run of 2 as 2 then 1, so the tied games stand in the
      // reverse of their team order.
      ASSERT_EQ(games.insert(game(kMarch5, kSeven, static_cast<std::int16_t>(runLength - i), 1),
                             compareGames),
                0);
    }
    // With a later date at the end of the list, each March 5 game offered next belongs before the
    // last game. The first of them, team 1, is thus both a repeat and the first offer out of
    // order.
    ASSERT_EQ(games.insert(game(kMarch10, kSeven, 1, 2), compareGames), 0);
    for (int i = 0; i < runLength; ++i) {
      EXPECT_EQ(
          games.insert(game(kMarch5, kSeven, static_cast<std::int16_t>(i + 1), 1), compareGames),
          1);
    }
    // A new game that belongs at the very front is still accepted after the refusals. It and the
    // March 10 game are the two added to the run length in the size check.
    EXPECT_EQ(games.insert(game(kMarch5, kSix, 1, 2), compareGames), 0);
    EXPECT_EQ(games.insert(game(kMarch10, kSeven, 1, 2), compareGames), 1);
    EXPECT_EQ(schedule(games).size(), static_cast<std::size_t>(runLength + 2));
  }
}

// Thousands of games offered out of order with no walk between them, many
// tied and some offered twice, then a walk and more of the same: each insert
// is refused exactly as in the list indexed in list order, and both lists
// come out alike, in calendar dates and in week dates.
TEST(GameListTest, ALongFillOutOfOrderGivesTheSameList) {
  for (const bool weeks : {false, true}) {
    SCOPED_TRACE(weeks ? "week dates" : "calendar dates");
    std::mt19937 random(weeks ? 11 : 12);
    auto pick = [&random](int low, int high) {
      return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    OrderedList<Game> keyed;
    OrderedList<Game> inListOrder;
    for (int round = 0; round < 2; ++round) {
      for (int offer = 0; offer < 6000; ++offer) {
        Date date = calendar(pick(1, 3), pick(1, 5), pick(90, 92));
        if (weeks) {
          date.kind = DateKind::week;
          // Weeks below zero must sort before week 0; a key that packed the week as plain unsigned
          // bits would put -1 after 3. Seven weeks, four times and 144 pairings make 4032 games,
          // fewer than the 6000 offers of a round, so repeats are certain.
          date.week = pick(-3, 3);
        }
        const Game offered =
            game(date, clock(pick(6, 7), pick(0, 1) * 30, DayHalf::pm), pick(1, 12), pick(1, 12));
        ASSERT_EQ(keyed.insert(offered, compareGames),
                  inListOrder.insert(offered, compareGamesWithoutKey))
            << "round " << round << ", offer " << offer;
      }
      ASSERT_EQ(schedule(keyed), schedule(inListOrder)) << "round " << round;
    }
  }
}

}  // namespace
