/*
 * Nests two cursor walks, the league's divisions and within each the division's team numbers, and
 * looks every number up in the team list to write its line.
 */
#include "reports/teamlist.h"

#include "reports/field.h"
#include "reports/headings.h"
#include "reports/teamlookup.h"

namespace {

void writeTeamLine(std::ostream& text, const Team& team) {
  text << blanks(4) << alignRight(team.number, 3) << " - " << alignLeft(team.name, 16) << blanks(3)
       << alignLeft(team.coach, 16) << blanks(1) << alignRight(team.phone, 14) << blanks(3)
       << alignLeft(team.comment, 12) << '\n';
}

}  // namespace

void writeTeamList(std::ostream& text, League& league, const OrderedList<Team>& teams) {
  writeLeagueTitle(text, league);
  // Starts at the first division wherever an earlier walk left the cursor.
  league.divisions.reset();
  Division division;
  while (league.divisions.next(division) == 0) {
    writeDivisionHeading(text, division);
    text << '\n';
    resetTeamNumbers(division);
    std::int16_t number = 0;
    while (nextTeamNumber(division, number) == 0) writeTeamLine(text, lookUpTeam(teams, number));
  }
}
