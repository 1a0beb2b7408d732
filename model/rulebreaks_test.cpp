/*
 * Pins down RuleCheck and TeamWeeks with hand-made games whose answers are known, then holds
 * findRuleBreaks to them on random ones. The tables share one set of rules, with once a week
 * switched off for the date rules and on for the week rules. The random test takes dateBreak and
 * weekBreak as its measure, so a fault in those two shows in the tables rather than there.
 */
#include "model/rulebreaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/testdates.h"

namespace {

Time nine() {
  Time time;
  setTime(time, 9, 0, DayHalf::am);
  return time;
}

// The default location is the one `rules` closes on kSun, so a Sunday row about something else has
// to name another location.
Game game(const Date& date, std::int16_t home, std::int16_t visitor,
          std::string location = "North Fld") {
  return Game(date, nine(), home, visitor, std::move(location), "");
}

// Saturday 5/02/26 and Sunday 5/03/26 end one week; Monday 5/04/26 starts the next.
const Date kSat = calendar(5, 2);
const Date kSun = calendar(5, 3);
const Date kMon = calendar(5, 4);

LeagueRules rules(bool onceAWeek) {
  LeagueRules rules;
  rules.schedule.onceAWeek = onceAWeek;
  rules.schedule.holidays = {calendar(7, 4)};
  // Two dates for team 7, so that a row can show that a later date in the list counts as well as
  // the first.
  rules.unavailable = {{7, {kSat, calendar(5, 16)}}};
  rules.closed = {{"North Fld", {kSun}}};
  return rules;
}

TEST(RuleBreaksTest, DateRulesAsATable) {
  const RuleCheck check(rules(false));
  // dateBreak answers with the first rule that matches, so each row that expects a break meets one
  // rule only.
  const struct {
    const char* what;
    Game game;
    RuleBreak kind;
  } rows[] = {
      {"an ordinary date", game(kMon, 1, 2), RuleBreak::none},
      {"a holiday", game(calendar(7, 4), 1, 2, ""), RuleBreak::holiday},
      {"the home team away that day", game(kSat, 7, 2), RuleBreak::teamUnavailable},
      {"the visitor away that day", game(kSat, 1, 7, ""), RuleBreak::teamUnavailable},
      {"the team on another day", game(kSun, 7, 2, "South Fld"), RuleBreak::none},
      {"another team that day", game(kSat, 1, 2), RuleBreak::none},
      {"the field closed", game(kSun, 1, 2), RuleBreak::locationClosed},
      {"the field closed, case and blanks apart", game(kSun, 1, 2, " north FLD "),
       RuleBreak::locationClosed},
      {"the team away on its second date", game(calendar(5, 16), 3, 7), RuleBreak::teamUnavailable},
      {"another field that day", game(kSun, 1, 2, "South Fld"), RuleBreak::none},
      {"no field that day", game(kSun, 1, 2, "  "), RuleBreak::none},
      {"a week date", game(week(3), 7, 2), RuleBreak::none},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(check.dateBreak(row.game), row.kind);
  }
  EXPECT_EQ(RuleCheck().dateBreak(game(calendar(7, 4), 7, 2)), RuleBreak::none);
  // Date{} lies on no day. Were it kept from either list, the dateless game below would match it,
  // as a holiday or through team 2, which is listed as unavailable on it.
  LeagueRules onNoDay = rules(false);
  onNoDay.schedule.holidays.push_back(Date{});
  onNoDay.unavailable.push_back({2, {Date{}}});
  EXPECT_EQ(RuleCheck(onNoDay).dateBreak(game(Date{}, 1, 2, "")), RuleBreak::none);
  EXPECT_TRUE(check.keepsAnyDate());
  EXPECT_FALSE(RuleCheck(std::nullopt).keepsAnyDate());
}

TEST(RuleBreaksTest, OnceAWeekAsATable) {
  const RuleCheck check(rules(true));
  // Saturday 5/02 belongs to the week from Monday 4/27 to Sunday 5/03, so 4/27 falls inside it,
  // while 4/26 and 5/04 fall just outside.
  const Game held = game(kSat, 1, 2);
  const struct {
    const char* what;
    Game other;
    RuleBreak kind;
  } rows[] = {
      {"the home team on Sunday", game(kSun, 1, 3), RuleBreak::twiceInAWeek},
      {"the visitor at home on Sunday", game(kSun, 2, 3), RuleBreak::twiceInAWeek},
      {"the teams swapped earlier that week", game(calendar(4, 27), 2, 1),
       RuleBreak::twiceInAWeek},
      {"other teams that week", game(kSun, 3, 4), RuleBreak::none},
      {"the home team on Monday", game(kMon, 1, 3), RuleBreak::none},
      {"the home team the Sunday before", game(calendar(4, 26), 1, 3), RuleBreak::none},
      {"the same day: a clash, not this", game(kSat, 1, 3), RuleBreak::none},
      {"a week date", game(week(18), 1, 3), RuleBreak::none},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(check.weekBreak(held, row.other), row.kind);
    // weekBreak doesn't ask which game is earlier, so swapping the two must not change the answer.
    EXPECT_EQ(check.weekBreak(row.other, held), row.kind);
  }
  // The same pair as the first row, which breaks the rule only while once a week is on.
  EXPECT_EQ(RuleCheck(rules(false)).weekBreak(held, game(kSun, 1, 3)), RuleBreak::none);
}

TEST(RuleBreaksTest, TeamWeeksFollowTheGames) {
  TeamWeeks weeks;
  weeks.add(game(kSat, 1, 2));
  weeks.add(game(kSun, 1, 3));
  // Asked from the Monday: the first day of team 1 on or after 4/27 is 5/02, within the six days
  // that follow.
  EXPECT_TRUE(weeks.playsInWeekOf(1, calendar(4, 27)));
  EXPECT_TRUE(weeks.playsInWeekOf(3, kSat));
  EXPECT_FALSE(weeks.playsInWeekOf(1, kMon));
  EXPECT_FALSE(weeks.playsInWeekOf(4, kSat));
  // Takes one day from each of the two teams: team 2 has none left, while team 1 keeps its Sunday.
  weeks.remove(game(kSat, 1, 2));
  EXPECT_FALSE(weeks.playsInWeekOf(2, kSun));
  EXPECT_TRUE(weeks.playsInWeekOf(1, kSun));
  weeks.remove(game(kSun, 1, 3));
  EXPECT_FALSE(weeks.playsInWeekOf(1, kSun));
}

// Random games over a few weeks and random rules: the list names exactly the date breaks
// dateBreak finds, and for each game a week break with some game on an earlier day of its week
// exactly when weekBreak finds one, each such pair one weekBreak takes for one.
TEST(RuleBreaksTest, TheListAgreesWithTheRulesGameByGame) {
  // A fixed seed repeats the same rounds on each run, so the round and game named in a failure can
  // be found again.
  std::mt19937 random(7);
  const auto below = [&random](int count) {
    // Gives 0 to count - 1; `count` must be above 0, as it divides.
    return static_cast<int>(random() % static_cast<unsigned>(count));
  };
  for (int round = 0; round < 200; ++round) {
    LeagueRules drawn;
    drawn.schedule.onceAWeek = below(4) != 0;
    // 5/01 to 5/21 touches four Monday-to-Sunday weeks, few enough days for six teams to meet the
    // rules often.
    const auto someDay = [&] { return calendar(5, static_cast<std::int16_t>(1 + below(21))); };
    for (int i = below(3); i > 0; --i) drawn.schedule.holidays.push_back(someDay());
    for (int i = below(4); i > 0; --i) {
      drawn.unavailable.push_back({static_cast<std::int16_t>(1 + below(6)), {someDay()}});
    }
    drawn.closed.push_back({"North Fld", {someDay(), someDay()}});
    const RuleCheck check(drawn);
    std::vector<Game> games;
    for (int i = below(30); i > 0; --i) {
      // Home and visitor may come out as the same team, which must not list a pair twice.
      games.push_back(game(someDay(), static_cast<std::int16_t>(1 + below(6)),
                           static_cast<std::int16_t>(1 + below(6)),
                           below(2) == 0 ? "North Fld" : "South Fld"));
    }
    // Pointers into `games`, taken only once it is full, since growing the vector would move the
    // games.
    std::vector<const Game*> places;
    for (const Game& g : games) places.push_back(&g);
    const std::vector<RuleBreakAt> breaks = findRuleBreaks(check, places);
    for (std::size_t place = 0; place < games.size(); ++place) {
      SCOPED_TRACE("round " + std::to_string(round) + ", game " + std::to_string(place));
      std::vector<RuleBreakAt> of;
      for (const RuleBreakAt& found : breaks) {
        if (found.place == place) of.push_back(found);
      }
      const RuleBreak dated = check.dateBreak(games[place]);
      // Within one game the list puts a date break before any week break, so the front entry alone
      // tells whether there is one.
      const bool listsDated = !of.empty() && of.front().kind != RuleBreak::twiceInAWeek;
      EXPECT_EQ(listsDated, dated != RuleBreak::none);
      if (listsDated) {
        EXPECT_EQ(of.front().kind, dated);
      }
      bool weekly = false;
      for (std::size_t other = 0; other < games.size(); ++other) {
        // Only the later game of a pair carries the break, hence the comparison of days.
        weekly = weekly || (check.weekBreak(games[place], games[other]) != RuleBreak::none &&
                            dayNumber(games[other].date) < dayNumber(games[place].date));
      }
      const auto listedWeekly = std::count_if(of.begin(), of.end(), [](const RuleBreakAt& b) {
        return b.kind == RuleBreak::twiceInAWeek;
      });
      // Counts are not compared: for a team playing Monday, Wednesday and Friday, Friday is listed
      // with Monday only, though weekBreak also objects to Wednesday.
      EXPECT_EQ(listedWeekly > 0, weekly);
      for (const RuleBreakAt& found : of) {
        if (found.kind != RuleBreak::twiceInAWeek) continue;
        EXPECT_EQ(check.weekBreak(games[found.earlier], games[place]), RuleBreak::twiceInAWeek);
        EXPECT_LT(dayNumber(games[found.earlier].date), dayNumber(games[place].date));
      }
    }
  }
}

}  // namespace
