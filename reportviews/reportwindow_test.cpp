/*
 * Drives report windows on a simulated screen and compares what they hold with what is drawn. A
 * typical test opens a window through showReport, queues keys or changes the window directly, lets
 * app.stepAll work through what is pending, then reads limits, offsets and screen cells. Most
 * expected numbers rest on one geometry: the desktop starts at screen row 1 and is 80 by 23, so
 * the viewer inside the frame is 78 by 21. Later tests replace the text, remake reports from their
 * sources and run a window modally.
 */
#include "reportviews/reportwindow.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "reportviews/reportviewer.h"
#include "reportviews/uitest_internal.h"
#include "terminal/keys.h"
#include "tui/scrollbar.h"

namespace {

// The 130 characters 0123456789 0123456789 ... of a wide report line.
std::string wideLine() {
  std::string line;
  // Each character is the last digit of its column, so a shift of one to nine columns shows up in
  // a comparison.
  for (int i = 0; i < 130; ++i) line += static_cast<char>('0' + i % 10);
  return line;
}

class ReportWindowTest : public ReportUiTest {
 protected:
  TReportWindow* show(const std::string& text, std::string_view title = "Standings",
                      ReportSource source = {}) {
    // showReport returns nothing, so the new window is picked up as the desktop's current view;
    // the cast gives null if that is not a report window.
    showReport(*TProgram::deskTop, "CITY", text, title, std::move(source));
    return dynamic_cast<TReportWindow*>(TProgram::deskTop->current);
  }
  // The screen rows the viewer of a full-desktop window shows (screen rows 2 to 22).
  std::string viewerRows(int first, int count) const {
    // Screen row 1 holds the window's title and column 0 its left edge, so the viewer's first cell
    // is at (1, 2). Keep first + count within 21, or the bottom frame is read too.
    return screen.toString(TRect(1, 2 + first, 79, 2 + first + count));
  }
  static std::string row(std::string_view text) {
    std::string r(text);
    // Pads to the viewer's 78 columns, and would cut a longer text. The newline matches the one
    // toString puts after a row, so expected rows can be joined with +.
    r.resize(78, ' ');
    return r + "\n";
  }
};

TEST_F(ReportWindowTest, WholeDesktopWindowWithBarsAndViewer) {
  TReportWindow* window = show("AB\nC\n\nlast line\n");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title, "CITY - Standings");
  EXPECT_EQ(window->getBounds(), TProgram::deskTop->getExtent());
  EXPECT_EQ(window->number, wnNoNumber);
  EXPECT_NE(window->options & ofTileable, 0);
  EXPECT_EQ(window->flags, wfMove | wfGrow | wfClose | wfZoom);

  TReportViewer* viewer = window->viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->getBounds(), TRect(1, 1, 79, 22));
  EXPECT_EQ(viewer->growMode, gfGrowHiX | gfGrowHiY);
  EXPECT_NE(viewer->options & ofFramed, 0);
  // "last line" is the widest at 9 characters. The empty third line counts, but the final newline
  // does not begin a fifth.
  EXPECT_EQ(viewer->limit, (TPoint{9, 4}));
  EXPECT_EQ(viewer->delta, (TPoint{0, 0}));

  ASSERT_NE(viewer->vScrollBar, nullptr);
  ASSERT_NE(viewer->hScrollBar, nullptr);
  EXPECT_EQ(viewer->vScrollBar->getBounds(), TRect(79, 1, 80, 22));
  EXPECT_EQ(viewer->hScrollBar->getBounds(), TRect(2, 22, 78, 23));
  EXPECT_NE(viewer->vScrollBar->options & ofPostProcess, 0);
  EXPECT_NE(viewer->hScrollBar->options & ofPostProcess, 0);
  // Vertical bar first, then horizontal, then the viewer, which has the focus.
  const std::vector<TView*>& views = window->subviews();
  // The window has other subviews before these, so the three are checked from the back of the
  // list.
  ASSERT_GE(views.size(), 3U);
  EXPECT_EQ(views[views.size() - 3], viewer->vScrollBar);
  EXPECT_EQ(views[views.size() - 2], viewer->hScrollBar);
  EXPECT_EQ(views.back(), viewer);
  EXPECT_EQ(window->current, viewer);
}

TEST_F(ReportWindowTest, ScreenShowsTheLinesUnderTheTitle) {
  show("AB\nC\n\nlast line\n");
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 1, 80, 2)),
            "╔═[■]══════════════════════════ CITY - Standings ══════════════════════════[↕]═╗\n");
  EXPECT_EQ(viewerRows(0, 6),
            row("AB") + row("C") + row("") + row("last line") + row("") + row(""));
}

