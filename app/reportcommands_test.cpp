/*
 * Runs the report commands through the whole application and checks the windows, the printed bytes
 * and the saved files they leave. A test queues commands, typed text and keys, then play() works
 * through them, so a check that must fall between two commands is queued as an action. The
 * parameterised tests open a window for each report, make one change to the league and compare
 * each window with text written afresh from the league. They pair windows with reports by
 * position, so the order of opening matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "app/apptest_internal.h"
#include "app/commands.h"
#include "leaguefile/leaguewriter.h"
#include "reports/reporttext.h"
#include "reportviews/reportviewer.h"
#include "reportviews/reportwindow.h"
#include "tui/desktop.h"

namespace {

class ReportCommandsTest : public AppTest, public ::testing::Test {
 protected:
  // Points the printer at a plain file in the test's folder, which printed() reads back. The
  // folder is inherited, so it exists before this initializer uses it.
  ScopedVariable printer{"TABULON_PRINTER", (folder.path() / "PRINTER").string()};

  void SetUp() override {
    folder.copyFixture("CITY.LGE");
    folder.copyFixture("RIVER.LGE");
    closeVersionBox();
  }

  // Only queues the command and the name; the league is open once play() has run. The name goes
  // without its extension, "CITY" for CITY.LGE.
  void open(const std::string& name) {
    command(cmOpen);
    typeName(name);
  }
  // Follows the order of the desktop's subviews, which the expected lists take to be the order of
  // opening. The cast passes over views that are not report windows.
  std::vector<std::string> windowTitles() {
    std::vector<std::string> titles;
    for (TView* view : TProgram::deskTop->subviews()) {
      if (auto* window = dynamic_cast<TReportWindow*>(view)) titles.push_back(window->title);
    }
    return titles;
  }
  // Reads as empty when nothing was printed, which the cancelling test relies on.
  std::string printed() const { return readFile(folder.path() / "PRINTER"); }
  // Types a date into the Enter Date dialog, field by field.
  void typeDate(const std::string& month, const std::string& day, const std::string& year) {
    // Tab moves to the next field and Enter accepts the dialog, so "3", "5", "92" gives 3/05/92.
    screen.pushText(month);
    screen.pushKey(kbTab);
    screen.pushText(day);
    screen.pushKey(kbTab);
    screen.pushText(year);
    screen.pushKey(kbEnter);
  }
};

// Results and Date Scores both appear as "Scores", and the second Standings command adds an eighth
// window instead of returning to the first.
TEST_F(ReportCommandsTest, ScreenReportsOpenOneWindowEachNamedAfterTheLeague) {
  open("CITY");
  // These five ask nothing. The two commands that ask come separately below, each followed by the
  // input for its dialog.
  for (const ushort report :
       {cmShowStandings, cmShowSchedule, cmShowResults, cmShowTeamList, cmShowTable}) {
    command(report);
  }
  command(cmShowDateScores);
  typeDate("3", "5", "92");
  command(cmShowTeamRecord);
  // Enter takes the team the list starts on, the Hawks.
  screen.pushKey(kbEnter);
  command(cmShowStandings);
  play();
  const std::vector<std::string> expected = {
      "CITY - Standings", "CITY - Schedule",    "CITY - Scores",    "CITY - Team List",
      "CITY - Table",     "CITY - Scores",      "CITY - Team Record", "CITY - Standings"};
  EXPECT_EQ(windowTitles(), expected);
}

TEST_F(ReportCommandsTest, TileAndCascadeArrangeTheReportWindows) {
  std::vector<TRect> tiled;
  std::vector<TRect> cascaded;
  auto boundsOfWindows = [](std::vector<TRect>& into) {
    for (TView* view : TProgram::deskTop->subviews()) {
      if (dynamic_cast<TReportWindow*>(view) != nullptr) into.push_back(view->getBounds());
    }
  };
  // Both commands also run before there is any report window, so arranging has to cope with having
  // nothing to arrange.
  command(cmTile);
  command(cmCascade);
  open("CITY");
  command(cmShowStandings);
  command(cmShowSchedule);
  command(cmTile);
  // The bounds are taken while the input plays, because the Cascade that follows moves the same
  // windows again.
  screen.pushAction([&] { boundsOfWindows(tiled); });
  command(cmCascade);
  screen.pushAction([&] { boundsOfWindows(cascaded); });
  play();
  ASSERT_EQ(tiled.size(), 2U);
  ASSERT_EQ(cascaded.size(), 2U);
  const TRect desktop = TProgram::deskTop->getExtent();
  EXPECT_EQ(tiled[0].a, desktop.a);
  EXPECT_EQ(tiled[1].b, desktop.b);
  // A rectangle's b lies just outside it, so equal values mean that the two windows touch without
  // a gap or an overlap.
  EXPECT_EQ(tiled[0].b.x, tiled[1].a.x);
  EXPECT_EQ(cascaded[0].a, desktop.a);
  EXPECT_EQ(cascaded[1].a, (TPoint{desktop.a.x + 1, desktop.a.y + 1}));
}

TEST_F(ReportCommandsTest, TheWindowShowsTheReportOverTheDesktop) {
  open("CITY");
  command(cmShowStandings);
  snap(TRect(0, 1, 80, 10));
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], " CITY - Standings "));
  EXPECT_TRUE(shows(shots[0], "City League"));
  EXPECT_TRUE(shows(shots[0], "        Hawks              1    0    0      21   14"));
}

// One cancelled choice for the screen, the printer and a file each, plus both dialogs on the
// screen. A command that went on after Esc would leave a window or printed text behind.
TEST_F(ReportCommandsTest, CancelledChoicesShowNothing) {
  open("CITY");
  command(cmShowDateScores);
  screen.pushKey(kbEsc);
  command(cmShowTeamRecord);
  screen.pushKey(kbEsc);
  command(cmPrintDateScores);
  screen.pushKey(kbEsc);
  command(cmSaveTeamRecord);
  screen.pushKey(kbEsc);
  play();
  EXPECT_TRUE(windowTitles().empty());
  EXPECT_EQ(printed(), "");
}

TEST_F(ReportCommandsTest, DateScoresShowsTheGamesOfTheTypedDate) {
  open("CITY");
  command(cmPrintDateScores);
  typeDate("3", "5", "92");
  play();
  EXPECT_EQ(printed(),
            "                             3/05/92\n\r"
            "                            --------\n\r"
            "\n\r"
            "          Hawks             21   14    Lions               opening day \n\r");
}

// Down moves from the Hawks to the Lions, so the printed name shows that the picked team, not the
// first one, reached the report.
TEST_F(ReportCommandsTest, TeamRecordReportsThePickedTeam) {
  open("CITY");
  command(cmPrintTeamRecord);
  snap();
  screen.pushKey(kbDown);
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "Team Record"));
  // The button's label follows the destination: a print command offers "Print" where the screen
  // command has "Display".
  EXPECT_TRUE(shows(shots[0], "Print"));
  // 44 characters are the 37 spaces of the centred title, the 5 of "Lions" and the line end of 2.
  EXPECT_EQ(printed().substr(0, 44), std::string(37, ' ') + "Lions\n\r");
}

TEST_F(ReportCommandsTest, PrinterGetsLineFeedThenCarriageReturn) {
  open("RIVER");
  command(cmPrintStandings);
  command(cmLineFeed);
  command(cmFormFeed);
  play();
  std::string expected;
  // Turns the fixture's "\r\n" into the printer's "\n\r" by dropping each carriage return and
  // adding one after each line feed.
  for (const char c : fixture("RIVER-standings.TXT")) {
    if (c == '\r') continue;
    expected += c;
    if (c == '\n') expected += '\r';
  }
  // The Line Feed command sends its pair the other way round from a report line: carriage return
  // first.
  EXPECT_EQ(printed(), expected + "\r\n\f");
}

TEST_F(ReportCommandsTest, LineAndFormFeedNeedNoLeague) {
  EXPECT_TRUE(TView::commandEnabled(cmLineFeed));
  command(cmLineFeed);
  command(cmFormFeed);
  play();
  EXPECT_EQ(printed(), "\r\n\f");
}

TEST_F(ReportCommandsTest, AnUnreachablePrinterSaysSo) {
  // The folder "no" is never created, so the printer file cannot be opened. This value replaces
  // the one the fixture set.
  const ScopedVariable unreachable("TABULON_PRINTER", (folder.path() / "no" / "printer").string());
  open("CITY");
  command(cmPrintStandings);
  snap();
  // Closes the error box; left open, it would take the input meant for the Form Feed command.
  screen.pushKey(kbEnter);
  command(cmFormFeed);
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 2U);
  for (const std::string& shot : shots) {
    EXPECT_TRUE(shows(shot, "Error"));
    EXPECT_TRUE(shows(shot, "Printer Not Ready ..."));
  }
}

// Display > File and Print > Table write the Table as they write every report.
TEST_F(ReportCommandsTest, TheTableGoesToAFileAndThePrinter) {
  open("RIVER");
  command(cmSaveTable);
  typeName("TABLE");
  command(cmPrintTable);
  play();
  const std::string file = readFile("TABLE.TXT");
  EXPECT_NE(file.find(" Pos  Team              GP    W    T    L     PF    PA   Diff    Pct\r\n"),
            std::string::npos)
      << file;
  // The same line is looked for in both outputs and differs only in its end, "\r\n" in the file
  // and "\n\r" on the printer.
  EXPECT_NE(file.find("      Lions above Owls: difference -28 to -30\r\n"), std::string::npos);
  EXPECT_NE(printed().find("      Lions above Owls: difference -28 to -30\n\r"), std::string::npos);
}

TEST_F(ReportCommandsTest, FileReportsAreTheTextWithCarriageReturnLineFeeds) {
  open("RIVER");
  command(cmSaveStandings);
  typeName("REPORT");
  play();
  EXPECT_EQ(readFile("REPORT.TXT"), fixture("RIVER-standings.TXT"));

  // Written directly, between two calls of play(), so the file is already there when the second
  // save asks for its name.
  writeFile("REPORT.TXT", "old");
  command(cmSaveStandings);
  typeName("REPORT");
  snap();
  screen.pushKey(kbEsc);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "'REPORT' Already Exists ..."));
  EXPECT_EQ(readFile("REPORT.TXT"), "old");
}

// Report windows follow the league: each kind of change, made through its command, leaves every
// open report window showing what the same report command would show now.
struct Typed {
  std::string text;  // typed when not empty, else the key is pressed
  ushort key = kbNoKey;
};

// One row of the change tests. An empty shownAfter or goneAfter leaves that check out, as in the
// "add team" row, where the comparison with fresh text does the work.
struct LeagueChange {
  const char* what;
  ushort command;
  std::vector<Typed> input;  // the keys of the command's dialogs
  std::string shownAfter;    // what some window shows only after the change (if any)
  std::string goneAfter;     // what some window shows only before it (if any)
};

class FollowingWindowsTest : public ReportCommandsTest,
                             public ::testing::WithParamInterface<LeagueChange> {
 protected:
  void openEveryReport();
  // Queues the change without running it, so a caller can put actions before and after it.
  void perform(const LeagueChange& change) {
    command(change.command);
    for (const Typed& typed : change.input) {
      if (typed.text.empty()) {
        screen.pushKey(typed.key);
      } else {
        screen.pushText(typed.text);
      }
    }
  }
};

// The windows the change tests open, in this order, and what each shows.
struct OpenReport {
  ushort command;
  Report report;
  ReportChoice choice;
};

// Must list the reports in the order their windows open, since windows and reports are matched by
// index. The choices must agree with what openEveryReport() enters: 3/05/92 and the first team,
// number 1.
std::vector<OpenReport> openReports() {
  ReportChoice date;
  setCalendar(date.date, 3, 5, 92);
  ReportChoice hawks;
  hawks.teamNumber = 1;
  return {{cmShowStandings, Report::standings, {}}, {cmShowSchedule, Report::schedule, {}},
          {cmShowResults, Report::results, {}},     {cmShowDateScores, Report::dateScores, date},
          {cmShowTeamList, Report::teamList, {}},   {cmShowTeamRecord, Report::teamRecord, hawks},
          {cmShowTable, Report::table, {}}};
}

void FollowingWindowsTest::openEveryReport() {
  for (const OpenReport& report : openReports()) {
    command(report.command);
    if (report.report == Report::dateScores) typeDate("3", "5", "92");
    if (report.report == Report::teamRecord) screen.pushKey(kbEnter);
  }
}

// The lines a report window shows, each followed by a line feed.
std::string shownText(const TReportWindow& window) {
  std::string text;
  const TLineCollection& lines = window.viewer()->lines();
  for (short i = 0; i < lines.getCount(); ++i) text.append(lines.at(i)).append(1, '\n');
  return text;
}

// The desktop keeps the windows, and a later command may close some, so fetch the list again after
// each play().
std::vector<TReportWindow*> reportWindows() {
  std::vector<TReportWindow*> windows;
  for (TView* view : TProgram::deskTop->subviews()) {
    if (auto* window = dynamic_cast<TReportWindow*>(view)) windows.push_back(window);
  }
  return windows;
}

// Every open window shows what its report command would show now; returns all they show.
std::string expectEveryWindowFresh(const League& league) {
  const std::vector<TReportWindow*> windows = reportWindows();
  const std::vector<OpenReport> reports = openReports();
  // An EXPECT, since an ASSERT cannot be used in a function that returns a value. The loop below
  // therefore stops at the shorter list when the counts differ.
  EXPECT_EQ(windows.size(), reports.size());
  std::string everything;
  for (std::size_t i = 0; i < windows.size() && i < reports.size(); ++i) {
    SCOPED_TRACE(windows[i]->title);
    std::ostringstream now;
    writeReportText(now, reports[i].report, league, reports[i].choice);
    EXPECT_EQ(shownText(*windows[i]), now.str());
    everything += shownText(*windows[i]);
  }
  return everything;
}

// The bytes a save of the league writes.
std::string savedBytes(const League& league) {
  // Collects the writer's pieces in memory instead of a file, and so also compares league data
  // that no report shows.
  std::string bytes;
  writeLeague(league, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

TEST_P(FollowingWindowsTest, EveryWindowShowsTheLeagueAsItNowIs) {
  const LeagueChange& change = GetParam();
  open("CITY");
  openEveryReport();
  perform(change);
  snap();
  play();
  // Without this, a row whose keys missed their dialog could pass: an unchanged league also
  // matches its unchanged windows.
  EXPECT_TRUE(app.leagueFile().isModified());
  const std::string everything = expectEveryWindowFresh(app.league());
  if (!change.shownAfter.empty()) {
    EXPECT_TRUE(shows(everything, change.shownAfter));
  }
  if (!change.goneAfter.empty()) {
    EXPECT_FALSE(shows(everything, change.goneAfter));
  }
}

// Alt-Backspace takes the change back to the league as opened, byte for byte as a save writes it,
// with nothing left to save; Ctrl-Y makes it again. The windows follow both.
TEST_P(FollowingWindowsTest, EveryWindowFollowsUndoAndRedo) {
  open("CITY");
  openEveryReport();
  // Filled by the queued actions while play() runs, and compared by later actions of the same run.
  std::string opened;
  std::string changed;
  screen.pushAction([&] { opened = savedBytes(app.league()); });
  perform(GetParam());
  screen.pushAction([&] { changed = savedBytes(app.league()); });
  // Pressed once, so the whole change of a row has to be a single undo step.
  screen.pushKey(kbAltBack);
  screen.pushAction([&] {
    SCOPED_TRACE("undone");
    expectEveryWindowFresh(app.league());
    EXPECT_EQ(savedBytes(app.league()), opened);
    EXPECT_FALSE(app.leagueFile().isModified());
  });
  screen.pushKey(kbCtrlY);
  screen.pushAction([&] {
    SCOPED_TRACE("redone");
    expectEveryWindowFresh(app.league());
    EXPECT_EQ(savedBytes(app.league()), changed);
    // Guards against a change that did nothing, for which the undo and redo comparisons would hold
    // trivially.
    EXPECT_NE(changed, opened);
    EXPECT_TRUE(app.leagueFile().isModified());
  });
  play();
}

const Typed kEnter{"", kbEnter};
const Typed kTab{"", kbTab};
const Typed kEsc{"", kbEsc};

// Enter first picks the entry where a command starts with a list, and typed text replaces the
// field it lands in. In "modify game" the 4 replaces only the month, giving 4/05/92; in "change
// score" 7 replaces the Hawks' 21 against 14, turning their win into a loss.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfChange, FollowingWindowsTest,
    ::testing::Values(
        LeagueChange{"league name", cmLeagueName, {{"Town League"}, kEnter}, "Town League", ""},
        LeagueChange{
            "add division", cmAddDivision, {{"West"}, kTab, {"South"}, kEnter, kEsc}, "South", ""},
        LeagueChange{"delete division", cmDeleteDivision, {kEnter}, "", "East - North"},
        LeagueChange{"add team", cmAddTeam, {{"3"}, kTab, {"Bears"}, kEnter, kEsc}, "", ""},
        LeagueChange{"modify team", cmModifyTeam, {kEnter, {"Eagles"}, kEnter}, "Eagles", ""},
        LeagueChange{"add game",
                     cmAddGame,
                     {{"4"},
                      kTab,
                      {"2"},
                      kTab,
                      {"92"},
                      kTab,
                      {"7"},
                      kTab,
                      {"15"},
                      kTab,
                      kTab,
                      {"1"},
                      kTab,
                      {"2"},
                      kTab,
                      {"Park"},
                      kEnter,
                      kEsc},
                     "Park",
                     ""},
        LeagueChange{"delete game", cmDeleteGame, {{"", kbDown}, kEnter}, "", "South Field"},
        LeagueChange{"modify game", cmModifyGame, {kEnter, {"4"}, kEnter}, "4/05/92", ""},
        LeagueChange{
            "set score", cmSetScore, {kEnter, {"3"}, kTab, {"1"}, kEnter, kEsc}, "loss", ""},
        LeagueChange{"remove score", cmRemoveScore, {kEnter}, "", "win"},
        LeagueChange{"change score", cmChangeScore, {kEnter, {"7"}, kEnter}, "loss", ""}),
    [](const ::testing::TestParamInfo<LeagueChange>& row) {
      // Test names may not hold spaces, so "add team" becomes "add_team". Two rows must not end up
      // with the same name.
      std::string name;
      for (const char c : std::string(row.param.what)) name += c == ' ' ? '_' : c;
      return name;
    });

TEST_F(ReportCommandsTest, ATeamRecordWhoseTeamIsDeletedIsClosed) {
  open("CITY");
  command(cmAddTeam);
  screen.pushText("3");
  screen.pushKey(kbTab);
  typeName("Bears");
  screen.pushKey(kbEsc);
  command(cmShowStandings);
  // Pressing Down `team` times picks entry 0, 1 or 2, so with Standings four windows are open
  // before the deletion.
  for (int team = 0; team < 3; ++team) {  // a Team Record of each team, Bears last
    command(cmShowTeamRecord);
    for (int down = 0; down < team; ++down) screen.pushKey(kbDown);
    screen.pushKey(kbEnter);
  }
  command(cmDeleteTeam);
  screen.pushKey(kbDown);
  screen.pushKey(kbDown);
  screen.pushKey(kbEnter);
  play();
  const std::vector<TReportWindow*> windows = reportWindows();
  // The Bears' window is gone because its report source returns false once the team cannot be
  // found; the other three are remade and stay.
  ASSERT_EQ(windows.size(), 3U);
  EXPECT_EQ(windows[0]->title, "CITY - Standings");
  EXPECT_TRUE(shows(shownText(*windows[1]), "Hawks"));
  EXPECT_TRUE(shows(shownText(*windows[2]), "Lions"));
  EXPECT_EQ(TProgram::deskTop->current, windows[2]);
}

TEST_F(ReportCommandsTest, EveryReportWindowClosesWithTheLeague) {
  struct Row {
    const char* what;
    std::function<void()> close;
  };
  // The rows share one running application, and each starts by opening CITY again.
  const std::vector<Row> rows = {
      {"New",
       [&] {
         command(cmNew);
         typeName("OTHER");
       }},
      {"Open", [&] { open("RIVER"); }},
      {"Open, cancelled at the name",
       [&] {
         // The league is closed before the new name is asked for, so cancelling there does not
         // bring the windows back.
         command(cmOpen);
         screen.pushKey(kbEsc);
       }},
      {"Quit", [&] { screen.pushAction([&] { EXPECT_TRUE(app.valid(cmQuit)); }); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    open("CITY");
    command(cmShowStandings);
    command(cmShowSchedule);
    row.close();
    play();
    EXPECT_TRUE(reportWindows().empty());
  }
}

TEST_F(ReportCommandsTest, AClosingThatIsCancelledKeepsTheWindows) {
  open("CITY");
  command(cmShowStandings);
  command(cmLeagueName);
  // The changed name leaves something to save, which is what makes New ask before closing.
  typeName("Town League");
  command(cmNew);
  screen.pushKey(kbEsc);  // the save-changes question
  play();
  ASSERT_EQ(reportWindows().size(), 1U);
  EXPECT_TRUE(shows(shownText(*reportWindows()[0]), "Town League"));
}

}  // namespace
