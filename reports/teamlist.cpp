/*
 * Writes the team list by walking the divisions and looking up each of their team numbers in the
 * league's teams, so a team listed in no division does not appear.
 */
#include "reports/teamlist.h"

#include "reports/field.h"
#include "reports/headings.h"
#include "reports/teamlookup.h"

namespace {

void writeTeamLine(std::ostream& text, const Team& team) {
  // The fixed widths and blanks add up to 75 columns.
  text << blanks(4) << alignRight(team.number, 3) << " - " << alignLeft(team.name, 16) << blanks(3)
       << alignLeft(team.coach, 16) << blanks(1) << alignRight(team.phone, 14) << blanks(3)
       << alignLeft(team.comment, 12) << '\n';
}

}  // namespace

void writeTeamList(std::ostream& text, const League& league) {
  writeLeagueTitle(text, league);
  for (const Division& division : league.divisions) {
    writeDivisionHeading(text, division);
    text << '\n';
    for (const std::int16_t number : division.teamNumbers) {
      writeTeamLine(text, lookUpTeam(league.teams, number));
    }
  }
}
