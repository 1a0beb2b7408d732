#include "app/undocommands.h"

#include <gtest/gtest.h>

#include <string>

#include "app/apptest_internal.h"
#include "app/commands.h"

namespace {

class UndoCommandsTest : public AppTest, public ::testing::Test {
 protected:
  void SetUp() override {
    folder.copyFixture("CITY.LGE");
    closeVersionBox();
    command(cmOpen);
    typeName("CITY");
  }
  // The Undo and Redo lines of the League menu, and whether their commands are enabled, when the
  // script reaches this point.
  void snapUndoItems() {
    screen.pushKey(kbAltL);
    screen.pushAction([this] {
      const std::string menu = screen.toString(TRect(7, 9, 80, 11));
      std::string lines;
      for (std::size_t from = 0; from < menu.size();) {
        const std::size_t end = menu.find('\n', from);
        std::string line = menu.substr(from, end - from);
        line = line.substr(0, line.find("│", 3) + std::string("│").size());
        lines +=
            line + (TView::commandEnabled(lines.empty() ? cmUndo : cmRedo) ? " on" : " off") + "\n";
        from = end + 1;
      }
      shots.push_back(lines);
    });
    screen.pushKey(kbEsc);
    screen.pushKey(kbEsc);
  }
  void setScoreOfTheFirstGame() {
    command(cmSetScore);
    screen.pushKey(kbEnter);
    screen.pushText("3");
    screen.pushKey(kbTab);
    screen.pushText("1");
    screen.pushKey(kbEnter);
    screen.pushKey(kbEsc);
  }
};

// The items name their steps; Alt-Backspace undoes one step after the other back to the league
// as opened, which is then not modified; Ctrl-Y redoes; a new change leaves nothing to redo.
TEST_F(UndoCommandsTest, TheKeysAndItemsTakeTheStepsBackAndMakeThemAgain) {
  snapUndoItems();
  command(cmLeagueName);
  typeName("Town League");
  setScoreOfTheFirstGame();
  snapUndoItems();
  screen.pushKey(kbAltBack);
  snapUndoItems();
  screen.pushKey(kbAltBack);
  snapUndoItems();
  screen.pushAction([this] {
    EXPECT_EQ(app.league().leagueName, "City League");
    EXPECT_FALSE(app.leagueFile().isModified());
  });
  screen.pushKey(kbAltBack);  // nothing left: nothing happens
  screen.pushKey(kbCtrlY);
  snapUndoItems();
  command(cmAddTeam);
  screen.pushText("7");
  screen.pushKey(kbEnter);
  screen.pushKey(kbEsc);
  snapUndoItems();
  play();
  ASSERT_EQ(shots.size(), 6U);
  expectPicture(shots[0],
                "│  Undo   Alt-Bksp  │ off\n"
                "│  Redo     Ctrl-Y  │ off\n");
  expectPicture(shots[1],
                "│  Undo Set Score 3/12/92 Lions v Hawks  Alt-Bksp  │ on\n"
                "│  Redo                                    Ctrl-Y  │ off\n");
  expectPicture(shots[2],
                "│  Undo League Name                    Alt-Bksp  │ on\n"
                "│  Redo Set Score 3/12/92 Lions v Hawks  Ctrl-Y  │ on\n");
  expectPicture(shots[3],
                "│  Undo            Alt-Bksp  │ off\n"
                "│  Redo League Name  Ctrl-Y  │ on\n");
  EXPECT_EQ(shots[4], shots[2]);
  expectPicture(shots[5],
                "│  Undo Add Team 7  Alt-Bksp  │ on\n"
                "│  Redo               Ctrl-Y  │ off\n");
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_EQ(app.league().leagueName, "Town League");
}

// Steps beyond the bound are dropped oldest first, and the user is told once.
TEST_F(UndoCommandsTest, DroppedStepsAreToldOnce) {
  screen.pushAction([this] { app.leagueFile().setUndoBound(1); });
  std::string told;
  for (const char* name : {"Town League", "Village League", "County League"}) {
    command(cmLeagueName);
    typeName(name);
    screen.pushAction([&] {
      if (shows(screen.toString(), "Information")) told += screen.toString(TRect(15, 8, 65, 16));
    });
    screen.pushKey(kbEnter);
  }
  play();
  EXPECT_TRUE(shows(told, "Undo Keeps The Last 64 MB Of Changes ..."));
  EXPECT_TRUE(shows(told, "The Oldest Changes Can No Longer Be Undone"));
  EXPECT_EQ(told.find("Undo Keeps"), told.rfind("Undo Keeps"));
  EXPECT_EQ(app.leagueFile().history().size(), 1U);
  EXPECT_EQ(app.leagueFile().history().undoName(), "League Name");
}

// Save keeps the file as it was before as NAME.BAK beside it, so even a saved change can be taken
// back.
TEST_F(UndoCommandsTest, SaveKeepsThePreviousFileAsBak) {
  std::string firstSave;
  command(cmLeagueName);
  typeName("Town League");
  command(cmSave);
  screen.pushAction([&] {
    EXPECT_EQ(readFile("CITY.BAK"), fixture("CITY.LGE"));
    firstSave = readFile("CITY.LGE");
  });
  command(cmLeagueName);
  typeName("Village League");
  command(cmSave);
  play();
  EXPECT_NE(firstSave, fixture("CITY.LGE"));
  EXPECT_EQ(readFile("CITY.BAK"), firstSave);
  EXPECT_NE(readFile("CITY.LGE"), firstSave);
}

}  // namespace
