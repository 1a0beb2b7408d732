#include "reports/table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "reports/testleague.h"

namespace {

std::string tableText(TestLeague& test) {
  std::ostringstream text;
  writeTable(text, test.league);
  return text.str();
}

// A team number no team bears is listed with a blank name and a zero record, and named by its
// number where a tie it is in is explained; a division without teams has its headings alone.
TEST(TableTest, AnUnknownNumberIsNamedByItAndAnEmptyDivisionHasItsHeadings) {
  TestLeague test;
  setLeagueName(test.league, "Test");
  test.addTeam(2, "Hawks");
  test.addDivision("North", "East", {2, 9});
  test.addDivision("South", "", {});
  EXPECT_EQ(tableText(test),
            "                                      Test\n"
            "                                      ----\n"
            "\n"
            "North - East\n"
            " Pos  Team              GP    W    T    L     PF    PA   Diff    Pct\n"
            "   1  Hawks              0    0    0    0      0     0      0   .500\n"
            "   2                     0    0    0    0      0     0      0   .500\n"
            "      Hawks above Team 9: team number 2 before 9\n"
            "\n"
            "South\n"
            " Pos  Team              GP    W    T    L     PF    PA   Diff    Pct\n");
}

// Head-to-head counts only the played games between the teams it decides between.
TEST(TableTest, HeadToHeadCountsThePlayedGamesBetweenTheTeamsLevel) {
  TestLeague test;
  test.addTeams({"Hawks", "Lions", "Owls"});
  test.addDivision("North", "East", {1, 2});
  test.addDivision("North", "West", {3});
  Date date;
  setCalendar(date, 5, 2, 26);
  Time time;
  setTime(time, 9, 0, DayHalf::am);
  test.addPlayedGame(date, time, 1, 2, 2, 1);
  test.addPlayedGame(date, time, 2, 3, 3, 0);
  test.addPlayedGame(date, time, 3, 1, 1, 0);
  test.addGame(date, time, 2, 1);
  LeagueRules rules;
  rules.standings.tieBreakers = {TieBreaker::difference, TieBreaker::headToHead};
  test.league.rules = rules;
  EXPECT_NE(tableText(test).find("      Lions above Hawks: difference +2 to 0\n"), std::string::npos);

  test.league.rules->standings.tieBreakers = {TieBreaker::headToHead,
                                               TieBreaker::headToHeadDifference};
  EXPECT_NE(tableText(test).find("      Hawks above Lions: head-to-head 3 points to 0\n"),
            std::string::npos);
  test.league.rules->standings.tieBreakers = {TieBreaker::headToHeadDifference};
  EXPECT_NE(tableText(test).find("      Hawks above Lions: head-to-head difference +1 to -1\n"),
            std::string::npos);
}

}  // namespace
