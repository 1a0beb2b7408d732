/*
 * Checks a league's name and divisions through the free functions, reading the list back as
 * "conference/division" strings. The fixture gives each of its tests four stored divisions.
 * Lookups and walks hand out copies, so the tests change a copy and then search again to see what
 * is stored.
 */
#include "model/league.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Takes a non-const league because the walk moves the list's only read cursor, leaving it at the
// end.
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
    // Out of order on purpose: East/Central must go before East/North, and Atlantic/South before
    // all.
    const Division divisions[] = {
        {"East", "North"}, {"East", "Central"}, {"West", "Central"}, {"Atlantic", "South"}};
    for (const Division& division : divisions) {
      ASSERT_EQ(addDivision(league, division), 0);
    }
  }

  League league;
};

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
  // Each name is already stored, but in different divisions, so this one goes in: 4 + 1 = 5.
  EXPECT_EQ(addDivision(league, Division("Atlantic", "North")), 0);
  EXPECT_EQ(addDivision(league, Division("East", "North")), 1);
  EXPECT_EQ(divisionsOf(league).size(), 5U);
}

TEST_F(LeagueTest, FindDivisionFillsInTheTeamNumbers) {
  Division withTeams("West", "Central");
  addTeamNumber(withTeams, 4);
  addTeamNumber(withTeams, 2);
  // The stored division has the same names and would make the insert return 1, so it goes first.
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
  ASSERT_EQ(league.divisions.next(copy), 0);
  addTeamNumber(copy, 7);
  Division stored("Atlantic", "South");
  ASSERT_EQ(findDivision(league, stored), 0);
  resetTeamNumbers(stored);
  std::int16_t number = 0;
  // The 7 went into the copy only, so the first read already finds no number.
  EXPECT_EQ(nextTeamNumber(stored, number), 1);
}

TEST_F(LeagueTest, ClearLeagueEmptiesNameAndDivisions) {
  clearLeague(league);
  EXPECT_TRUE(league.leagueName.empty());
  EXPECT_TRUE(divisionsOf(league).empty());
  // East/North was stored before the clear; a leftover would give 1.
  EXPECT_EQ(addDivision(league, Division("East", "North")), 0);
}

}  // namespace
