/*
 * Drives the whole application on a simulated screen and checks what it shows. A test first queues
 * its script of keys, commands, resizes and snaps; play then runs it, and only afterwards are the
 * pictures in shots, in the order of their snaps, compared. State that a picture cannot show is
 * read from the application or the desktop at the end. The last tests tie the help text to the
 * menu bar and the manual page, so a new menu command needs its line in both.
 */
#include "app/leagueapp.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>
#include <vector>

#include "app/apptest_internal.h"
#include "app/commands.h"
#include "app/helptext.h"
#include "reportviews/reportviewer.h"
#include "reportviews/reportwindow.h"
#include "tui/desktop.h"
#include "tui/menubar.h"

namespace {

class LeagueAppTest : public AppTest, public ::testing::Test {};

TEST_F(LeagueAppTest, VersionBoxIsTheFirstThingOnTheScreen) {
  // The same 49 x 13 area is taken before and after the box is closed, so that the last picture
  // proves it has gone.
  snap(TRect(15, 6, 64, 19));
  snap(TRect(0, 0, 67, 1));
  // Stops at column 67, where the free-memory view begins; its figure changes from run to run.
  snap(TRect(0, 24, 67, 25));
  closeVersionBox();
  snap(TRect(15, 6, 64, 19));
  play();
  ASSERT_EQ(shots.size(), 4U);
  expectPicture(shots[0],
                "╔═[■]═══════════════ Version ═══════════════════╗\n"
                "║                                               ║\n"
                "║                 T A B U L O N                 ║\n"
                "║                                               ║\n"
                "║                 Version 1.0s                  ║\n"
                "║                                               ║\n"
                "║                                               ║\n"
                "║                                               ║\n"
                "║                                               ║\n"
                "║                                               ║\n"
                "║                      OK   ▄                   ║\n"
                "║                   ▀▀▀▀▀▀▀▀▀                   ║\n"
                "╚═══════════════════════════════════════════════╝\n");
  // The menu names take 44 columns; 23 blanks fill the row up to the title view at column 67.
  EXPECT_EQ(shots[1], "  File  League  Team  Game  Display  Windows" + std::string(23, ' ') + "\n");
  expectPicture(shots[2], " Alt-X Exit  F10 Menu  F2 Save  F3 Close  F4 DOS  F5 Zoom  F6 Next \n");
  EXPECT_EQ(shots[3].find("Version"), std::string::npos);
  EXPECT_EQ(titleShown(), "             \n");
}

TEST_F(LeagueAppTest, LeagueCommandsAreOneSetEnabledOnlyWhileALeagueIsOpen) {
  // A command added to the league set belongs in this list too. cmUndo and cmRedo are in neither
  // list, because they also depend on there being a step to undo or redo.
  const std::vector<ushort> leagueOnly = {
      cmSave,           cmSaveAs,           cmLeagueName,       cmAddDivision,
      cmDeleteDivision, cmModifyDivision,   cmLeagueRules,      cmAddTeam,
      cmDeleteTeam,     cmModifyTeam,       cmTeamAvailability, cmAddGame,
      cmDeleteGame,     cmModifyGame,       cmSetScore,         cmRemoveScore,
      cmChangeScore,    cmGenerateSchedule, cmShowStandings,    cmShowSchedule,
      cmShowResults,    cmShowDateScores,   cmShowTeamList,     cmShowTeamRecord,
      cmPrintStandings, cmPrintSchedule,    cmPrintResults,     cmPrintDateScores,
      cmPrintTeamList,  cmPrintTeamRecord,  cmSaveStandings,    cmSaveSchedule,
      cmSaveResults,    cmSaveDateScores,   cmSaveTeamList,     cmSaveTeamRecord,
      cmShowTable,      cmPrintTable,       cmSaveTable};
  const std::vector<ushort> always = {cmNew,      cmOpen, cmDosShell, cmVersion, cmLineFeed,
                                      cmFormFeed, cmQuit, cmTile,     cmCascade};
  // The second false matters: it shows that closing a league disables again what opening enabled,
  // which the initial state alone would not prove.
  for (const bool open : {false, true, false}) {
    app.setLeagueOpen(open);
    for (const ushort command : leagueOnly) {
      SCOPED_TRACE(command);
      EXPECT_EQ(TView::commandEnabled(command), open);
    }
    for (const ushort command : always) {
      SCOPED_TRACE(command);
      EXPECT_TRUE(TView::commandEnabled(command));
    }
    EXPECT_EQ(app.leagueFile().isOpen(), open);
  }
}

TEST_F(LeagueAppTest, MenusShowTheirItemsKeysAndSeparators) {
  struct Row {
    std::vector<ushort> keys;  // opening the menu (and a sub-menu)
    TRect area;
    std::string picture;
  };
  // An area's right and bottom edges are exclusive and must fit its picture: File's runs from 1, 1
  // to 20, 11, which is 19 columns by 10 rows. The pictures hold characters only, so greyed items
  // look like enabled ones here. For Display the keys open the menu on Screen, move down to Print
  // and open its sub-menu.
  const std::vector<Row> rows = {
      {{kbAltF},
       TRect(1, 1, 20, 11),
       "┌─────────────────┐\n"
       "│  New            │\n"
       "│  Open           │\n"
       "│  Save       F2  │\n"
       "│  Save As        │\n"
       "├─────────────────┤\n"
       "│  DOS Shell  F4  │\n"
       "├─────────────────┤\n"
       "│  Quit    Alt-X  │\n"
       "└─────────────────┘\n"},
      {{kbAltL},
       TRect(7, 1, 28, 12),
       "┌───────────────────┐\n"
       "│  Name             │\n"
       "│  Rules...         │\n"
       "├───────────────────┤\n"
       "│  Add Division     │\n"
       "│  Delete Division  │\n"
       "│  Modify Division  │\n"
       "├───────────────────┤\n"
       "│  Undo   Alt-Bksp  │\n"
       "│  Redo     Ctrl-Y  │\n"
       "└───────────────────┘\n"},
      {{kbAltT},
       TRect(15, 1, 36, 7),
       "┌───────────────────┐\n"
       "│  Add Team         │\n"
       "│  Delete Team      │\n"
       "│  Modify Team      │\n"
       "│  Availability...  │\n"
       "└───────────────────┘\n"},
      {{kbAltG},
       TRect(21, 1, 47, 16),
       "┌────────────────────────┐\n"
       "│  Add Game              │\n"
       "│  Delete Game           │\n"
       "│  Modify Game           │\n"
       "├────────────────────────┤\n"
       "│  Set Score             │\n"
       "│  Remove Score          │\n"
       "│  Change Score          │\n"
       "├────────────────────────┤\n"
       "│  Generate Schedule...  │\n"
       "├────────────────────────┤\n"
       "│  Reschedule Game...    │\n"
       "│  Postpone Date...      │\n"
       "│  Delete Games...       │\n"
       "└────────────────────────┘\n"},
      {{kbAltD, kbDown, kbEnter},
       TRect(27, 1, 57, 15),
       "┌────────────┐▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
       "│  Screen  ► │▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
       "│  Print   ►┌────────────────┐\n"
       "│  File    ►│  Standings     │\n"
       "├───────────│  Schedule      │\n"
       "│  Version  │  Game Results  │\n"
       "└───────────│  Date Scores   │\n"
       "▒▒▒▒▒▒▒▒▒▒▒▒│  Team List     │\n"
       // Behind the menus, the hint of the empty desktop.
       "            │  Team Record   │\n"
       "    No leagu│  Table         │\n"
       "            ├────────────────┤\n"
       "ew (Alt-F N)│  Line Feed     │\n"
       "pen (Alt-F O│  Form Feed     │\n"
       "    F1 shows└────────────────┘\n"},
      {{kbAltW},
       TRect(36, 1, 51, 9),
       "┌─────────────┐\n"
       "│  Close  F3  │\n"
       "│  Zoom   F5  │\n"
       "│  Next   F6  │\n"
       "├─────────────┤\n"
       "│  Tile       │\n"
       "│  Cascade    │\n"
       "└─────────────┘\n"},
  };
  closeVersionBox();
  for (const Row& row : rows) {
    for (const ushort key : row.keys) screen.pushKey(key);
    snap(row.area);
    // An Esc closes one level; one per key typed closes them all (a spare one does nothing).
    for (std::size_t k = 0; k < row.keys.size(); ++k) screen.pushKey(kbEsc);
  }
  play();
  ASSERT_EQ(shots.size(), rows.size());
  // Each row made one snap, so shot i belongs to row i; the size check above keeps the index in
  // range.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    expectPicture(shots[i], rows[i].picture);
  }
}

