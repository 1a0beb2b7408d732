/*
 * Compares the schedule, results and single-date reports with expected texts, character by
 * character. Each test fills a small league, has a report write it to a string and checks that
 * against a list of lines. A bar at the end of an expected line marks where the line ends, so
 * trailing blanks count too. Later cases change one thing at a time: a played flag other than 1, a
 * list without games, and week numbers in place of calendar dates.
 */
#include "reports/gamereports.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "reports/testleague.h"

namespace {

// Two games on one date, the first played, and one on a later date against a team number that
// no team bears, with a location and a comment longer than their columns.
class GameReportsTest : public testing::Test {
 protected:
  GameReportsTest() {
    // The four names take the numbers 1 to 4 in this order, which leaves 9 as a number that no
    // team bears.
    league_.addTeams({"Hawks", "Eagles", "Owls", "Lions"});
    // The games are added latest first. The expected texts list them by date and time, so they
    // also show that the report order comes from the game list and not from the order of these
    // calls.
    league_.addGame(calendarDate(9, 12, 92), timeOfDay(10, 0, DayHalf::am), 4, 9, "Riverside Park",
                    "Moved to the park");
    league_.addGame(calendarDate(9, 5, 92), timeOfDay(8, 30, DayHalf::pm), 3, 4, "Park");
    league_.addPlayedGame(calendarDate(9, 5, 92), timeOfDay(7, 0, DayHalf::pm), 1, 2, 21, 14, "Gym",
                          "OT");
  }

  std::string dateScores(const Date& date) {
    std::ostringstream text;
    writeDateScores(text, league_.league, date);
    return text.str();
  }

  TestLeague league_;
};

// Each title is padded to the width of its column, so the heading is 9 + 9 + 4 + 19 + 4 + 19 + 10
// = 74 characters long before the line end.
const std::string kScheduleHeading =
    " Date      Time    No Home Team           No Visiting Team      Location  \n";
const std::string kResultsHeading =
    " Date     Home Team          Score     Visiting Team       Comment     \n";

// The second game of 9/05 has 9 blanks (8 for the date, 1 for the gap) where its group's first
// game shows the date. Team 9 leaves its 16 name columns blank, and the 14 characters of Riverside
// Park run past the 10-column location field without being cut.
TEST_F(GameReportsTest, ScheduleGroupsTheGamesByDate) {
  EXPECT_EQ(written(writeSchedule, league_),
            reportLines({
                " Date      Time    No Home Team           No Visiting Team      Location  |",
                "",
                " 9/05/92  7:00pm    1 Hawks                2 Eagles             Gym       |",
                "          8:30pm    3 Owls                 4 Lions              Park      |",
                "",
                " 9/12/92 10:00am    4 Lions                9                    Riverside Park|",
            }));
}

// A game not yet played gets 12 blanks in place of its score, the width of 3 + 2 + 3 + 4 that a
// score takes, so the visiting team stays in its column.
TEST_F(GameReportsTest, ResultsShowTheScoreOfPlayedGamesOnly) {
  EXPECT_EQ(written(writeResults, league_),
            reportLines({
                " Date     Home Team          Score     Visiting Team       Comment     |",
                "",
                " 9/05/92  Hawks             21   14    Eagles              OT          |",
                "          Owls                         Lions                           |",
                "",
                " 9/12/92  Lions                                            Moved to the park|",
            }));
}

// The date text fills 8 characters with a leading blank for month 9, so 29 blanks precede the 9
// although the heading is indented by 28. The game lines keep the 10 blanks of an unused date
// column.
TEST_F(GameReportsTest, DateScoresListTheGamesOfThatDateOnly) {
  EXPECT_EQ(dateScores(calendarDate(9, 5, 92)),
            reportLines({
                "                             9/05/92|",
                "                            --------|",
                "",
                "          Hawks             21   14    Eagles              OT          |",
                "          Owls                         Lions                           |",
            }));
}

// The first date is all zeros and the second differs from two of the games only in its year;
// neither may match a game.
TEST_F(GameReportsTest, DateScoresOfADateWithoutGamesGiveTheHeadingOnly) {
  EXPECT_EQ(dateScores(calendarDate(0, 0, 0)), reportLines({
                                                   "                             0/00/00|",
                                                   "                            --------|",
                                                   "",
                                               }));
  EXPECT_EQ(dateScores(calendarDate(9, 5, 93)), reportLines({
                                                    "                             9/05/93|",
                                                    "                            --------|",
                                                    "",
                                                }));
}

// The flag is compared with 1 and not merely tested for being nonzero, so a value of 2 must hide
// the score.
TEST_F(GameReportsTest, OnlyAPlayedFlagOfOneShowsTheScore) {
  Game game(calendarDate(9, 5, 92), timeOfDay(7, 0, DayHalf::pm), 1, 2);
  // The lookup comes before the change so that the update writes back the stored game: OT still
  // stands in the expected text.
  league_.league.games.find(game, compareGames);
  game.played = 2;
  league_.league.games.update(game, compareGames);
  EXPECT_EQ(written(writeResults, league_),
            reportLines({
                " Date     Home Team          Score     Visiting Team       Comment     |",
                "",
                " 9/05/92  Hawks                        Eagles              OT          |",
                "          Owls                         Lions                           |",
                "",
                " 9/12/92  Lions                                            Moved to the park|",
            }));
}

// The empty line belongs to the start of a date group, so without a game nothing follows the
// heading, not even that line.
TEST(GameReportsEmptyTest, AnEmptyGameListGivesTheColumnHeadingAlone) {
  TestLeague league;
  league.addTeam(1, "Hawks");
  EXPECT_EQ(written(writeSchedule, league), kScheduleHeading);
  EXPECT_EQ(written(writeResults, league), kResultsHeading);
}

// The two games of week 1 share one group and week 12 opens the next. A week text takes the same 8
// columns as a calendar date, so the columns after it do not move.
TEST(GameReportsWeekTest, WeekDatesStartTheirOwnGroups) {
  TestLeague league;
  league.addTeam(3, "Owls");
  league.addTeam(4, "Lions");
  league.addPlayedGame(weekDate(1), timeOfDay(7, 0, DayHalf::pm), 3, 4, 10, 7, "Gym", "first");
  league.addGame(weekDate(1), timeOfDay(9, 15, DayHalf::pm), 4, 3, "Gym");
  league.addGame(weekDate(12), timeOfDay(12, 0, DayHalf::pm), 4, 3, "Park");
  EXPECT_EQ(written(writeSchedule, league),
            reportLines({
                " Date      Time    No Home Team           No Visiting Team      Location  |",
                "",
                "Week 01   7:00pm    3 Owls                 4 Lions              Gym       |",
                "          9:15pm    4 Lions                3 Owls               Gym       |",
                "",
                "Week 12  12:00pm    4 Lions                3 Owls               Park      |",
            }));
  EXPECT_EQ(written(writeResults, league),
            reportLines({
                " Date     Home Team          Score     Visiting Team       Comment     |",
                "",
                "Week 01   Owls              10    7    Lions               first       |",
                "          Lions                        Owls                            |",
                "",
                "Week 12   Lions                        Owls                            |",
            }));
}

}  // namespace
