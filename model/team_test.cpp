/*
 * Checks the record arithmetic on single teams first and then the same results applied through an
 * ordered list. Most expectations go through one helper that compares all six record values, so a
 * counter changed by mistake shows up as well. The list tests start from a fixture with teams 1
 * and 2 and read teams back by number, which tests what was stored and not a local copy. Wrapped
 * counters, missing teams and a team that plays itself have cases of their own.
 */
#include "model/team.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Score {
  std::int16_t own;
  std::int16_t opponent;
};

// Builds the record by adding the scores one after another to team 1, so the expected values below
// test `addResult` and not hand-set counters.
Team teamWith(std::initializer_list<Score> scores) {
  Team team(1);
  for (const Score& score : scores) {
    addResult(team, score.own, score.opponent);
  }
  return team;
}

void expectRecord(const Team& team, std::int16_t won, std::int16_t lost, std::int16_t tied,
                  std::int16_t pointsFor, std::int16_t pointsAgainst, float percentage) {
  EXPECT_EQ(team.won, won);
  EXPECT_EQ(team.lost, lost);
  EXPECT_EQ(team.tied, tied);
  EXPECT_EQ(team.pointsFor, pointsFor);
  EXPECT_EQ(team.pointsAgainst, pointsAgainst);
  // Exact comparison works here because each expected value is either exact in a float, such as
  // 0.75, or written as the same single-precision division, such as 1.0F / 6.0F.
  EXPECT_EQ(team.percentage, percentage);
}

TEST(TeamTest, NewTeamsHaveAResetRecord) {
  expectRecord(Team(), 0, 0, 0, 0, 0, 0.5F);
  const Team team(7, "Hawks", "R.T.", "555-0101", "champions");
  EXPECT_EQ(team.number, 7);
  EXPECT_EQ(team.name, "Hawks");
  EXPECT_EQ(team.coach, "R.T.");
  EXPECT_EQ(team.phone, "555-0101");
  EXPECT_EQ(team.comment, "champions");
  expectRecord(team, 0, 0, 0, 0, 0, 0.5F);
  const Team key(12);
  EXPECT_EQ(key.number, 12);
  EXPECT_TRUE(key.name.empty() && key.coach.empty() && key.phone.empty() && key.comment.empty());
}

TEST(TeamTest, AssigningReplacesEverythingAndResetsTheRecord) {
  Team team = teamWith({{21, 14}});
  team.name = "Hawks";
  // The team holds a win and a name at this point, so anything the assignment failed to replace
  // would show.
  team = Team(4);
  EXPECT_EQ(team.number, 4);
  EXPECT_TRUE(team.name.empty());
  expectRecord(team, 0, 0, 0, 0, 0, 0.5F);
  team = teamWith({{21, 14}});
  team = Team(5, "Lions", "", "", "new team");
  EXPECT_EQ(team.comment, "new team");
  expectRecord(team, 0, 0, 0, 0, 0, 0.5F);
}