// Takes the colours of three File items with no league open (indices 0 to 2) and again with one
// open (3 to 5). Open serves as the enabled reference: Save and Save As must differ from it at
// first and match it later.
TEST_F(LeagueAppTest, GreyedItemsLookDifferentUntilALeagueIsOpen) {
  std::vector<std::string> colours;
  auto fileMenuColours = [&] {
    screen.pushKey(kbAltF);
    // Queued as an action so that it reads the screen while the menu is down; read directly, it
    // would run before any key is played.
    screen.pushAction([&] {
      // Columns 5 and 6 hold the second and third letters of each item. That avoids the
      // highlighted hot keys, which are at column 4 for Open and Save and at column 9 for Save As.
      // New, the item selected when the menu opens, is left out for a like reason.
      colours.push_back(screen.attributes(TRect(5, 3, 7, 4)));  // Open
      colours.push_back(screen.attributes(TRect(5, 4, 7, 5)));  // Save
      colours.push_back(screen.attributes(TRect(5, 5, 7, 6)));  // Save As
    });
    screen.pushKey(kbEsc);
  };
  closeVersionBox();
  fileMenuColours();
  // Also queued, since it must happen between the two readings and not while the script is being
  // written.
  screen.pushAction([&] { app.setLeagueOpen(true); });
  fileMenuColours();
  play();
  ASSERT_EQ(colours.size(), 6U);
  EXPECT_NE(colours[1], colours[0]);
  EXPECT_EQ(colours[2], colours[1]);
  EXPECT_EQ(colours[4], colours[3]);
  EXPECT_EQ(colours[5], colours[3]);
}

