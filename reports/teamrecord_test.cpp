/*
 * Compares whole Team Record reports, blanks included, with the expected text. The fixture plays
 * one small season through TestLeague, which also updates the teams' records, and each test prints
 * the report of a team that sees that season differently: mostly at home, mostly away, without
 * games, or not in the league at all.
 */
#include "reports/teamrecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "reports/testleague.h"

namespace {

// Hawks win at home, tie away, have two unplayed games (one against a team number that no team
// bears) and one game against themselves; Eagles win one and lose two. The records are then
// Hawks 1-1-1 (the game against themselves counts as the visitor's loss), Eagles 1-2-0,
// Owls 1-1-1.
class TeamRecordTest : public testing::Test {
 protected:
  TeamRecordTest() {
    // The names get the numbers 1 to 4 in this order, and the games below refer to them by number.
    league_.addTeams({"Hawks", "Eagles", "Owls", "Lions"});
    const Time evening = timeOfDay(7, 0, DayHalf::pm);
    league_.addPlayedGame(calendarDate(9, 5, 92), evening, 1, 2, 21, 14);
    league_.addPlayedGame(calendarDate(9, 12, 92), evening, 2, 3, 10, 3);
    league_.addPlayedGame(calendarDate(9, 19, 92), evening, 3, 2, 20, 6);
    league_.addPlayedGame(calendarDate(9, 26, 92), evening, 3, 1, 7, 7);
    league_.addGame(calendarDate(10, 3, 92), evening, 1, 3);
    // No team has number 9, so the opponent's name must come out blank with a zero record.
    league_.addGame(calendarDate(10, 10, 92), evening, 1, 9);
    league_.addPlayedGame(calendarDate(10, 17, 92), evening, 1, 1, 5, 3);
  }

  std::string teamRecord(std::int16_t teamNumber) {
    std::ostringstream text;
    writeTeamRecord(text, league_.league, teamNumber);
    return text.str();
  }

  TestLeague league_;
};

// The opponent's record is the one after all results, not the one on the day: the Eagles show
// 1-2-0 beside the very first game. The two unplayed games leave result and score blank with the
// later columns in place.
TEST_F(TeamRecordTest, EveryGameOfTheTeamFromItsSide) {
  EXPECT_EQ(teamRecord(1),
            reportLines({
                "                                     Hawks|",
                "                                     -----|",
                "",
                " Date     Res     Score     Opponent                   Record      |",
                "",
                " 9/05/92  win    21   14    Eagles              (   1 -   2 -   0 )|",
                " 9/26/92  tie     7    7    Owls                (   1 -   1 -   1 )|",
                "10/03/92                    Owls                (   1 -   1 -   1 )|",
                "10/10/92                                        (   0 -   0 -   0 )|",
                "10/17/92  win     5    3    Hawks               (   1 -   1 -   1 )|",
            }));
}

// The Eagles lost 14-21 as visitors, stored as 21-14, so the scores must be swapped there and on
// 9/19. On 9/12 they were at home and the stored order stands.
TEST_F(TeamRecordTest, TheVisitingSideReadsTheScoreTheOtherWayRound) {
  EXPECT_EQ(teamRecord(2),
            reportLines({
                "                                     Eagles|",
                "                                     ------|",
                "",
                " Date     Res     Score     Opponent                   Record      |",
                "",
                " 9/05/92  loss   14   21    Hawks               (   1 -   1 -   1 )|",
                " 9/12/92  win    10    3    Owls                (   1 -   1 -   1 )|",
                " 9/19/92  loss    6   20    Owls                (   1 -   1 -   1 )|",
            }));
}

TEST_F(TeamRecordTest, ATeamWithoutGamesGivesTitleAndHeadingOnly) {
  const std::string heading =
      reportLines({"", " Date     Res     Score     Opponent                   Record      |", ""});
  EXPECT_EQ(teamRecord(4), reportLines({
                               "                                     Lions|",
                               "                                     -----|",
                           }) + heading);
  // An empty name leaves just the blanks in the title and in its underline, and the heading
  // follows as usual.
  EXPECT_EQ(teamRecord(42), reportLines({
                                "                                        |",
                                "                                        |",
                            }) + heading);
}

}  // namespace
