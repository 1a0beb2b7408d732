/*
 * Ranks each division's teams and writes them as the Standings report. For every division the
 * writer refills one shared list through divisionStandings, which inserts team by team with
 * standingsOrder, and then prints the list from front to back. No game is read: the records stored
 * with the teams are enough.
 */
#include "reports/standings.h"

#include "reports/field.h"
#include "reports/headings.h"
#include "reports/teamlookup.h"

namespace {

std::int16_t pointDifference(const Team& team) {
  return static_cast<std::int16_t>(team.pointsFor - team.pointsAgainst);
}

void writeColumnHeading(std::ostream& text) {
  // The widths end each heading over its column in writeTeamLine: W at 8 + 16 + 1 + 3 = 28, then L
  // at 2 + 3 = 5 more.
  text << alignRight("W", 28) << alignRight("L", 5) << alignRight("T", 5) << alignRight("PF", 8)
       << alignRight("PA", 5) << '\n';
}

void writeTeamLine(std::ostream& text, const Team& team) {
  text << blanks(8) << alignLeft(team.name, 16) << blanks(1) << alignRight(team.won, 3) << blanks(2)
       << alignRight(team.lost, 3) << blanks(2) << alignRight(team.tied, 3) << blanks(5)
       << alignRight(team.pointsFor, 3) << blanks(2) << alignRight(team.pointsAgainst, 3) << '\n';
}

void writeDivision(std::ostream& text, const Division& division, const OrderedList<Team>& teams,
                   OrderedList<Team>& standings) {
  divisionStandings(division, teams, standings);
  writeDivisionHeading(text, division);
  writeColumnHeading(text);
  for (const Team& team : standings) writeTeamLine(text, team);
}

}  // namespace

std::int16_t standingsOrder(const Team& candidate, const Team& stored) {
  for (const char key : standingsKeys) {
    if (key == 'A' && candidate.percentage != stored.percentage) {
      return stored.percentage > candidate.percentage ? 1 : -1;
    }
    if (key == 'E' && pointDifference(candidate) != pointDifference(stored)) {
      // Candidate +30 against stored +15 gives 15 - 30 = -15, so the candidate goes first.
      return static_cast<std::int16_t>(pointDifference(stored) - pointDifference(candidate));
    }
  }
  return 1;
}

void divisionStandings(const Division& division, const OrderedList<Team>& teams,
                       OrderedList<Team>& standings) {
  // The list still holds the previous division's teams when writeStandings passes it in again.
  standings.clear();
  for (const std::int16_t number : division.teamNumbers) {
    standings.insert(lookUpTeam(teams, number), standingsOrder);
  }
}

void writeStandings(std::ostream& text, const League& league) {
  writeLeagueTitle(text, league);
  OrderedList<Team> standings;
  for (const Division& division : league.divisions) {
    writeDivision(text, division, league.teams, standings);
  }
}