TEST_F(LeagueAppTest, UnknownCommandsAnswerFunctionNotImplemented) {
  closeVersionBox();
  // 199 has no case in dispatch and lies above the program's first command, so it ends in the
  // warning box.
  command(199);
  snap();
  screen.pushKey(kbEnter);
  // A framework command that no view took: it must be ignored without a box.
  command(cmOK);
  snap();
  play();
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_TRUE(shows(shots[0], "Warning"));
  EXPECT_TRUE(shows(shots[0], "║  Function Not Implemented ...  ║"));
  EXPECT_FALSE(shows(shots[1], "Function Not Implemented"));
}

TEST_F(LeagueAppTest, TitleViewShowsTheOpenLeague) {
  struct Row {
    std::string name;
    std::string shown;
  };
  const std::vector<Row> rows = {
      {"CITY", "[ CITY ]     \n"},
      {"ABCDEFGH", "[ ABCDEFGH ] \n"},
      {"", "[  ]         \n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The name comes first, because setLeagueOpen copies it into the title at once.
    app.leagueFile().setFileName(row.name);
    app.setLeagueOpen(true);
    play();
    EXPECT_EQ(titleShown(), row.shown);
    app.setLeagueOpen(false);
    play();
    EXPECT_EQ(titleShown(), "             \n");
  }
}

TEST_F(LeagueAppTest, GadgetsFollowTheRightEdgeWhenTheScreenGrows) {
  app.leagueFile().setFileName("CITY");
  app.setLeagueOpen(true);
  closeVersionBox();
  screen.pushResize(100, 30);
  play();
  // On 100 columns the 13-column gadgets start at 87, and the bottom row is now 29.
  EXPECT_EQ(screen.toString(TRect(87, 0, 100, 1)), "[ CITY ]     \n");
  EXPECT_EQ(screen.toString(TRect(0, 29, 67, 30)),
            " Alt-X Exit  F10 Menu  F2 Save  F3 Close  F4 DOS  F5 Zoom  F6 Next \n");
  // The figure itself varies, so the test asks only that something is drawn there.
  EXPECT_NE(screen.toString(TRect(87, 29, 100, 30)), std::string(13, ' ') + "\n");
}

// A picture of `width` x `height` blank rows but for the notice's four lines from row `top`.
std::string smallScreen(int width, int height, int top, const std::vector<std::string>& notice) {
  std::string picture;
  for (int row = 0; row < height; ++row) {
    std::string line(static_cast<std::size_t>(width), ' ');
    // Rows outside the notice stay blank, and so does its own empty second line.
    const int index = row - top;
    if (index >= 0 && index < static_cast<int>(notice.size())) {
      const std::string& text = notice[static_cast<std::size_t>(index)];
      // The division rounds down, so an odd spare column falls to the right: "Now 60 x 20" has 11
      // characters and starts at column 24 of 60.
      line.replace((line.size() - text.size()) / 2, text.size(), text);
    }
    picture += line + "\n";
  }
  return picture;
}

// Leaves a half-filled dialog open over a modified league, shrinks the terminal below the minimum,
// types into it and enlarges it again. The screen must come back exactly as it was, with the input
// made in between ignored.
TEST_F(LeagueAppTest, ATooSmallTerminalSaysSoAndLosesNothing) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  command(cmOpen);
  typeName("CITY");
  command(cmLeagueName);
  typeName("Town League");
  command(cmAddDivision);  // the largest dialog
  screen.pushText("West");
  // Everything but the free-memory figure, which may change at any time.
  const TRect still(0, 0, 80, 24);
  snap(still);
  screen.pushResize(60, 20);
  snap(TRect(0, 0, 60, 20));
  // Each of these would leave a trace if it got through: Esc closes the dialog, Alt-X quits, F2
  // saves and the x would be added to "West".
  screen.pushKeys({kbEsc, kbEsc, kbAltX, kbF2});
  screen.pushText("x");
  // Tests the limit itself: 80 columns are enough, but 22 rows are one fewer than the 23 needed.
  screen.pushResize(80, 22);  // one row short
  snap(TRect(0, 0, 80, 22));
  screen.pushResize(80, 25);
  snap(still);
  play();
  ASSERT_EQ(shots.size(), 4U);
  // The four lines are centred in the height as well: row 8 of 20 here, row 9 of 22 below.
  expectPicture(
      shots[1],
      smallScreen(60, 20, 8, {"Terminal Too Small ...", "", "Needed 80 x 23", "Now 60 x 20"}));
  expectPicture(
      shots[2],
      smallScreen(80, 22, 9, {"Terminal Too Small ...", "", "Needed 80 x 23", "Now 80 x 22"}));
  expectPicture(shots[3], shots[0]);
  EXPECT_TRUE(shows(shots[3], "Division Information"));
  EXPECT_TRUE(shows(shots[3], "West"));
  EXPECT_TRUE(app.leagueFile().isOpen());
  // The changed league name set this mark, and a save by F2 would have cleared it.
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_EQ(app.league().leagueName, "Town League");
}

