#include <gtest/gtest.h>

#include <vector>

#include "app/apptest_internal.h"
#include "app/commands.h"
#include "reports/reportwindow.h"
#include "tui/desktop.h"

namespace {

class ReportCommandsTest : public AppTest, public ::testing::Test {
 protected:
  ScopedVariable printer{"TABULON_PRINTER", (folder.path() / "PRINTER").string()};

  void SetUp() override {
    folder.copyFixture("CITY.LGE");
    folder.copyFixture("RIVER.LGE");
    closeVersionBox();
  }

  void open(const std::string& name) {
    command(cmOpen);
    typeName(name);
  }
  std::vector<std::string> windowTitles() {
    std::vector<std::string> titles;
    for (TView* view : TProgram::deskTop->subviews()) {
      if (auto* window = dynamic_cast<TReportWindow*>(view)) titles.push_back(window->title);
    }
    return titles;
  }
  std::string printed() const { return readFile(folder.path() / "PRINTER"); }
  // Types a date into the Enter Date dialog, field by field.
  void typeDate(const std::string& month, const std::string& day, const std::string& year) {
    screen.pushText(month);
    screen.pushKey(kbTab);
    screen.pushText(day);
    screen.pushKey(kbTab);
    screen.pushText(year);
    screen.pushKey(kbEnter);
  }
};

TEST_F(ReportCommandsTest, ScreenReportsOpenOneWindowEachNamedAfterTheLeague) {
  open("CITY");
  for (const ushort report : {cmShowStandings, cmShowSchedule, cmShowResults, cmShowTeamList}) {
    command(report);
  }
  command(cmShowDateScores);
  typeDate("3", "5", "92");
  command(cmShowTeamRecord);
  screen.pushKey(kbEnter);
  command(cmShowStandings);
  play();
  const std::vector<std::string> expected = {
      "CITY - Standings", "CITY - Schedule",    "CITY - Scores",   "CITY - Team List",
      "CITY - Scores",    "CITY - Team Record", "CITY - Standings"};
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
  command(cmTile);
  command(cmCascade);
  open("CITY");
  command(cmShowStandings);
  command(cmShowSchedule);
  command(cmTile);
  screen.pushAction([&] { boundsOfWindows(tiled); });
  command(cmCascade);
  screen.pushAction([&] { boundsOfWindows(cascaded); });
  play();
  ASSERT_EQ(tiled.size(), 2U);
  ASSERT_EQ(cascaded.size(), 2U);
  const TRect desktop = TProgram::deskTop->getExtent();
  EXPECT_EQ(tiled[0].a, desktop.a);
  EXPECT_EQ(tiled[1].b, desktop.b);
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

TEST_F(ReportCommandsTest, TeamRecordReportsThePickedTeam) {
  open("CITY");
  command(cmPrintTeamRecord);
  snap();
  screen.pushKey(kbDown);
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "Team Record"));
  EXPECT_TRUE(shows(shots[0], "Print"));
  EXPECT_EQ(printed().substr(0, 44), std::string(37, ' ') + "Lions\n\r");
}

TEST_F(ReportCommandsTest, PrinterGetsLineFeedThenCarriageReturn) {
  open("RIVER");
  command(cmPrintStandings);
  command(cmLineFeed);
  command(cmFormFeed);
  play();
  std::string expected;
  for (const char c : fixture("RIVER-standings.TXT")) {
    if (c == '\r') continue;
    expected += c;
    if (c == '\n') expected += '\r';
  }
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
  const ScopedVariable unreachable("TABULON_PRINTER", (folder.path() / "no" / "printer").string());
  open("CITY");
  command(cmPrintStandings);
  snap();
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

TEST_F(ReportCommandsTest, FileReportsAreTheTextWithCarriageReturnLineFeeds) {
  open("RIVER");
  command(cmSaveStandings);
  typeName("REPORT");
  play();
  EXPECT_EQ(readFile("REPORT.TXT"), fixture("RIVER-standings.TXT"));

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

}  // namespace
