// The report commands of TLeagueApp. The command's block of ten names the destination (140 the
// screen, 150 the printer, 160 a file) and its last digit the report; the Date Scores reports
// first ask for the date and the Team Record reports for the team, and end silently when that
// is cancelled.

#include <array>
#include <sstream>

#include "app/commands.h"
#include "app/leagueapp.h"
#include "editing/teampick.h"
#include "reports/reporttext.h"
#include "reportviews/enterdate.h"
#include "reportviews/printcommands.h"
#include "reportviews/reportwindow.h"
#include "reportviews/savereport.h"
#include "terminal/codepage437.h"
#include "tui/desktop.h"

namespace {

// The report windows' titles, by report; Game Results and Date Scores share theirs.
constexpr std::array<std::string_view, 7> kWindowTitles = {
    "Standings", "Schedule", "Scores", "Scores", "Team List", "Team Record", "Table"};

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
    sendLineFeed();
    return;
  }
  if (command == cmFormFeed) {
    sendFormFeed();
    return;
  }
  const auto report = static_cast<Report>(command % 10);
  const auto block = static_cast<ushort>(command - command % 10);
  ReportChoice choice;
  if (report == Report::dateScores && enterDate(choice.date) != cmOK) return;
  if (report == Report::teamRecord) {
    Team team;
    if (pickTeam(league_.teams, team, teamRecordAction(block), "Team Record") != cmOK) return;
    choice.teamNumber = team.number;
  }
  std::ostringstream text;
  writeReportText(text, report, league_, choice);
  switch (block) {
    case cmShowStandings:
      showReport(*deskTop, utf8ToCp437(leagueFile_.fileName()), text.str(),
                 kWindowTitles[static_cast<std::size_t>(report)], reportSource(report, choice));
      return;
    case cmPrintStandings:
      sendReportToPrinter(text.str());
      return;
    default:
      saveReport(text.str());
      return;
  }
}

ReportSource TLeagueApp::reportSource(Report report, const ReportChoice& choice) {
  return [this, report, choice](std::string& text) {
    if (report == Report::teamRecord) {
      Team team(choice.teamNumber);
      if (league_.teams.find(team, compareTeams) != 0) return false;
    }
    std::ostringstream lines;
    writeReportText(lines, report, league_, choice);
    text = lines.str();
    return true;
  };
}

void TLeagueApp::followLeague() {
  showUndoSteps();
  if (leagueFile_.changes() == changesShown_) return;
  changesShown_ = leagueFile_.changes();
  remakeReports(*deskTop);
}