// Looks at the hint in three states: at the start, with a league open, and after that league was
// closed.
TEST_F(LeagueAppTest, TheEmptyDesktopSaysHowToBegin) {
  folder.copyFixture("CITY.LGE");
  const TRect hint(17, 9, 63, 16);
  closeVersionBox();
  snap(hint);
  command(cmOpen);
  typeName("CITY");
  snap();
  // New closes the open league before it asks for a name, so Esc at that question leaves none open
  // and the hint must return.
  command(cmNew);
  screen.pushKey(kbEsc);  // no name: no league is open
  snap(hint);
  play();
  ASSERT_EQ(shots.size(), 3U);
  const std::string expected =
      "                                              \n"
      "              No league is open.              \n"
      "                                              \n"
      "  File > New (Alt-F N) starts a new league.   \n"
      "  File > Open (Alt-F O) opens a league file.  \n"
      "              F1 shows the help.              \n"
      "                                              \n";
  expectPicture(shots[0], expected);
  EXPECT_FALSE(shows(shots[1], "No league is open."));
  expectPicture(shots[2], expected);
}

// The help window's lines, each followed by a line feed.
std::string helpShown(const TReportWindow& window) {
  std::string text;
  const TLineCollection& lines = window.viewer()->lines();
  // The viewer's lines come without their line feeds. Putting one after each makes the result
  // comparable with programHelpText as a whole.
  for (short i = 0; i < lines.getCount(); ++i) text.append(lines.at(i)).append(1, '\n');
  return text;
}

// The windows still belong to the desktop, so the pointers hold only until one is closed. Views
// that are not report windows fail the cast and are skipped.
std::vector<TReportWindow*> windowsTitled(std::string_view title) {
  std::vector<TReportWindow*> windows;
  for (TView* view : TProgram::deskTop->subviews()) {
    auto* window = dynamic_cast<TReportWindow*>(view);
    if (window != nullptr && window->title == title) windows.push_back(window);
  }
  return windows;
}

TEST_F(LeagueAppTest, F1OpensTheHelpWindowWithOrWithoutALeague) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  screen.pushKey(kbF1);
  snap();
  screen.pushKey(kbPgDn);
  screen.pushKey(kbF1);  // brings the open one to the front, no second one
  command(cmOpen);
  typeName("CITY");
  command(cmShowStandings);
  screen.pushKey(kbF1);
  // The Standings window has to go with its league, while the help, which depends on no league,
  // stays. Esc then cancels the question for a new name.
  command(cmNew);  // closing the league leaves the help open
  screen.pushKey(kbEsc);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "═ Help ═"));
  EXPECT_TRUE(shows(shots[0], "Tabulon keeps the records of one sports league"));
  EXPECT_TRUE(shows(shots[0], "KEYS"));
  const std::vector<TReportWindow*> help = windowsTitled("Help");
  ASSERT_EQ(help.size(), 1U);
  EXPECT_EQ(helpShown(*help[0]), programHelpText());
  EXPECT_FALSE(help[0]->source());
  // One PgDn moves the view by its height less one line. That this offset is still there after two
  // more F1 shows that the same window came forward and was not replaced by a fresh one.
  EXPECT_EQ(help[0]->viewer()->delta.y, help[0]->viewer()->size.y - 1);
  EXPECT_EQ(TProgram::deskTop->current, help[0]);
  EXPECT_TRUE(windowsTitled("CITY - Standings").empty());
}

