/*
 * Routes a report kind to the function that prints it, passing each one just the model parts and
 * the field of the choice that it uses.
 */
#include "reports/reporttext.h"

#include "reports/gamereports.h"
#include "reports/standings.h"
#include "reports/teamlist.h"
#include "reports/teamrecord.h"

void writeReportText(std::ostream& text, Report report, League& league, OrderedList<Game>& games,
                     const OrderedList<Team>& teams, const ReportChoice& choice) {
  switch (report) {
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // without a writer.
    case Report::standings:
      writeStandings(text, league, teams);
      return;
    case Report::schedule:
      writeSchedule(text, games, teams);
      return;
    case Report::results:
      writeResults(text, games, teams);
      return;
    case Report::dateScores:
      writeDateScores(text, games, teams, choice.date);
      return;
    case Report::teamList:
      writeTeamList(text, league, teams);
      return;
    case Report::teamRecord:
      writeTeamRecord(text, games, teams, choice.teamNumber);
      return;
  }
}
