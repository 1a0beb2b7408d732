/*
 * Checks the clash rules at three levels: clashBetween on two games, firstClash on one game
 * against a list, and findClashes over a whole sequence. The first tests pin the pairwise rule
 * with answers written by hand. The random test then takes firstClash as the reference for
 * findClashes, so it relies on those answers being right. The last test feeds crowded days to
 * findClashes and counts the pairs, which must grow with the games and not with their square.
 */
#include "model/clash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/testdates.h"

namespace {

Time clock(std::int16_t hour, DayHalf half = DayHalf::am) {
  Time time;
  setTime(time, hour, 0, half);
  return time;
}

// The default field is the one kHeld uses, so a game made without a location takes its slot as
// soon as date and time match. Cases meant to show the team rule alone must change the time or the
// field.
Game game(const Date& date, const Time& time, std::int16_t home, std::int16_t visitor,
          std::string location = "North Fld") {
  return Game(date, time, home, visitor, std::move(location), "");
}

const Date kMay3 = calendar(5, 3);
// Built from kMay3 when the program starts, so it has to stay below it: globals of one source file
// are initialized in the order they are written.
const Game kHeld = game(kMay3, clock(9), 1, 2);

TEST(ClashTest, RulesAsATable) {
  const struct {
    const char* what;
    Game other;
    ClashKind kind;
  } rows[] = {
      {"same slot, other teams", game(kMay3, clock(9), 3, 4), ClashKind::slotTaken},
      {"same slot and a team of it", game(kMay3, clock(9), 2, 5), ClashKind::slotTaken},
      {"same slot, case and blanks apart", game(kMay3, clock(9), 3, 4, " north FLD "),
       ClashKind::slotTaken},
      {"same date and time, another field", game(kMay3, clock(9), 3, 4, "South Fld"),
       ClashKind::none},
      {"same time without a location", game(kMay3, clock(9), 3, 4, ""), ClashKind::none},
      {"same time at a location of blanks", game(kMay3, clock(9), 3, 4, "  "), ClashKind::none},
      {"same field an hour later", game(kMay3, clock(10), 3, 4), ClashKind::none},
      {"same field in the evening", game(kMay3, clock(9, DayHalf::pm), 3, 4), ClashKind::none},
      {"the home team again that day", game(kMay3, clock(2, DayHalf::pm), 1, 3, "South Fld"),
       ClashKind::teamPlays},
      {"the home team visiting that day", game(kMay3, clock(11), 5, 1, ""), ClashKind::teamPlays},
      {"the visiting team at home that day", game(kMay3, clock(11), 2, 6), ClashKind::teamPlays},
      {"the teams swapped that day", game(kMay3, clock(4, DayHalf::pm), 2, 1),
       ClashKind::teamPlays},
      {"same slot and teams a week apart", game(calendar(5, 10), clock(9), 1, 2), ClashKind::none},
      {"same slot a day apart", game(calendar(5, 4), clock(9), 3, 4), ClashKind::none},
      {"the game itself (Modify onto its own slot)", game(kMay3, clock(9), 1, 2, "Park"),
       ClashKind::none},
      {"same slot in a week date", game(week(3), clock(9), 3, 4), ClashKind::none},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Asked both ways round, because the kind must not depend on which game is stored and which is
    // new.
    EXPECT_EQ(clashBetween(kHeld, row.other), row.kind);
    EXPECT_EQ(clashBetween(row.other, kHeld), row.kind);
  }
}

TEST(ClashTest, WeekDatesAndDatesOfNoKind) {
  EXPECT_EQ(clashBetween(game(week(3), clock(9), 1, 2), game(week(3), clock(9), 3, 4)),
            ClashKind::slotTaken);
  EXPECT_EQ(clashBetween(game(week(3), clock(9), 1, 2), game(week(3), clock(7), 2, 4)),
            ClashKind::teamPlays);
  EXPECT_EQ(clashBetween(game(week(3), clock(9), 1, 2), game(week(4), clock(9), 1, 2)),
            ClashKind::none);
  // A date of no kind has day key 0, which sameDay rejects even against itself. Sharing team 1,
  // the hour and the field therefore counts for nothing.
  const Game undated = game(Date{}, clock(9), 1, 2);
  EXPECT_EQ(clashBetween(undated, game(Date{}, clock(9), 1, 3)), ClashKind::none);
  EXPECT_FALSE(sameDay(Date{}, Date{}));
}

// The key is the comparison: two locations are one place exactly when their keys are equal and
// not empty; a choice looked up by oneLocation also finds the same text of no place.
TEST(ClashTest, LocationsCompareAsTheirKeys) {
  // Only A to Z are lowered, so the ü passes through as it is and the two Müllers match because
  // they differ in the M alone. Blanks are trimmed at the ends only; the tab between a and b is
  // part of the name.
  const std::string locations[] = {"",          "  ",    "\t",     "North Fld", " north FLD ",
                                   "NORTH FLD", "North", "Müller", "müller",    "a\tb",
                                   "A\tB"};
  EXPECT_EQ(locationKey(" North\tFld\t"), "north\tfld");
  EXPECT_EQ(locationKey(" \t "), "");
  for (const std::string& a : locations) {
    for (const std::string& b : locations) {
      SCOPED_TRACE("'" + a + "' and '" + b + "'");
      const bool keysMatch = !locationKey(a).empty() && locationKey(a) == locationKey(b);
      EXPECT_EQ(sameLocation(a, b), keysMatch);
      // Two empty strings are one location here by equal text, while an empty string and two
      // blanks are not, though both have the empty key.
      EXPECT_EQ(oneLocation(a, b), keysMatch || a == b);
    }
  }
}

TEST(ClashTest, FirstClashPrefersTheSlotAndSkipsTheGameMoved) {
  const std::vector<Game> day = {kHeld, game(kMay3, clock(11), 3, 4), game(kMay3, clock(1), 5, 6)};
  // Team 3 plays at 11; the 9:00 slot is taken after it in the list, and wins.
  const Clash slot = firstClash(game(kMay3, clock(9), 3, 7), day);
  EXPECT_EQ(slot.kind, ClashKind::slotTaken);
  EXPECT_EQ(slot.other, &day[0]);
  // Team 4 plays in day[1] and team 6 in day[2]. The order of the list decides, not home before
  // visitor, so day[1] is named although 6 is the home team.
  const Clash team = firstClash(game(kMay3, clock(2, DayHalf::pm), 6, 4), day);
  EXPECT_EQ(team.kind, ClashKind::teamPlays);
  EXPECT_EQ(team.other, &day[1]);
  // Game 1-2 moved from 9:00 to 1:00pm on the same day meets only its own stored form.
  const Game moved = game(kMay3, clock(1, DayHalf::pm), 1, 2, "South Fld");
  EXPECT_EQ(firstClash(moved, day, &kHeld).kind, ClashKind::none);
  EXPECT_EQ(firstClash(moved, day).kind, ClashKind::teamPlays);
  // Left where it is, it is the same game as its stored form.
  EXPECT_EQ(firstClash(kHeld, day).kind, ClashKind::none);
  // The hour matches kHeld, but without a location no slot is taken, and teams 7 and 8 play
  // nowhere else.
  EXPECT_EQ(firstClash(game(kMay3, clock(9), 7, 8, ""), day).kind, ClashKind::none);
}

// The pass over a whole sequence finds what the rule finds: a game clashes with one before it
// exactly when findClashes pairs it with one, its slot's first holder and its teams' first games
// of the day being the ones firstClash meets first; in the order the games come (any order of
// days) and in day order.
TEST(ClashTest, FindClashesAgreesWithTheRuleOnRandomLeagues) {
  // A fixed seed lets a failing league be met again. The ranges are kept small (seven days, three
  // hours, six teams, two real places) so that clashes are frequent; a team may even be drawn
  // against itself, which findClashes must enter once only.
  std::mt19937 random(20260503);
  const std::vector<std::string> locations = {"", "North Fld", "north fld ", "South", " "};
  for (int league = 0; league < 400; ++league) {
    std::vector<Game> games;
    const int count = 1 + static_cast<int>(random() % 40);
    while (static_cast<int>(games.size()) < count) {
      const auto pick = [&random](int n) { return static_cast<std::int16_t>(random() % n); };
      Game next = game(
          pick(4) == 0 ? week(static_cast<std::int16_t>(1 + pick(3)))
                       : calendar(5, static_cast<std::int16_t>(1 + pick(4))),
          clock(static_cast<std::int16_t>(1 + pick(3))), static_cast<std::int16_t>(1 + pick(6)),
          static_cast<std::int16_t>(1 + pick(6)), locations[static_cast<std::size_t>(pick(5))]);
      // The agreement needs a list without repeats. With A, B, A in one slot, findClashes compares
      // the last A with the slot's first holder, the same game, and pairs nothing, where
      // firstClash would go on to B. There are 756 combinations of day, hour and teams for at most
      // 40 games, so the drawing ends.
      bool repeated = false;
      for (const Game& earlier : games) repeated = repeated || sameScheduledGame(earlier, next);
      if (!repeated) games.push_back(next);
    }
    // Every second league is put in day order, the others stay as drawn. The calendar dates share
    // one month, so the day number is enough to order them.
    if (league % 2 == 1) {
      std::stable_sort(games.begin(), games.end(), [](const Game& a, const Game& b) {
        return std::make_pair(a.date.kind,
                              a.date.kind == DateKind::week ? a.date.week : a.date.day) <
               std::make_pair(b.date.kind,
                              b.date.kind == DateKind::week ? b.date.week : b.date.day);
      });
    }
    // Pointers are taken only once `games` is complete, since growing the vector could move its
    // elements.
    std::vector<const Game*> places;
    for (const Game& each : games) places.push_back(&each);
    const std::vector<ClashPair> pairs = findClashes(places);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_LT(pairs[i].earlier, pairs[i].later);
      EXPECT_NE(clashBetween(games[pairs[i].earlier], games[pairs[i].later]), ClashKind::none);
      if (i > 0) {
        EXPECT_LE(pairs[i - 1].later, pairs[i].later);
      }
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
      SCOPED_TRACE("league " + std::to_string(league) + " game " + std::to_string(i));
      const std::vector<Game> earlier(games.begin(), games.begin() + static_cast<long>(i));
      const Clash rule = firstClash(games[i], earlier);
      std::vector<ClashPair> found;
      for (const ClashPair& pair : pairs) {
        if (pair.later == i) found.push_back(pair);
      }
      if (rule.kind == ClashKind::none) {
        EXPECT_TRUE(found.empty());
        continue;
      }
      ASSERT_FALSE(found.empty());
      // One pair at most for the slot, one for the home team and one for the visiting team.
      EXPECT_LE(found.size(), 3U);
      // `rule.other` points into the copy `earlier`, which starts at game 0 too, so the offset is
      // also the place in `games`.
      const auto ruleId = static_cast<std::size_t>(rule.other - earlier.data());
      EXPECT_EQ(found[0].kind, rule.kind);
      if (rule.kind == ClashKind::slotTaken) {
        EXPECT_EQ(found[0].earlier, ruleId);
      } else {
        // Each of the two teams may have its own first game of the day, while firstClash stops at
        // whichever comes first in the list. If those are games 2 and 5, the rule names 2, so the
        // smallest place is compared.
        std::size_t first = found[0].earlier;
        for (const ClashPair& pair : found) {
          EXPECT_EQ(pair.kind, ClashKind::teamPlays);
          first = std::min(first, pair.earlier);
        }
        EXPECT_EQ(first, ruleId);
      }
    }
  }
}