// The dialog is photographed before and after the help; equal pictures show that its typed text
// and its state came through untouched.
TEST_F(LeagueAppTest, F1InADialogShowsTheHelpOverItUntilClosed) {
  closeVersionBox();
  command(cmNew);
  typeName("CITY");
  command(cmLeagueName);
  screen.pushText("Ab");
  const TRect still(0, 0, 80, 24);  // all but the free-memory figure
  snap(still);
  screen.pushKey(kbF1);
  snap(still);
  screen.pushKey(kbF1);  // no second help over the first
  screen.pushKey(kbPgDn);
  // A single F3 must be enough. Had the second F1 opened another help window, one would still
  // cover the dialog in the next picture.
  screen.pushKey(kbF3);
  snap(still);
  // Accepts the dialog, which proves that it still works after the help and not merely looks the
  // same.
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 3U);
  EXPECT_TRUE(shows(shots[1], "═ Help ═"));
  EXPECT_FALSE(shows(shots[1], "League Name"));
  EXPECT_TRUE(shows(shots[1], "Tabulon keeps the records of one sports league"));
  expectPicture(shots[2], shots[0]);
  EXPECT_EQ(app.league().leagueName, "Ab");
  EXPECT_TRUE(windowsTitled("Help").empty());
}

// Each command item of the menu bar with the names of the menus above it ("File > New").
void menuCommands(const TMenu* menu, const std::string& path, std::vector<std::string>& into) {
  // Walks the items in order and goes down into sub-menus. An item with a sub-menu is not listed
  // itself but lends its name to the path, as in "Display > Screen > Schedule".
  for (const TMenuItem* item = menu->items; item != nullptr; item = item->next) {
    if (item->isSeparator()) continue;
    std::string name;
    // The tildes only mark the hot key: "S~c~hedule" becomes "Schedule".
    for (const char c : item->name) {
      if (c != '~') name += c;
    }
    const std::string itemPath = path.empty() ? name : path + " > " + name;
    if (item->subMenu != nullptr) {
      menuCommands(item->subMenu, itemPath, into);
    } else {
      into.push_back(itemPath);
    }
  }
}

TEST_F(LeagueAppTest, TheHelpHasALineForEveryMenuCommandAndFitsTheWindow) {
  std::vector<std::string> commands;
  menuCommands(TProgram::menuBar->menu, "", commands);
  // Guards the loop below, which would pass without checking anything if the walk found no items.
  EXPECT_GT(commands.size(), 40U);
  const std::string help(programHelpText());
  for (const std::string& path : commands) {
    SCOPED_TRACE(path);
    // The two blanks after the path make it match whole: a line for "File > Save As" cannot stand
    // in for "File > Save". The leading line feed ties the entry to the start of a line.
    EXPECT_TRUE(shows(help, "\n  " + path + "  "));
  }
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    // With the window's two border columns, 78 makes the full 80. The size is counted in bytes, so
    // a character of several bytes would count more than once.
    EXPECT_LE(line.size(), 78U);
  }
  // Checked apart, because getline gives the same last line with or without a final line feed.
  EXPECT_EQ(help.back(), '\n');
}

TEST_F(LeagueAppTest, TheManualPageHoldsTheHelpWordForWord) {
  // The help as the page's HELP section writes it: lines of a no-fill block, with the roff
  // escapes of the minus and the backslash.
  std::string roff;
  // The page must hold exactly this form, so "--help" in the text has to stand there as
  // "\-\-help". Every other character is expected unchanged.
  for (const char c : programHelpText()) {
    if (c == '-') {
      roff += "\\-";
    } else if (c == '\\') {
      roff += "\\e";
    } else {
      roff += c;
    }
  }
  const std::string page = readFile(repositoryFile("tabulon.1"));
  ASSERT_FALSE(page.empty());
  // The search for the block starts at this heading, so text in an earlier section cannot satisfy
  // it.
  const std::size_t section = page.find(".SH HELP\n");
  ASSERT_NE(section, std::string::npos);
  // The whole block is looked for as one string, so a single changed character fails the test. The
  // help's own final line feed is what puts .fi on a line of its own.
  EXPECT_NE(page.find(".nf\n" + roff + ".fi\n", section), std::string::npos);
}

}  // namespace
