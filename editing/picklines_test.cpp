/*
 * Checks the text of the team, division and game pick lists and the way back from a line position
 * to its record. Each list is filled through the ordinary insert functions, written to a string
 * and compared character by character, trailing blanks included. The lookup tests then ask for
 * positions inside and outside the list. A failed lookup has to return 1 and leave the caller's
 * record alone, which is why those records start with recognisable values.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editing/divisionpick.h"
#include "editing/gamepick.h"
#include "editing/teampick.h"
#include "model/datetime.h"

namespace {

Team team(std::int16_t number, std::string name) {
  return Team(number, std::move(name), "", "", "");
}

TEST(TeamPickLines, NumberRightInThreeThenNameLeftInSixteen) {
  OrderedList<Team> teams;
  teams.insert(team(7, "Hawks"), compareTeams);
  teams.insert(team(12, "A Name Longer Than Sixteen"), compareTeams);
  teams.insert(team(1000, ""), compareTeams);
  // Inserted last but expected first, since the lines follow the list's number order and not the
  // order of insertion.
  teams.insert(team(-5, "Minus"), compareTeams);
  std::ostringstream out;
  writeTeamPickLines(teams, out);
  EXPECT_EQ(out.str(),
            " -5   Minus           \n"
            "  7   Hawks           \n"
            " 12   A Name Longer Than Sixteen\n"
            "1000                   \n");
}

TEST(TeamPickLines, ChosenLineIsTheTeamAtThatPosition) {
  OrderedList<Team> teams;
  teams.insert(team(1, "One"), compareTeams);
  teams.insert(team(100, "Hundred"), compareTeams);
  teams.insert(team(1000, "Thousand"), compareTeams);
  Team chosen(55);
  ASSERT_EQ(teamFromPickLine(teams, 2, chosen), 0);
  EXPECT_EQ(chosen.number, 1000);
  EXPECT_EQ(chosen.name, "Thousand");
  ASSERT_EQ(teamFromPickLine(teams, 0, chosen), 0);
  EXPECT_EQ(chosen.number, 1);
  // Below the first line, just past the last of three, and far past it; the 55 set beforehand
  // shows that a failed lookup writes nothing.
  for (int line : {-1, 3, 40}) {
    SCOPED_TRACE(line);
    Team untouched(55);
    EXPECT_EQ(teamFromPickLine(teams, line, untouched), 1);
    EXPECT_EQ(untouched.number, 55);
  }
}

TEST(DivisionPickLines, ConferenceLeftInTwentyThenDivisionUnpadded) {
  League league;
  addDivision(league, Division("East", "North  "));
  // At 21 characters this conference overflows its 20 columns by one, so it is written whole and
  // its dash moves one column right.
  addDivision(league, Division("A Conference Of 21 Ch", "Long"));
  addDivision(league, Division("", ""));
  std::ostringstream out;
  writeDivisionPickLines(league, out);
  EXPECT_EQ(out.str(),
            "                      - \n"
            " A Conference Of 21 Ch - Long\n"
            " East                 - North  \n");
}

TEST(DivisionPickLines, ChosenLineIsTheDivisionAtThatPositionWithItsNumbers) {
  League league;
  Division withBlanks("East ", "A Division Name Over Twenty");
  // Added as 75 then 3 but read back below as 3 then 75, so the copy is expected to hold its
  // numbers in ascending order.
  addTeamNumber(withBlanks, 75);
  addTeamNumber(withBlanks, 3);
  addDivision(league, withBlanks);
  addDivision(league, Division("West", "South"));
  Division chosen;
  ASSERT_EQ(divisionFromPickLine(league, 0, chosen), 0);
  EXPECT_EQ(chosen.conferenceName, "East ");
  EXPECT_EQ(chosen.divisionName, "A Division Name Over Twenty");
  std::int16_t number = 0;
  resetTeamNumbers(chosen);
  ASSERT_EQ(nextTeamNumber(chosen, number), 0);
  EXPECT_EQ(number, 3);
  ASSERT_EQ(nextTeamNumber(chosen, number), 0);
  EXPECT_EQ(number, 75);
  // Position 2 is one past the two divisions; after both failed lookups the earlier division must
  // still be in place.
  EXPECT_EQ(divisionFromPickLine(league, 2, chosen), 1);
  EXPECT_EQ(divisionFromPickLine(league, -1, chosen), 1);
  EXPECT_EQ(chosen.conferenceName, "East ");
}

// Holds two teams and two games that differ in each column that can vary: a played game with a
// calendar date, and an unplayed one dated by week whose home number, 99, belongs to no team.
class GamePickLinesTest : public ::testing::Test {
 protected:
  GamePickLinesTest() {
    teams.insert(team(7, "Hawks"), compareTeams);
    teams.insert(team(12, "A Name Longer Than Sixteen"), compareTeams);
    Date date;
    setCalendar(date, 3, 5, 92);
    Time time;
    setTime(time, 7, 5, DayHalf::pm);
    Game played(date, time, 7, 12);
    setScore(played, 21, 14);
    games.insert(played, compareGames);
    Date week;
    week.kind = DateKind::week;
    week.week = 3;
    Time morning;
    setTime(morning, 10, 30, DayHalf::am);
    games.insert(Game(week, morning, 99, 7), compareGames);
  }

  std::string lines(GameFilter filter) {
    std::ostringstream out;
    writeGamePickLines(games, out, teams, filter);
    return out.str();
  }

  OrderedList<Team> teams;
  OrderedList<Game> games;
};

TEST_F(GamePickLinesTest, ColumnsOfPlayedAndUnplayedGames) {
  const std::string played =
      " 3/05/92  7:05pm   7 Hawks             21  14     12 A Name Longer Than Sixteen\n";
  // Team 99 has no name, so its 16 name blanks run on into the 11 blanks that replace the scores.
  const std::string unplayed =
      "Week 03  10:30am  99                               7 Hawks           \n";
  EXPECT_EQ(lines(GameFilter::all), played + unplayed);
  EXPECT_EQ(lines(GameFilter::played), played);
  EXPECT_EQ(lines(GameFilter::unplayed), unplayed);
  // The columns add up to 69 characters (8+1+7+1+3+1+16+1+11+3+1+16); the line feed makes 70.
  EXPECT_EQ(unplayed.size(), 70U);
}

TEST_F(GamePickLinesTest, ChosenLineCountsOnlyTheGamesTheFilterLists) {
  const struct {
    GameFilter filter;
    int line;
    std::int16_t status;
    std::int16_t home;
  } cases[] = {
      {GameFilter::all, 0, 0, 7},      {GameFilter::all, 1, 0, 99},
      {GameFilter::all, 2, 1, 0},      {GameFilter::played, 0, 0, 7},
      {GameFilter::played, 1, 1, 0},   {GameFilter::unplayed, 0, 0, 99},
      {GameFilter::unplayed, 1, 1, 0}, {GameFilter::unplayed, -1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.filter) << " line " << c.line);
    Game chosen;
    EXPECT_EQ(gameFromPickLine(games, c.filter, c.line, chosen), c.status);
    EXPECT_EQ(chosen.home, c.home);
  }
  Game chosen;
  ASSERT_EQ(gameFromPickLine(games, GameFilter::all, 0, chosen), 0);
  EXPECT_EQ(chosen.played, 1);
  EXPECT_EQ(chosen.homeScore, 21);
  EXPECT_EQ(chosen.visitorScore, 14);
}

}  // namespace
