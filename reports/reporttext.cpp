/*
 * Turns a report kind into a call of that report's writer, passing on the stream and the league;
 * the kinds with an extra input take it from the choice.
 */
#include "reports/reporttext.h"

#include "reports/gamereports.h"
#include "reports/standings.h"
#include "reports/table.h"
#include "reports/teamlist.h"
#include "reports/teamrecord.h"

void writeReportText(std::ostream& text, Report report, const League& league,
                     const ReportChoice& choice) {
  // With no default case, a value outside the enumeration writes nothing to the stream.
  switch (report) {
    case Report::standings:
      writeStandings(text, league);
      return;
    case Report::schedule:
      writeSchedule(text, league);
      return;
    case Report::results:
      writeResults(text, league);
      return;
    case Report::dateScores:
      writeDateScores(text, league, choice.date);
      return;
    case Report::teamList:
      writeTeamList(text, league);
      return;
    case Report::teamRecord:
      writeTeamRecord(text, league, choice.teamNumber);
      return;
    case Report::table:
      writeTable(text, league);
      return;
  }
}
