/*
 * Runs the bar on an in-memory screen of 60 by 12 cells. Tests queue keys, mouse events and
 * actions, let stepAll process them, then compare drawn cells or the last command that reached the
 * app. Checks of an open menu are queued as actions, because by the end of stepAll the menu has
 * closed again.
 */
#include "tui/menubar.h"

#include <gtest/gtest.h>

#include "tui/coretestapp.h"

namespace {

class MenuBarTest : public ::testing::Test {
 protected:
  // Must stay declared before app, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  MemoryDriver screen{60, 12};
  TCoreTestApp app{screen};
};

TEST_F(MenuBarTest, DrawsTheTitlesOnTheTopLine) {
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 0, 60, 1)),
            "  File  Windows                                             \n");
}

TEST_F(MenuBarTest, AltLetterOpensTheMenuWithItsKeyTexts) {
  screen.pushKey(kbAltF);
  screen.pushAction([&] {
    EXPECT_EQ(screen.toString(TRect(0, 0, 24, 9)),
              "  File  Windows         \n"
              "▒┌───────────────┐▒▒▒▒▒▒\n"
              "▒│  Open         │▒▒▒▒▒▒\n"
              "▒│  Save     F2  │▒▒▒▒▒▒\n"
              "▒│  Reports    ► │▒▒▒▒▒▒\n"
              "▒├───────────────┤▒▒▒▒▒▒\n"
              "▒│  Quit  Alt-X  │▒▒▒▒▒▒\n"
              "▒└───────────────┘▒▒▒▒▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
  });
  // The first Esc closes the box and leaves the title highlighted; the second ends the bar's run.
  screen.pushKey(kbEsc);
  screen.pushKey(kbEsc);
  app.stepAll();
  EXPECT_EQ(app.lastCommand, 0);
}

TEST_F(MenuBarTest, KeysChooseItems) {
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    ushort command;
  };
  // Each row must leave the menu closed for the next one, hence the two Escs after the greyed
  // item. In the Esc and Left rows only the inner box closes, File stays on Reports, and Down
  // skips the separator to reach Quit.
  const Case cases[] = {
      {"Enter on the first item", {kbAltF, kbEnter}, cmTestOpen},
      {"Down then Enter", {kbAltF, kbDown, kbEnter}, cmTestSave},
      {"Up wraps to the last item", {kbAltF, kbUp, kbEnter}, cmQuit},
      {"a greyed item cannot be chosen", {kbAltW, kbEnter, kbEsc, kbEsc}, 0},
      {"hot letter, lower case", {kbAltF, 's'}, cmTestSave},
      {"hot letter, upper case", {kbAltF, 'O'}, cmTestOpen},
      {"sub-menu by hot letter", {kbAltF, 'r', 'b'}, cmTestReportB},
      {"sub-menu by Right", {kbAltF, kbDown, kbDown, kbRight, kbEnter}, cmTestReportA},
      {"Right goes to the next menu", {kbAltF, kbRight, kbUp, kbEnter}, cmTile},
      {"Left wraps to the last menu", {kbAltF, kbLeft, kbUp, kbEnter}, cmTile},
      {"F10 then Down opens the first menu", {kbF10, kbDown, kbEnter}, cmTestOpen},
      {"F10 then a title letter", {kbF10, 'w', 't'}, cmTile},
      {"Esc closes one level", {kbAltF, 'r', kbEsc, kbDown, kbEnter}, cmQuit},
      {"Left closes only a sub-menu", {kbAltF, 'r', kbLeft, kbDown, kbEnter}, cmQuit},
      {"Home and End", {kbAltF, kbEnd, kbHome, kbEnter}, cmTestOpen},
      {"Alt of another title switches", {kbAltF, kbAltW, 't'}, cmTile},
      {"item key while closed", {kbF2}, cmTestSave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one app, so without the reset a row expecting 0 would see the previous row's
    // command.
    app.lastCommand = 0;
    for (ushort k : c.keys) screen.pushKey(k);
    app.stepAll();
    EXPECT_EQ(app.lastCommand, c.command);
  }
}

TEST_F(MenuBarTest, DisabledItemsAreGreyedAndCannotBeChosen) {
  TView::disableCommand(cmTestSave);
  screen.pushKey(kbAltF);
  screen.pushAction([&] {
    // Save is drawn in the disabled colour (dark grey on grey), Open in the normal one.
    EXPECT_EQ(screen.attributes(TRect(4, 3, 8, 4)), "78787878\n");
    EXPECT_EQ(screen.attributes(TRect(4, 2, 8, 4)).substr(0, 8), "24202020");
  });
  // Down lands on the greyed Save; Enter, its letter and the click are each refused and the box
  // stays open until the Escs.
  screen.pushKeys({kbDown, kbEnter, 's'});
  screen.pushClick(TPoint{5, 3});
  screen.pushKeys({kbEsc, kbEsc});
  app.stepAll();
  EXPECT_EQ(app.lastCommand, 0);
  // With the menu closed the key goes through findHotKey, which passes over disabled commands.
  screen.pushKey(kbF2);
  app.stepAll();
  EXPECT_EQ(app.lastCommand, 0);
}

TEST_F(MenuBarTest, MouseOpensAndChooses) {
  screen.pushClick(TPoint{3, 0});
  screen.pushAction([&] { EXPECT_EQ(screen.toString(TRect(1, 1, 5, 2)), "┌───\n"); });
  // The box starts at row 1, so screen row 3 is its row 2, the second item, Save.
  screen.pushClick(TPoint{5, 3});
  app.stepAll();
  EXPECT_EQ(app.lastCommand, cmTestSave);
}

TEST_F(MenuBarTest, PressOnATitleDragAndReleaseOnAnItem) {
  // The press opens the box, the moves shift the highlight from Open to Save, and the release
  // chooses.
  screen.pushMouse(evMouseDown, TPoint{3, 0});
  screen.pushMouse(evMouseMove, TPoint{5, 2});
  screen.pushMouse(evMouseMove, TPoint{5, 3});
  screen.pushMouse(evMouseUp, TPoint{5, 3});
  app.stepAll();
  EXPECT_EQ(app.lastCommand, cmTestSave);
}

TEST_F(MenuBarTest, ClickOnAnotherTitleSwitchesMenus) {
  screen.pushClick(TPoint{3, 0});
  // This press is outside the File box but on the bar, so the box puts it back and the bar opens
  // Windows.
  screen.pushClick(TPoint{10, 0});
  screen.pushAction([&] { EXPECT_EQ(screen.toString(TRect(7, 2, 15, 3)), "│  Close\n"); });
  screen.pushClick(TPoint{12, 4});
  app.stepAll();
  EXPECT_EQ(app.lastCommand, cmTile);
}

TEST_F(MenuBarTest, ClickOutsideClosesTheMenu) {
  screen.pushClick(TPoint{3, 0});
  // Neither the box nor the bar covers this cell, so the press ends the whole run with no command.
  screen.pushClick(TPoint{40, 8});
  app.stepAll();
  EXPECT_EQ(app.lastCommand, 0);
  EXPECT_EQ(screen.toString(TRect(1, 1, 5, 2)), "▒▒▒▒\n");
}

}  // namespace
