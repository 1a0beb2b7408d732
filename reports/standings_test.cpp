/*
 * Checks the ranking rule on pairs of teams, then the whole text of the report, then the title and
 * division headings. The report tests compare complete output, so a change of a single blank or
 * column width fails them. TestLeague supplies the leagues, and a writer turns them into text.
 */
#include "reports/standings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "reports/headings.h"
#include "reports/teamlist.h"
#include "reports/testleague.h"

namespace {

// Makes the record in a test league and reads the team back; `team` starts with the number alone,
// as the key for find.
Team teamWithRecord(std::int16_t won, std::int16_t lost, std::int16_t tied, std::int16_t pointsFor,
                    std::int16_t pointsAgainst) {
  TestLeague league;
  league.addTeamWithRecord(1, "", won, lost, tied, pointsFor, pointsAgainst);
  Team team(1);
  league.league.teams.find(team, compareTeams);
  return team;
}

TEST(StandingsOrderTest, PercentageFirstThenPointDifferenceAndNeverEqual) {
  struct Row {
    const char* name;
    Team candidate;
    Team stored;
    // The exact value, not only its sign: 1 or -1 where the percentage decides, the difference of
    // the point differences where that decides.
    int expected;
  };
  // The first two rows set a better percentage against a worse difference (-49 against +49), so
  // the order of the criteria matters. No games counts as .500, and 3-1-0 and 2-0-2 are both .750,
  // so there the differences decide: 15 - 10 = 5. In the last row -20000 - 20000 = -40000, which
  // is 25536 in 16 bits.
  const Row rows[] = {
      {"higher percentage goes first", teamWithRecord(2, 0, 0, 1, 50),
       teamWithRecord(1, 1, 0, 50, 1), -1},
      {"lower percentage goes after", teamWithRecord(1, 1, 0, 50, 1),
       teamWithRecord(2, 0, 0, 1, 50), 1},
      {"no games ranks with as many wins as losses", teamWithRecord(0, 0, 0, 0, 0),
       teamWithRecord(1, 1, 0, 10, 20), -10},
      {"a tie counts half a win", teamWithRecord(3, 1, 0, 20, 10), teamWithRecord(2, 0, 2, 20, 5),
       5},
      {"larger difference goes first", teamWithRecord(3, 1, 0, 40, 10),
       teamWithRecord(2, 0, 2, 20, 5), -15},
      {"equal in every key goes after", teamWithRecord(1, 1, 0, 10, 10),
       teamWithRecord(1, 1, 0, 20, 20), 1},
      {"differences in 16-bit arithmetic", teamWithRecord(1, 1, 0, 20000, 0),
       teamWithRecord(1, 1, 0, 0, 20000), 25536},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(standingsOrder(row.candidate, row.stored), row.expected);
  }
}

// standingsOrder passes over a letter it has no branch for, so a changed key string would alter
// the ranking without an error.
TEST(StandingsOrderTest, KeysArePercentageThenDifference) { EXPECT_EQ(standingsKeys, "AE"); }

TEST(StandingsTest, EveryDivisionWithItsTeamsBestFirst) {
  TestLeague league;
  setLeagueName(league.league, "Central League");
  league.addTeamWithRecord(1, "Hawks", 1, 1, 0, 20, 30);
  league.addTeamWithRecord(2, "Eagles", 2, 0, 0, 40, 10);
  league.addTeam(3, "Owls");
  league.addTeamWithRecord(4, "Lions", 3, 1, 0, 75, 40);
  league.addTeamWithRecord(5, "Tigers", 3, 1, 0, 30, 20);
  league.addTeamWithRecord(6, "Bears", 2, 0, 2, 40, 20);
  // Falcons are in no division below, so they must be missing from the report.
  league.addTeamWithRecord(8, "Falcons", 0, 2, 0, 0, 1);
  // Team 7 does not exist and is level with the Owls at .500 and 0; listed first here, it still
  // prints after them because 3 comes before 7. Hawks are in two divisions and print in both.
  league.addDivision("North", "East", {7, 3, 2, 1});
  league.addDivision("North", "", {4, 1});
  // Added third, it prints first, with only a blank line as its heading because the conference
  // name is empty.
  league.addDivision("", "West", {5, 6});
  league.addDivision("South", "Empty", {});

  EXPECT_EQ(written(writeStandings, league),
            reportLines({
                "                                 Central League|",
                "                                 --------------|",
                "",
                "                           W    L    T      PF   PA|",
                "        Bears              2    0    2      40   20|",
                "        Tigers             3    1    0      30   20|",
                "",
                "North|",
                "                           W    L    T      PF   PA|",
                "        Lions              3    1    0      75   40|",
                "        Hawks              1    1    0      20   30|",
                "",
                "North - East|",
                "                           W    L    T      PF   PA|",
                "        Eagles             2    0    0      40   10|",
                "        Owls               0    0    0       0    0|",
                "                           0    0    0       0    0|",
                "        Hawks              1    1    0      20   30|",
                "",
                "South - Empty|",
                "                           W    L    T      PF   PA|",
            }));
}

TEST(LeagueReportsTest, ALeagueWithoutDivisionsGivesTheTitleOnly) {
  for (const LeagueWriter write : {writeStandings, writeTeamList}) {
    TestLeague league;
    setLeagueName(league.league, "Central League");
    league.addTeam(1, "Hawks");
    EXPECT_EQ(written(write, league), reportLines({
                                          "                                 Central League|",
                                          "                                 --------------|",
                                      }));
  }
}

TEST(StandingsTest, WideValuesPushTheRestOfTheLineRight) {
  TestLeague league;
  // Fields pad but do not cut: the name takes 21 places instead of 16 and 1000 takes 4 instead of
  // 3, so the wins end at column 34 instead of 28.
  league.addTeamWithRecord(1, "The Longest Team Name", 1000, 0, 0, 25000, -1234);
  league.addDivision("A", "B", {1});
  EXPECT_EQ(written(writeStandings, league),
            reportLines({
                "                                        |",
                "                                        |",
                "",
                "A - B|",
                "                           W    L    T      PF   PA|",
                "        The Longest Team Name 1000    0    0     25000  -1234|",
            }));
}

TEST(CentredTitleTest, CentredOnEightyColumnsAndUnderlined) {
  struct Row {
    std::string title;
    int indent;
  };
  // The indent is half the columns left of 80, rounded down: (80 - 14) / 2 = 33, (80 - 3) / 2 =
  // 38. From 79 characters on it is 0.
  const Row rows[] = {
      {"Central League", 33},
      {"", 40},
      {"Odd", 38},
      {std::string(79, 'x'), 0},
      {std::string(80, 'x'), 0},
      {std::string(81, 'x'), 0},
      {std::string(90, 'x'), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    std::ostringstream text;
    writeCentredTitle(text, row.title);
    const std::string indent(static_cast<std::size_t>(row.indent), ' ');
    EXPECT_EQ(text.str(),
              indent + row.title + "\n" + indent + std::string(row.title.size(), '-') + "\n");
  }
}

TEST(DivisionHeadingTest, ConferenceAndDivisionNames) {
  struct Row {
    const char* conference;
    const char* division;
    const char* expected;
  };
  // A division name shows only after a conference name; without one the heading is just the blank
  // line.
  const Row rows[] = {
      {"North", "East", "\nNorth - East\n"},
      {"North", "", "\nNorth\n"},
      {"", "East", "\n"},
      {"", "", "\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    std::ostringstream text;
    writeDivisionHeading(text, Division(row.conference, row.division));
    EXPECT_EQ(text.str(), row.expected);
  }
}

}  // namespace
