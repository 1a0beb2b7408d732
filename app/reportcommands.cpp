// The report commands of TLeagueApp. The command's block of ten names the destination (140 the
// screen, 150 the printer, 160 a file) and its last digit the report; the Date Scores reports
// first ask for the date and the Team Record reports for the team, and end silently when that
// is cancelled.

#include <sstream>

#include "app/commands.h"
#include "app/leagueapp.h"
#include "app/reporttext.h"
#include "editing/teampick.h"
#include "reports/printer.h"
#include "tui/messagebox.h"

namespace {

void showPrinterStatus(PrinterStatus status) {
  if (status == PrinterStatus::notReady) {
    messageBox(
        "\x03"
        "Printer Not Ready ...",
        mfError | mfOKButton);
  }
}

// The Team Record pick list's action button for each destination.
std::string_view teamRecordAction(ushort block) {
  switch (block) {
    case cmShowStandings:
      return "Display";
    case cmPrintStandings:
      return "Print";
    default:
      return "Save";
  }
}

}  // namespace

void TLeagueApp::reportCommand(ushort command) {
  if (command == cmLineFeed) {
    showPrinterStatus(printLineFeed());
    return;
  }
  if (command == cmFormFeed) {
    showPrinterStatus(printFormFeed());
    return;
  }
  const auto report = static_cast<Report>(command % 10);
  const auto block = static_cast<ushort>(command - command % 10);
  ReportChoice choice;
  if (report == Report::dateScores) {
    notImplemented();
    return;
  }
  if (report == Report::teamRecord) {
    Team team;
    if (pickTeam(teams_, team, teamRecordAction(block), "Team Record") != cmOK) return;
    choice.teamNumber = team.number;
  }
  std::ostringstream text;
  writeReportText(text, report, league_, games_, teams_, choice);
  if (block == cmPrintStandings) {
    showPrinterStatus(printReport(text.str()));
  } else {
    notImplemented();
  }
}