TEST_F(ReportWindowTest, EveryRowIsInTheNormalTextColour) {
  // The normal text of a scroller in a window: the window's entry 6. Short lines, an empty line
  // and the rows below the last line are all in it, to the right edge.
  TReportWindow* window = show("AB\n\nC\n");
  app.stepAll();
  // Room for two hex digits and the terminating zero; the cast to uchar keeps the value within two
  // digits.
  char colour[3];
  std::snprintf(colour, sizeof colour, "%02X", static_cast<uchar>(window->getColor(6)));
  std::string expected;
  for (int r = 0; r < 21; ++r) {
    for (int c = 0; c < 78; ++c) expected += colour;
    expected += "\n";
  }
  EXPECT_EQ(screen.attributes(TRect(1, 2, 79, 23)), expected);
}

TEST_F(ReportWindowTest, LinesAreCutAt128Columns) {
  const std::string wide = wideLine();
  TReportWindow* window = show(wide + "\nshort\n");
  const TReportViewer* viewer = window->viewer();
  EXPECT_EQ(viewer->lines().getCount(), 2);
  // The last two of the 130 characters are dropped when the lines are made, so scrolling cannot
  // bring them back.
  EXPECT_EQ(std::string(viewer->lines().at(0)), wide.substr(0, 128));
  EXPECT_EQ(viewer->limit, (TPoint{128, 2}));
  // A bar's maximum is the limit less the visible size: 50 columns remain to the right, while two
  // lines fit in 21 rows and leave nothing to scroll.
  EXPECT_EQ(viewer->hScrollBar->maxVal, 128 - 78);
  EXPECT_EQ(viewer->vScrollBar->maxVal, 0);
}

TEST_F(ReportWindowTest, KeysScrollTheReport) {
  std::string text = wideLine() + "\nshort\n";
  // Two lines plus numbers 2 to 39 make 40, so the last page starts at 40 - 21 = 19, and "line N"
  // is the line at index N.
  for (int i = 2; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
  const std::string wide = wideLine();
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    TPoint delta;
    std::string firstRows;  // the first two rows of the viewer
  };
  const std::vector<Case> cases = {
      {"nothing pressed", {}, {0, 0}, row(wide.substr(0, 78)) + row("short")},
      {"Right one column", {kbRight}, {1, 0}, row(wide.substr(1, 78)) + row("hort")},
      // Past the end of the short line its row is blank; the cut line ends at column 128.
      {"End: the last columns", {kbEnd}, {50, 0}, row(wide.substr(50, 78)) + row("")},
      {"End, then Home", {kbEnd, kbHome}, {0, 0}, row(wide.substr(0, 78)) + row("short")},
      {"Down one line", {kbDown}, {0, 1}, row("short") + row("line 2")},
      {"Ctrl-PgDn: the last page", {kbCtrlPgDn}, {0, 19}, row("line 19") + row("line 20")},
      {"Ctrl-PgDn, then Ctrl-PgUp",
       {kbCtrlPgDn, kbCtrlPgUp},
       {0, 0},
       row(wide.substr(0, 78)) + row("short")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReportWindow* window = show(text);
    // The keys are queued first and handled together by the one stepAll below, so the checks see
    // only the final offset.
    for (ushort key : c.keys) screen.pushKey(key);
    app.stepAll();
    EXPECT_EQ(window->viewer()->delta, c.delta);
    EXPECT_EQ(viewerRows(0, 2), c.firstRows);
    window->close();
  }
}

TEST_F(ReportWindowTest, RowsBelowTheLastLineAreBlank) {
  TReportWindow* window = show("one\n");
  app.stepAll();
  EXPECT_EQ(window->viewer()->limit, (TPoint{3, 1}));
  // One line of text and 20 blank rows fill the 21 rows of the viewer.
  std::string blank;
  for (int r = 0; r < 20; ++r) blank += row("");
  EXPECT_EQ(viewerRows(0, 21), row("one") + blank);
}

TEST_F(ReportWindowTest, EachCallOpensAnotherWindowInFront) {
  TReportWindow* standings = show("standings\n", "Standings");
  TReportWindow* scores = show("scores\n", "Scores");
  ASSERT_NE(standings, scores);
  EXPECT_EQ(scores->title, "CITY - Scores");
  // The back of zOrder is the frontmost window.
  EXPECT_EQ(TProgram::deskTop->zOrder().back(), scores);
  EXPECT_TRUE(scores->getState(sfActive));
  EXPECT_FALSE(standings->getState(sfActive));
  app.stepAll();
  EXPECT_EQ(viewerRows(0, 1), row("scores"));

  // Closing the front window must make the one behind it current again and uncover its rows, with
  // its own lines intact.
  scores->close();
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, standings);
  EXPECT_EQ(viewerRows(0, 1), row("standings"));
  EXPECT_EQ(standings->viewer()->lines().at(0), std::string("standings"));
}