TEST(ClashTest, FindClashesOfOneSlotAndOneTeamStaysLinear) {
  // A hand-made file of many games in one slot: each is named with the first, once.
  std::vector<Game> games;
  // Games 1-2, 3-4 up to 1999-2000: no team is shared, so the slot is the only clash. Pairing each
  // game with the first gives 999 pairs; every game with every other would give 499,500.
  for (std::int16_t team = 1; team <= 2000; team += 2) {
    games.push_back(game(kMay3, clock(9), team, static_cast<std::int16_t>(team + 1)));
  }
  std::vector<const Game*> places;
  for (const Game& each : games) places.push_back(&each);
  const std::vector<ClashPair> pairs = findClashes(places);
  ASSERT_EQ(pairs.size(), games.size() - 1);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].kind, ClashKind::slotTaken);
    EXPECT_EQ(pairs[i].earlier, 0U);
    EXPECT_EQ(pairs[i].later, i + 1);
  }
  // One team in every game of a day, without a field.
  games.clear();
  places.clear();
  for (std::int16_t visitor = 2; visitor <= 1000; ++visitor) {
    Game next = game(kMay3, clock(static_cast<std::int16_t>(1 + visitor % 12)), 1, visitor, "");
    // Visitor 14 plays at 3:14. Times come round again every 60 visitors, but the visitors differ,
    // so no two are the same game, and with no location no slot is taken. Only team 1 links them.
    next.time.minute = static_cast<std::int16_t>(visitor % 60);
    games.push_back(next);
  }
  for (const Game& each : games) places.push_back(&each);
  const std::vector<ClashPair> team = findClashes(places);
  ASSERT_EQ(team.size(), games.size() - 1);
  for (const ClashPair& pair : team) {
    EXPECT_EQ(pair.kind, ClashKind::teamPlays);
    EXPECT_EQ(pair.earlier, 0U);
  }
}

}  // namespace
