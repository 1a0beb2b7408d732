/*
 * Checks a league's divisions through the public functions: their order, the refusal of
 * duplicates, lookup, removal and clearing, and the search for playing teams outside the
 * divisions. Tests on the fixture start from four divisions without team numbers; the others build
 * their own league.
 */
#include "model/league.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Joins each pair of names with a slash, in list order. The league is not const because the walk's
// position is kept in the list, and the reset lets a second call start from the first division
// again.
std::vector<std::string> divisionsOf(League& league) {
  std::vector<std::string> names;
  league.divisions.reset();
  Division division;
  while (league.divisions.next(division) == 0) {
    names.push_back(division.conferenceName + "/" + division.divisionName);
  }
  return names;
}

class LeagueTest : public testing::Test {
 protected:
  void SetUp() override {
    setLeagueName(league, "City League");
    // Given out of order, so that a list which merely appended them would fail the order test.
    const Division divisions[] = {
        {"East", "North"}, {"East", "Central"}, {"West", "Central"}, {"Atlantic", "South"}};
    for (const Division& division : divisions) {
      ASSERT_EQ(addDivision(league, division), 0);
    }
  }

  League league;
};

// The teams that play but that no division holds, with their games; a game of a team against
// itself counts once.
TEST(EmptyLeagueTest, TeamsWithGamesInNoDivision) {
  League league;
  for (std::int16_t number = 1; number <= 5; ++number) {
    league.teams.insert(Team(number), compareTeams);
  }
  Division division("East", "North");
  addTeamNumber(division, 1);
  // No team 9 is in the list, so this number must not appear in the result.
  addTeamNumber(division, 9);
  addDivision(league, division);
  Date date;
  setCalendar(date, 3, 5, 92);
  Time time;
  const std::int16_t pairs[][2] = {{1, 2}, {2, 3}, {4, 4}, {3, 1}};
  for (const auto& pair : pairs) {
    // The hour follows the home team, which puts the four games at 2, 3, 5 and 4 pm, each at a
    // time of its own.
    setTime(time, static_cast<std::int16_t>(1 + pair[0]), 0, DayHalf::pm);
    league.games.insert(Game(date, time, pair[0], pair[1]), compareGames);
  }
  const std::vector<TeamInNoDivision> found = teamsInNoDivision(league);
  ASSERT_EQ(found.size(), 3U);
  // Team 1 is in the division and team 5 has no game, so both are missing. Team 2 meets 1 and 3,
  // team 3 meets 2 and 1, and team 4 meets only itself, which counts once.
  const std::size_t expected[][2] = {{2, 2}, {3, 2}, {4, 1}};
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(found[i].number), expected[i][0]);
    EXPECT_EQ(found[i].games, expected[i][1]);
  }
}

TEST(EmptyLeagueTest, NewLeagueHasNoNameAndNoDivisions) {
  League league;
  EXPECT_TRUE(league.leagueName.empty());
  EXPECT_TRUE(divisionsOf(league).empty());
}

TEST_F(LeagueTest, DivisionsAreInConferenceThenDivisionOrder) {
  EXPECT_EQ(league.leagueName, "City League");
  EXPECT_EQ(divisionsOf(league), (std::vector<std::string>{"Atlantic/South", "East/Central",
                                                           "East/North", "West/Central"}));
}

TEST_F(LeagueTest, OnlyADivisionWithBothNamesEqualIsRefused) {
  // Shares its conference with one stored division and its division name with another, yet is
  // accepted, making five with the fixture's four.
  EXPECT_EQ(addDivision(league, Division("Atlantic", "North")), 0);
  EXPECT_EQ(addDivision(league, Division("East", "North")), 1);
  EXPECT_EQ(divisionsOf(league).size(), 5U);
}

TEST_F(LeagueTest, FindDivisionFillsInTheTeamNumbers) {
  Division withTeams("West", "Central");
  addTeamNumber(withTeams, 4);
  addTeamNumber(withTeams, 2);
  // Removal matches by names alone, so the stored division without numbers goes although this one
  // holds two; it must go first, or the insertion would be refused.
  ASSERT_EQ(removeDivision(league, withTeams), 0);
  ASSERT_EQ(addDivision(league, withTeams), 0);

  Division key("West", "Central");
  ASSERT_EQ(findDivision(league, key), 0);
  std::vector<std::int16_t> numbers;
  resetTeamNumbers(key);
  std::int16_t number = 0;
  while (nextTeamNumber(key, number) == 0) {
    numbers.push_back(number);
  }
  // Added as 4, then 2, the numbers come back ascending.
  EXPECT_EQ(numbers, (std::vector<std::int16_t>{2, 4}));

  Division missing("West", "North");
  addTeamNumber(missing, 9);
  EXPECT_EQ(findDivision(league, missing), 1);
  EXPECT_EQ(missing.divisionName, "North");
  EXPECT_EQ(removeDivision(league, missing), 1);
}

TEST_F(LeagueTest, ChangingAWalkedCopyLeavesTheStoredDivision) {
  league.divisions.reset();
  Division copy;
  // Atlantic/South sorts first, so this is the division looked up again below.
  ASSERT_EQ(league.divisions.next(copy), 0);
  addTeamNumber(copy, 7);
  Division stored("Atlantic", "South");
  ASSERT_EQ(findDivision(league, stored), 0);
  resetTeamNumbers(stored);
  std::int16_t number = 0;
  // An immediate 1 means the stored list is still empty: the 7 went only into the copy.
  EXPECT_EQ(nextTeamNumber(stored, number), 1);
}

TEST_F(LeagueTest, ClearLeagueEmptiesNameAndDivisions) {
  clearLeague(league);
  EXPECT_TRUE(league.leagueName.empty());
  EXPECT_TRUE(divisionsOf(league).empty());
  // East/North was in the fixture, so accepting it again shows that the old entry is gone.
  EXPECT_EQ(addDivision(league, Division("East", "North")), 0);
}

}  // namespace
