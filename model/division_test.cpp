/*
 * Checks how a division holds its team numbers and how divisions are ordered. The list is observed
 * through numbersOf, which walks it from the start, so the expected vectors prove both the
 * contents and the order.
 */
#include "model/division.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Resetting first makes the result independent of any earlier walk. The division cannot be const
// because the walk moves its position.
std::vector<std::int16_t> numbersOf(Division& division) {
  std::vector<std::int16_t> numbers;
  resetTeamNumbers(division);
  std::int16_t number = 0;
  while (nextTeamNumber(division, number) == 0) {
    numbers.push_back(number);
  }
  return numbers;
}

TEST(DivisionTest, NewDivisionIsEmpty) {
  Division division;
  EXPECT_TRUE(division.conferenceName.empty());
  EXPECT_TRUE(division.divisionName.empty());
  EXPECT_TRUE(numbersOf(division).empty());
}

TEST(DivisionTest, TeamNumbersAscendAndRepeatsAreRefused) {
  Division division("East", "North");
  EXPECT_EQ(addTeamNumber(division, 12), 0);
  EXPECT_EQ(addTeamNumber(division, 3), 0);
  EXPECT_EQ(addTeamNumber(division, 7), 0);
  EXPECT_EQ(addTeamNumber(division, 3), 1);
  EXPECT_EQ(addTeamNumber(division, -2), 0);
  // The refused second 3 appears once, and -2 comes first because the order is by signed value.
  EXPECT_EQ(numbersOf(division), (std::vector<std::int16_t>{-2, 3, 7, 12}));
  clearTeamNumbers(division);
  EXPECT_TRUE(numbersOf(division).empty());
}

TEST(DivisionTest, AssigningNamesEmptiesTheTeamNumbers) {
  Division division("East", "North");
  addTeamNumber(division, 1);
  // The temporary has no team numbers, and assignment replaces the whole division, so the old
  // number 1 must not survive.
  division = Division("West", "South");
  EXPECT_EQ(division.conferenceName, "West");
  EXPECT_EQ(division.divisionName, "South");
  EXPECT_TRUE(numbersOf(division).empty());
}

TEST(DivisionTest, CopiesAreIndependent) {
  Division original("East", "North");
  addTeamNumber(original, 1);
  addTeamNumber(original, 2);
  Division copy = original;
  addTeamNumber(copy, 3);
  copy.divisionName = "South";
  EXPECT_EQ(numbersOf(original), (std::vector<std::int16_t>{1, 2}));
  EXPECT_EQ(original.divisionName, "North");
  EXPECT_EQ(numbersOf(copy), (std::vector<std::int16_t>{1, 2, 3}));
  // Assignment to an existing division is tested apart from copy construction; clearing the source
  // afterwards shows that the list is not shared.
  Division assigned;
  assigned = original;
  clearTeamNumbers(original);
  EXPECT_EQ(numbersOf(assigned), (std::vector<std::int16_t>{1, 2}));
}

TEST(DivisionTest, CompareDivisionsByConferenceThenDivision) {
  struct Case {
    Division a;
    Division b;
    std::int16_t expected;
  };
  // Case matters, with capitals first: "north" comes after "North". An empty conference precedes
  // "A" whatever the division names are.
  const Case cases[] = {
      {{"East", "North"}, {"East", "North"}, 0},   {{"East", "Central"}, {"East", "North"}, -1},
      {{"East", "North"}, {"East", "Central"}, 1}, {{"Atlantic", "South"}, {"East", "Central"}, -1},
      {{"West", "Central"}, {"East", "North"}, 1}, {{"East", "north"}, {"East", "North"}, 1},
      {{"East", "North"}, {"east", "North"}, -1},  {{"", "Open"}, {"A", ""}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.conferenceName + "/" + c.a.divisionName + " vs " + c.b.conferenceName + "/" +
                 c.b.divisionName);
    EXPECT_EQ(compareDivisions(c.a, c.b), c.expected);
  }
}

}  // namespace