TEST(TeamTest, Records) {
  struct Case {
    const char* name;
    Team team;
    std::int16_t won, lost, tied, pointsFor, pointsAgainst;
    float percentage;
  };
  // In the 3-1-0 row the points are 3 + 2 + 1 + 0 = 6 for and 1 + 1 + 0 + 5 = 7 against, and the
  // percentage is 6 / 8. The 0-2-1 row gives 1 / 6. The negative row shows that -3 beats -5: only
  // the comparison of the scores counts, not their sign.
  const Case cases[] = {
      {"win", teamWith({{21, 14}}), 1, 0, 0, 21, 14, 1.0F},
      {"loss", teamWith({{14, 21}}), 0, 1, 0, 14, 21, 0.0F},
      {"tie", teamWith({{7, 7}}), 0, 0, 1, 7, 7, 0.5F},
      {"3-1-0", teamWith({{3, 1}, {2, 1}, {1, 0}, {0, 5}}), 3, 1, 0, 6, 7, 0.75F},
      {"1-1-1", teamWith({{3, 1}, {0, 5}, {2, 2}}), 1, 1, 1, 5, 8, 0.5F},
      {"0-2-1", teamWith({{0, 1}, {0, 5}, {2, 2}}), 0, 2, 1, 2, 8, 1.0F / 6.0F},
      {"negative scores", teamWith({{-3, -5}}), 1, 0, 0, -3, -5, 1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRecord(c.team, c.won, c.lost, c.tied, c.pointsFor, c.pointsAgainst, c.percentage);
  }
}

TEST(TeamTest, ResetRecordKeepsTheTexts) {
  Team team = teamWith({{1, 0}, {0, 0}});
  team.name = "Owls";
  resetRecord(team);
  EXPECT_EQ(team.name, "Owls");
  expectRecord(team, 0, 0, 0, 0, 0, 0.5F);
}

TEST(TeamTest, RemovingAResultUndoesAddingIt) {
  Team team = teamWith({{21, 14}});
  removeResult(team, 21, 14);
  expectRecord(team, 0, 0, 0, 0, 0, 0.5F);

  // With a second game left in the record, the removal must take away only the win: the tie and
  // its 3-3 points stay, and the percentage falls from 3 / 4 to 1 / 2.
  team = teamWith({{21, 14}, {3, 3}});
  removeResult(team, 21, 14);
  expectRecord(team, 0, 0, 1, 3, 3, 0.5F);

  team = teamWith({{1, 2}, {5, 0}, {2, 2}, {0, 9}});
  // The record is 1-2-1 here, a percentage of 3 / 8. The copy is needed because the add and the
  // removal both change `team` in place.
  const Team before = team;
  addResult(team, 4, 1);
  removeResult(team, 4, 1);
  expectRecord(team, before.won, before.lost, before.tied, before.pointsFor, before.pointsAgainst,
               before.percentage);
}

TEST(TeamTest, CountersWrapAt16Bits) {
  Team team;
  team.pointsFor = 32767;
  team.won = 32767;
  // One win by 1-0 pushes both full counters over the top at once, from 32767 to -32768.
  addResult(team, 1, 0);
  EXPECT_EQ(team.pointsFor, -32768);
  EXPECT_EQ(team.won, -32768);
  team = Team();
  team.won = 16383;
  team.tied = 1;
  addResult(team, 0, 0);
  // 2 * won + tied wraps to -32768 and 2 * (won + tied) to -32766.
  EXPECT_EQ(team.percentage, -32768.0F / -32766.0F);
}

TEST(TeamTest, WinningPercentageOfTheCountersAsTheyStand) {
  struct Case {
    const char* name;
    std::int16_t won, lost, tied;
    float percentage;
  };
  const Case cases[] = {
      {"no games", 0, 0, 0, 0.5F},
      {"3-1-0", 3, 1, 0, 0.75F},
      {"0-2-1", 0, 2, 1, 1.0F / 6.0F},
      {"numerator and denominator wrap", 16383, 0, 2, -32768.0F / -32766.0F},
      {"denominator wraps to 0", 0, 32767, 1, 0.5F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Team team(3);
    team.won = c.won;
    team.lost = c.lost;
    team.tied = c.tied;
    // A marker that none of the cases yields: it shows that the function neither uses the stored
    // percentage nor writes to it.
    team.percentage = 2.0F;
    EXPECT_EQ(winningPercentage(team), c.percentage);
    EXPECT_EQ(team.percentage, 2.0F);
  }
}

TEST(TeamTest, TeamNumbersAreOneToSixty) {
  for (int number = -70; number <= 70; ++number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(isTeamNumber(number), number >= 1 && number <= 60);
  }
  // The parameter is an int, so the extremes would be accepted by mistake if the number were cut
  // to 16 bits before the test: the smallest int would become 0 and the largest -1, and neither
  // may pass.
  EXPECT_FALSE(isTeamNumber(std::numeric_limits<int>::min()));
  EXPECT_FALSE(isTeamNumber(std::numeric_limits<int>::max()));
}

TEST(TeamTest, CompareTeamsByNumber) {
  struct Case {
    std::int16_t a;
    std::int16_t b;
    std::int16_t expected;
  };
  // The last pair rules out comparing by a 16-bit subtraction: -32768 - 32767 is -65535, which
  // wraps to 1 and would put the teams the wrong way round.
  const Case cases[] = {{1, 2, -1}, {2, 1, 1}, {5, 5, 0}, {-3, 2, -1}, {-32768, 32767, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    // Only one side has a name, so the equal pair also shows that texts play no part in the match.
    EXPECT_EQ(compareTeams(Team(c.a, "x", "", "", ""), Team(c.b)), c.expected);
  }
}

class TeamListTest : public testing::Test {
 protected:
  void SetUp() override {
    // Team 2 goes in before team 1, so a walk in number order proves that the list sorts.
    teams.insert(Team(2, "Lions", "", "", ""), compareTeams);
    teams.insert(Team(1, "Hawks", "", "", ""), compareTeams);
  }

  Team stored(std::int16_t number) {
    Team team(number);
    // A miss is reported but does not stop the test; the caller then gets the bare key with a
    // reset record.
    EXPECT_EQ(teams.find(team, compareTeams), 0);
    return team;
  }

  OrderedList<Team> teams;
};

TEST_F(TeamListTest, WalksInNumberOrderAndRefusesARepeatedNumber) {
  // The refused insert must also leave the first team 2 alone, which the name check at the end
  // confirms.
  EXPECT_EQ(teams.insert(Team(2, "Other", "", "", ""), compareTeams), 1);
  EXPECT_EQ(teams.insert(Team(-4), compareTeams), 0);
  std::vector<std::int16_t> numbers;
  // Starts the walk at the front; `next` gives 0 for as long as it hands out a team.
  teams.reset();
  Team team;
  while (teams.next(team) == 0) {
    numbers.push_back(team.number);
  }
  EXPECT_EQ(numbers, (std::vector<std::int16_t>{-4, 1, 2}));
  EXPECT_EQ(stored(2).name, "Lions");
}

TEST_F(TeamListTest, ApplyResultUpdatesBothTeams) {
  ASSERT_EQ(applyResult(teams, 1, 2, 21, 14), 0);
  expectRecord(stored(1), 1, 0, 0, 21, 14, 1.0F);
  expectRecord(stored(2), 0, 1, 0, 14, 21, 0.0F);
  EXPECT_EQ(stored(1).name, "Hawks");
  ASSERT_EQ(takeBackResult(teams, 1, 2, 21, 14), 0);
  expectRecord(stored(1), 0, 0, 0, 0, 0, 0.5F);
  expectRecord(stored(2), 0, 0, 0, 0, 0, 0.5F);
}

TEST_F(TeamListTest, AMissingTeamChangesNothing) {
  struct Case {
    std::int16_t home;
    std::int16_t visitor;
  };
  // In the first pair the home team is found and only the visitor is missing, the one case where a
  // store made too early would change team 1.
  const Case cases[] = {{1, 9}, {9, 1}, {8, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.home << " v " << c.visitor);
    EXPECT_EQ(applyResult(teams, c.home, c.visitor, 21, 14), 1);
    EXPECT_EQ(takeBackResult(teams, c.home, c.visitor, 21, 14), 1);
    expectRecord(stored(1), 0, 0, 0, 0, 0, 0.5F);
    expectRecord(stored(2), 0, 0, 0, 0, 0, 0.5F);
  }
}

// Both copies are taken before either is stored, so the visitor's copy wins.
TEST_F(TeamListTest, ATeamPlayingItselfKeepsTheVisitorsSide) {
  // The home copy becomes 1-0-0 with 21-14 and the visitor's copy 0-1-0 with 14-21; the second
  // store replaces the first.
  ASSERT_EQ(applyResult(teams, 1, 1, 21, 14), 0);
  expectRecord(stored(1), 0, 1, 0, 14, 21, 0.0F);
  // Both copies now start from the stored loss. The visitor's copy removes exactly that loss and
  // is again stored last, so the record returns to zero.
  ASSERT_EQ(takeBackResult(teams, 1, 1, 21, 14), 0);
  expectRecord(stored(1), 0, 0, 0, 0, 0, 0.5F);
}

TEST(TeamFamilyTest, OnlyTeamsTheStandingsCanOrderConsistentlyShareAFamily) {
  Team team;
  EXPECT_EQ(orderFamily(team), 0);
  team.pointsFor = 16383;
  EXPECT_EQ(orderFamily(team), 0);
  // One past the limit of 16383, with nothing scored against, so the difference is 16384.
  team.pointsFor = 16384;
  EXPECT_LT(orderFamily(team), 0);
  team = Team();
  team.percentage = std::numeric_limits<float>::quiet_NaN();
  EXPECT_LT(orderFamily(team), 0);
}

}  // namespace
