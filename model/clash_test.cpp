#include "model/clash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

Date calendar(std::int16_t month, std::int16_t day) {
  Date date;
  setCalendar(date, month, day, 26);
  return date;
}

Date week(std::int16_t number) {
  Date date;
  date.kind = DateKind::week;
  date.week = number;
  return date;
}

Time clock(std::int16_t hour, DayHalf half = DayHalf::am) {
  Time time;
  setTime(time, hour, 0, half);
  return time;
}

Game game(const Date& date, const Time& time, std::int16_t home, std::int16_t visitor,
          std::string location = "North Fld") {
  return Game(date, time, home, visitor, std::move(location), "");
}

const Date kMay3 = calendar(5, 3);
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
  const Game undated = game(Date{}, clock(9), 1, 2);
  EXPECT_EQ(clashBetween(undated, game(Date{}, clock(9), 1, 3)), ClashKind::none);
  EXPECT_FALSE(sameDay(Date{}, Date{}));
}

TEST(ClashTest, FirstClashPrefersTheSlotAndSkipsTheGameMoved) {
  const std::vector<Game> day = {kHeld, game(kMay3, clock(11), 3, 4), game(kMay3, clock(1), 5, 6)};
  // Team 3 plays at 11; the 9:00 slot is taken after it in the list, and wins.
  const Clash slot = firstClash(game(kMay3, clock(9), 3, 7), day);
  EXPECT_EQ(slot.kind, ClashKind::slotTaken);
  EXPECT_EQ(slot.other, &day[0]);
  const Clash team = firstClash(game(kMay3, clock(2, DayHalf::pm), 6, 4), day);
  EXPECT_EQ(team.kind, ClashKind::teamPlays);
  EXPECT_EQ(team.other, &day[1]);
  // Game 1-2 moved from 9:00 to 1:00pm on the same day meets only its own stored form.
  const Game moved = game(kMay3, clock(1, DayHalf::pm), 1, 2, "South Fld");
  EXPECT_EQ(firstClash(moved, day, &kHeld).kind, ClashKind::none);
  EXPECT_EQ(firstClash(moved, day).kind, ClashKind::teamPlays);
  // Left where it is, it is the same game as its stored form.
  EXPECT_EQ(firstClash(kHeld, day).kind, ClashKind::none);
  EXPECT_EQ(firstClash(game(kMay3, clock(9), 7, 8, ""), day).kind, ClashKind::none);
}

// The index finds what the rule finds: for games given one after another, a game clashes with an
// earlier one exactly when the index names one, its slot's first holder and its teams' first
// games of the day being the ones firstClash meets first.
TEST(ClashTest, IndexAgreesWithTheRuleOnRandomLeagues) {
  std::mt19937 random(20260503);
  const std::vector<std::string> locations = {"", "North Fld", "north fld ", "South", " "};
  for (int league = 0; league < 200; ++league) {
    std::vector<Game> games;
    const int count = 1 + static_cast<int>(random() % 40);
    while (static_cast<int>(games.size()) < count) {
      const auto pick = [&random](int n) { return static_cast<std::int16_t>(random() % n); };
      Game next = game(
          pick(4) == 0 ? week(static_cast<std::int16_t>(1 + pick(3)))
                       : calendar(5, static_cast<std::int16_t>(1 + pick(4))),
          clock(static_cast<std::int16_t>(1 + pick(3))), static_cast<std::int16_t>(1 + pick(6)),
          static_cast<std::int16_t>(1 + pick(6)), locations[static_cast<std::size_t>(pick(5))]);
      bool repeated = false;
      for (const Game& earlier : games) repeated = repeated || sameScheduledGame(earlier, next);
      if (!repeated) games.push_back(next);
    }
    ClashIndex index;
    for (std::size_t i = 0; i < games.size(); ++i) {
      SCOPED_TRACE("league " + std::to_string(league) + " game " + std::to_string(i));
      const std::vector<Game> earlier(games.begin(), games.begin() + static_cast<long>(i));
      const Clash rule = firstClash(games[i], earlier);
      const ClashIndex::Clashes found = index.clashesOf(games[i]);
      if (rule.kind == ClashKind::none) {
        EXPECT_EQ(found.count, 0U);
      } else {
        ASSERT_GT(found.count, 0U);
        const auto ruleId = static_cast<std::size_t>(rule.other - earlier.data());
        if (rule.kind == ClashKind::slotTaken) {
          EXPECT_EQ(found.found[0].kind, ClashKind::slotTaken);
          EXPECT_EQ(found.found[0].id, ruleId);
        } else {
          std::size_t first = found.found[0].id;
          for (std::size_t k = 0; k < found.count; ++k) {
            EXPECT_EQ(found.found[k].kind, ClashKind::teamPlays);
            first = std::min(first, found.found[k].id);
          }
          EXPECT_EQ(first, ruleId);
        }
      }
      // A team's first game of the day may take the slot too without being its first holder.
      for (std::size_t k = 0; k < found.count; ++k) {
        EXPECT_NE(clashBetween(games[i], games[found.found[k].id]), ClashKind::none);
      }
      index.add(games[i], i);
    }
  }
}

}  // namespace