TEST_F(ReportWindowTest, ReportWindowsAreTiledAndCascaded) {
  TReportWindow* first = show("first\n");
  TReportWindow* second = show("second\n");
  const TRect desk = TProgram::deskTop->getExtent();
  TProgram::deskTop->tile(desk);
  EXPECT_NE(first->getBounds(), desk);
  EXPECT_NE(second->getBounds(), desk);
  EXPECT_TRUE(first->getBounds().intersect(second->getBounds()).isEmpty());
  TProgram::deskTop->cascade(desk);
  EXPECT_NE(first->getBounds(), second->getBounds());
}

TEST_F(ReportWindowTest, TheViewerFollowsTheWindowsRightAndBottomEdges) {
  TReportWindow* window = show(wideLine() + "\n");
  window->changeBounds(TRect(0, 0, 40, 12));
  const TReportViewer* viewer = window->viewer();
  // The window is now 40 by 12, so the inside of its frame is 38 by 10. The limit stays as the
  // text set it; only the bar's range changes, to 128 - 38 = 90.
  EXPECT_EQ(viewer->getBounds(), TRect(1, 1, 39, 11));
  EXPECT_EQ(viewer->limit, (TPoint{128, 1}));
  EXPECT_EQ(viewer->hScrollBar->maxVal, 128 - 38);
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(1, 2, 39, 3)), wideLine().substr(0, 38) + "\n");
}

TEST_F(ReportWindowTest, AMillionLineReportScrollsToItsEnd) {
  // Lines are counted in 32 bits: nothing past the 16-bit count is lost.
  constexpr int kLines = 1000000;
  std::string text;
  for (int i = 0; i < kLines; ++i) text += std::to_string(i) + "\n";
  TReportWindow* window = show(text);
  // The numbers run from 0 to 999999, so the widest line has six digits.
  EXPECT_EQ(window->viewer()->limit, (TPoint{6, kLines}));
  screen.pushKey(kbCtrlPgDn);
  app.stepAll();
  // The top line is 999979, so the viewer's last row, 20, shows 999999; one step up makes that row
  // 999998.
  EXPECT_EQ(window->viewer()->delta, (TPoint{0, kLines - 21}));
  EXPECT_EQ(viewerRows(20, 1), row("999999"));
  screen.pushKey(kbUp);
  app.stepAll();
  EXPECT_EQ(viewerRows(20, 1), row("999998"));
}

TEST_F(ReportWindowTest, AWindowWiderThanADrawBufferDrawsItsFirstCells) {
  screen.pushResize(TDrawBuffer::kMaxWidth + 100, 25);
  app.stepAll();
  TReportWindow* window = show(wideLine() + "\n");
  app.stepAll();
  // The frame takes one column on each side of the window, hence 98 and not 100.
  EXPECT_EQ(window->viewer()->size.x, TDrawBuffer::kMaxWidth + 98);
  // Reads 130 cells: the 128 that are kept of the line, then two blanks where the cut characters
  // would have been.
  EXPECT_EQ(screen.toString(TRect(1, 2, 131, 3)), wideLine().substr(0, 128) + "  \n");
}

TEST_F(ReportWindowTest, TheWindowKeepsItsOwnLines) {
  std::string text = "before\n";
  // Assigning to the caller's string after the call must not reach the window, which was built
  // from a copy.
  TReportWindow* window = show(text);
  text = "after\n";
  EXPECT_EQ(std::string(window->viewer()->lines().at(0)), "before");
}

// Line i of a report of numbered lines, wider than the viewer of the test below.
std::string numberedLine(int i) { return "line " + std::to_string(i) + " " + std::string(50, '.'); }

std::string numberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += numberedLine(i) + "\n";
  return text;
}

