/*
 * Compares one whole team list with its expected text, covering the order of divisions and teams,
 * a number without a team, an empty division and texts too wide for their columns.
 */
#include "reports/teamlist.h"

#include <gtest/gtest.h>

#include <string>

#include "reports/testleague.h"

namespace {

TEST(TeamListTest, EveryDivisionWithItsTeamsInNumberOrder) {
  TestLeague league;
  setLeagueName(league.league, "Central League");
  league.addTeam(1, "Hawks", "J. Smith", "555-1234", "Champions");
  league.addTeam(2, "Lions", "M. Garcia", "(555) 555-8676", "new team");
  league.addTeam(3, "Owls");
  // Each text of this team exceeds its field, such as 19 characters of name in 16, so the line
  // shows that fields grow and push the rest right instead of cutting.
  league.addTeam(12, "Mountain Lions Club", "A Coach With A Long Name", "555-0000 ext. 12",
                 "A comment too long");
  // Given as 12, 7, 1 but listed as 1, 7, 12; no team bears 7, so its line has the number alone.
  league.addDivision("East", "North", {12, 7, 1});
  league.addDivision("", "Open", {2});
  league.addDivision("West", "Central", {1});
  league.addDivision("West", "Empty", {});

  EXPECT_EQ(written(writeTeamList, league),
            reportLines({
                "                                 Central League|",
                "                                 --------------|",
                "",
                "",
                "      2 - Lions              M. Garcia        (555) 555-8676   new team    |",
                "",
                "East - North|",
                "",
                "      1 - Hawks              J. Smith               555-1234   Champions   |",
                "      7 -                                                                  |",
                "     12 - Mountain Lions Club   A Coach With A Long Name 555-0000 ext. 12   A "
                "comment too "
                "long|",
                "",
                "West - Central|",
                "",
                "      1 - Hawks              J. Smith               555-1234   Champions   |",
                "",
                "West - Empty|",
                "",
            }));
}

}  // namespace