TEST_F(ReportWindowTest, NewTextKeepsPlaceSizeAndAsFarAsItCanTheScrollPosition) {
  struct Case {
    const char* name;
    int linesAfter;
    TPoint deltaAfter;  // scrolled to (3, 30) before, over a viewer of 38 x 10
  };
  // With 10 rows visible, the largest vertical offset is the line count less 10, and never below
  // 0: 60 lines allow 50, so 30 stays; 35 allow 25, so 30 drops to 25; 4 allow none. The lines are
  // at least 57 wide against 38 columns, so the horizontal 3 always fits.
  const std::vector<Case> cases = {
      {"as many lines", 60, {3, 30}},
      {"more lines", 200, {3, 30}},
      {"fewer lines: the last page", 35, {3, 25}},
      {"fewer lines than a page", 4, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TReportWindow* window = show(numberedLines(60));
    window->changeBounds(TRect(5, 3, 45, 15));
    window->viewer()->scrollTo(3, 30);
    window->setText(numberedLines(c.linesAfter));
    app.stepAll();
    EXPECT_EQ(window->getBounds(), TRect(5, 3, 45, 15));
    const TReportViewer* viewer = window->viewer();
    EXPECT_EQ(viewer->getBounds(), TRect(1, 1, 39, 11));
    // The last line has the highest number, and so at least as many digits as the others.
    const auto widest = static_cast<int>(numberedLine(c.linesAfter - 1).size());
    EXPECT_EQ(viewer->limit, (TPoint{widest, c.linesAfter}));
    EXPECT_EQ(viewer->delta, c.deltaAfter);
    EXPECT_EQ(viewer->vScrollBar->value, c.deltaAfter.y);
    EXPECT_EQ(viewer->hScrollBar->value, c.deltaAfter.x);
    EXPECT_EQ(window->current, viewer);
    // Column 6 is the window's 5 plus the frame; row 5 is the desktop's 1, the window's 3 and the
    // frame. For an offset of (3, 30) the four cells read "e 30".
    EXPECT_EQ(screen.toString(TRect(6, 5, 10, 6)),
              numberedLine(c.deltaAfter.y).substr(3, 4) + "\n");
    window->close();
  }
}

TEST_F(ReportWindowTest, RemakingFollowsTheSourceAndClosesWhatCanNoLongerBeMade) {
  std::string standings = "old standings\n";
  bool teamThere = true;
  TReportWindow* help = show("help text\n", "Help");
  // Both sources capture by reference, so a later change to standings or teamThere is seen at the
  // next remake; these variables must live as long as the sources may be called.
  TReportWindow* first = show("old standings\n", "Standings", [&](std::string& text) {
    text = standings;
    return true;
  });
  show("team record\n", "Team Record", [&](std::string& text) {
    // The text is filled in even when false is returned; remakeReports then ignores it and
    // destroys the window.
    text = "team record\n";
    return teamThere;
  });
  standings = "new standings\n";
  remakeReports(*TProgram::deskTop);
  ASSERT_EQ(TProgram::deskTop->subviews().size(), 4U);  // the background and three windows
  EXPECT_EQ(std::string(first->viewer()->lines().at(0)), "new standings");
  EXPECT_EQ(std::string(help->viewer()->lines().at(0)), "help text");

  teamThere = false;
  remakeReports(*TProgram::deskTop);
  ASSERT_EQ(TProgram::deskTop->subviews().size(), 3U);
  // Index 0 is the background and 1 the help window, so the standings window has kept its place.
  EXPECT_EQ(TProgram::deskTop->subviews()[2], first);

  // Only windows with a source are closed, which leaves the help window, opened without one.
  closeReports(*TProgram::deskTop);
  ASSERT_EQ(TProgram::deskTop->subviews().size(), 2U);
  EXPECT_EQ(TProgram::deskTop->subviews()[1], help);
}

// A report viewed modally covers the desktop, scrolls, and Esc or F3 takes it away again, leaving
// the desktop as it was.
TEST_F(ReportWindowTest, ViewedReportRunsModallyUntilEscOrClose) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "game " + std::to_string(i) + "\n";
  // The modal window handles Esc in its own handleEvent; F3 has no case there and ends it by the
  // ordinary window route.
  for (const ushort closing : {static_cast<ushort>(kbEsc), static_cast<ushort>(kbF3)}) {
    SCOPED_TRACE(closing == kbEsc ? "Esc" : "F3");
    // viewReport does not return until the window is ended, so the looks and keys are lined up
    // before the call, in the order they are to happen: first page, PgDn, another page, closing
    // key.
    look([this] {
      auto* window = dynamic_cast<TReportWindow*>(TProgram::deskTop->current);
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->title, "Schedule Preview");
      EXPECT_EQ(window->getBounds(), TProgram::deskTop->getExtent());
      EXPECT_EQ(viewerRows(0, 1), row("game 0"));
    });
    screen.pushKey(kbPgDn);
    look([this] { EXPECT_NE(viewerRows(0, 1), row("game 0")); });
    screen.pushKey(closing);
    viewReport("Schedule Preview", text);
    EXPECT_EQ(TProgram::deskTop->subviews().size(), 1U);  // the background alone
  }
}

}  // namespace
