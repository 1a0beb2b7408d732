/*
 * Drives whole programs through an in-memory driver: a test queues keys, clicks, resizes, signals
 * and actions, lets the loop consume them with stepAll, run or execView, and then reads the screen
 * text, the attributes or the last command. Actions run at their place in the script, which lets a
 * test look at the state between two inputs or inside a modal dialog. Together the tests pin the
 * order of events, how little is sent to the terminal, and what resizing, small screens and
 * termination signals do.
 */
#include "tui/program.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tui/coretestapp.h"
#include "tui/dialog.h"
#include "tui/inputline.h"
#include "tui/probeview_test.h"
#include "tui/window.h"

namespace {

// A driver that says on standard error when the terminal is given back.
class TellingDriver : public MemoryDriver {
 public:
  // Writes to standard error because that is the stream a death test matches, which makes the
  // order of this line and the rescued text visible.
  TellingDriver() : MemoryDriver(50, 10) {}
  void suspend() override {
    MemoryDriver::suspend();
    std::fputs("terminal given back\n", stderr);
  }
};

// A program that keeps something before a signal ends it, even inside a modal dialog.
class RescuingApp : public TCoreTestApp {
 public:
  using TCoreTestApp::TCoreTestApp;
  std::string rescue(int signal) override { return "kept for " + std::to_string(signal) + "\n"; }
};

TEST(ProgramSignalTest, ATerminationSignalRescuesGivesTheTerminalBackAndExits) {
  // The fast style forks the running test, so the child needs no second start of the test program.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const int signal : {SIGHUP, SIGTERM, SIGQUIT}) {
    SCOPED_TRACE(signal);
    // Runs in a child process. The exit with 0 at its end is reached only if the signal did not
    // end the program, and then fails the expected status, for example 129 for SIGHUP.
    EXPECT_EXIT(
        {
          TellingDriver screen;
          RescuingApp app(screen);
          screen.pushAction([] {
            // The dialog opens from inside the loop, so the signal arrives in its nested modal
            // loop. The Esc behind it would close the dialog if the signal were ignored.
            TDialog* dialog = new TDialog(TRect(5, 2, 35, 8), "Modal");
            TProgram::deskTop->execView(dialog);
          });
          screen.pushSignal(signal);
          screen.pushKey(kbEsc);
          app.stepAll();
          std::exit(0);
        },
        testing::ExitedWithCode(128 + signal),
        "^terminal given back\nkept for " + std::to_string(signal) + "\n$");
  }
}

class ProgramTest : public ::testing::Test {
 protected:
  // Declared before app, so it is built first and destroyed last; the program keeps a pointer to
  // its driver.
  MemoryDriver screen{50, 10};
  TCoreTestApp app{screen};
};

TEST_F(ProgramTest, StatusLineItemsAnswerTheirKeys) {
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 9, 50, 10)),
            " Alt-X Exit  F2 Save  F3 Close  F10 Menu          \n");
  screen.pushKey(kbF2);
  app.stepAll();
  EXPECT_EQ(app.lastCommand, cmTestSave);
  // A click on an item is its command too.
  app.lastCommand = 0;
  // Column 15 is the blank between "F2" and "Save", so the whole item has to answer and not just
  // its letters.
  screen.pushClick(TPoint{15, 9});
  app.stepAll();
  EXPECT_EQ(app.lastCommand, cmTestSave);
}

TEST_F(ProgramTest, DisabledCommandsAreGreyedAtOnceAndTheirKeysDoNothing) {
  app.stepAll();
  // Each cell gives two hex digits, so columns 13 to 16 read 74 74 70 70.
  EXPECT_EQ(screen.attributes(TRect(13, 9, 17, 10)), "74747070\n");  // "F2 S" with a red F2
  // F3 (cmClose) is disabled while no window is open.
  EXPECT_EQ(screen.attributes(TRect(21, 9, 23, 10)), "7878\n");
  // Disabling happens in the script just ahead of the key, so the key must already find the
  // command disabled.
  screen.pushAction([] { TView::disableCommand(cmTestSave); });
  screen.pushKey(kbF2);
  app.stepAll();
  EXPECT_EQ(screen.attributes(TRect(13, 9, 17, 10)), "78787878\n");
  EXPECT_EQ(app.lastCommand, 0);
  screen.pushClick(TPoint{15, 9});
  app.stepAll();
  EXPECT_EQ(app.lastCommand, 0);
  // Enabling alone draws nothing; the next pass of the loop broadcasts the change, and the status
  // line shows it.
  TView::enableCommand(cmTestSave);
  app.stepAll();
  EXPECT_EQ(screen.attributes(TRect(13, 9, 17, 10)), "74747070\n");
}

TEST_F(ProgramTest, NothingIsSentWhenNothingChanged) {
  app.stepAll();
  const int flushes = screen.flushCount();
  app.stepAll();  // idle only
  // Idle passes leave needsCompose_ unset, so updateScreen returns before it flushes.
  EXPECT_EQ(screen.flushCount(), flushes);
  screen.pushKey('z');  // nobody takes it
  app.stepAll();
  // Every handled event composes the screen again, even a key that nobody wants, but an equal
  // picture sends no cells.
  EXPECT_EQ(screen.lastFlushCells(), 0);
  screen.pushKeys({kbAltF, kbDown});
  screen.pushAction([&] {
    // Moving the highlight changes only the two item rows.
    EXPECT_LE(screen.lastFlushCells(), 2 * 17);
    EXPECT_GT(screen.lastFlushCells(), 0);
  });
  screen.pushKeys({kbEsc, kbEsc});
  app.stepAll();
}

TEST_F(ProgramTest, IdleRunsWhenNoEventWaitsAlsoInModalViews) {
  // An action stands for a wait that timed out: nothing waits, so the idle step runs.
  screen.pushAction([] {});
  app.stepAll();
  const int before = app.idleCount;
  EXPECT_GT(before, 0);
  screen.pushAction([] {});
  screen.pushKey(kbEsc);
  TDialog* dialog = new TDialog(TRect(0, 0, 20, 6), "Modal");
  // The dialog is run without the program's own loop around it, so the rise in idleCount can come
  // only from the modal loop.
  EXPECT_EQ(TProgram::deskTop->execView(dialog), cmCancel);
  delete dialog;
  EXPECT_GT(app.idleCount, before);
}

TEST_F(ProgramTest, PostedEventsComeBeforeInput) {
  std::vector<ushort> order;
  screen.pushKey(kbF2);
  TEvent e;
  e.what = evCommand;
  e.message.command = cmTestOpen;
  // Posted after the key was queued and still handled first. The single step below takes just this
  // event and leaves F2 to stepAll.
  app.putEvent(e);
  // Stands behind F2 in the script and so records the command that F2 gave.
  screen.pushAction([&] { order.push_back(app.lastCommand); });
  app.step();
  order.push_back(app.lastCommand);
  app.stepAll();
  order.push_back(app.lastCommand);
  EXPECT_EQ(order, (std::vector<ushort>{cmTestOpen, cmTestSave, cmTestSave}));
}

TEST_F(ProgramTest, CtrlLRepaintsAndCtrlZStops) {
  app.stepAll();
  screen.pushKey(kbCtrlL);
  app.stepAll();
  // All 500 cells are sent although the picture is the same, because redraw makes the driver
  // forget what the terminal shows.
  EXPECT_EQ(screen.lastFlushCells(), 50 * 10);
  screen.pushKey(kbCtrlZ);
  app.stepAll();
  EXPECT_EQ(screen.stopCount(), 1);
  EXPECT_EQ(screen.lastFlushCells(), 50 * 10);
  app.suspend();
  app.resume();
  app.stepAll();
  EXPECT_EQ(screen.suspendCount(), 1);
  EXPECT_EQ(screen.resumeCount(), 1);
  EXPECT_EQ(screen.lastFlushCells(), 50 * 10);
}

TEST(ProgramRunTest, QuitEndsTheRunWhenValidAllowsIt) {
  class TRefusingApp : public TCoreTestApp {
   public:
    using TCoreTestApp::TCoreTestApp;
    // Refuses the first cmQuit and allows the second; other commands pass.
    bool valid(ushort command) override {
      if (command == cmQuit) ++asked;
      return command != cmQuit || asked > 1;
    }
    int asked = 0;
  };
  MemoryDriver screen(50, 10);
  TRefusingApp app(screen);
  screen.pushKey(kbAltX);
  // Reached only if the refused quit left the loop running.
  screen.pushAction([&] { EXPECT_EQ(app.asked, 1); });
  screen.pushKey(kbAltX);
  // Must stay unread, which shows that run returned at the second Alt-X and not at the end of the
  // script.
  screen.pushKey('x');
  app.run();
  EXPECT_EQ(app.asked, 2);
  EXPECT_EQ(app.endState, cmQuit);
  EXPECT_FALSE(screen.scriptEmpty());
}

TEST_F(ProgramTest, ViewsFollowAResize) {
  screen.pushResize(70, 20);
  app.stepAll();
  EXPECT_EQ(TProgram::menuBar->getBounds(), TRect(0, 0, 70, 1));
  EXPECT_EQ(TProgram::deskTop->getBounds(), TRect(0, 1, 70, 19));
  EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 19, 70, 20));
  EXPECT_EQ(screen.toString(TRect(0, 19, 12, 20)), " Alt-X Exit \n");
  // A single row goes to the menu bar, and its views must survive this and come back whole at 50 x
  // 10.
  screen.pushResize(3, 1);
  app.stepAll();
  EXPECT_EQ(screen.toString(), "   \n");  // no room for a title
  screen.pushResize(50, 10);
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 0, 16, 1)), "  File  Windows \n");
}

TEST_F(ProgramTest, WindowsScaleWithTheDesktop) {
  // Half the width and the full height of the 50 x 8 desktop. A 100 x 18 screen has a desktop of
  // 100 x 16, so the window becomes 50 x 16.
  auto* w = new TWindow(TRect(0, 0, 25, 8), "Half", 1);
  TProgram::deskTop->insert(w);
  screen.pushResize(100, 18);
  app.stepAll();
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 50, 16));
}

TEST_F(ProgramTest, CursorShowsForTheFocusedViewUnlessCovered) {
  auto* w = new TWindow(TRect(0, 0, 20, 6), "Edit", 1);
  auto* probe = new TProbe(TRect(1, 1, 10, 2), 0);
  probe->setCursor(3, 0);
  probe->showCursor();
  w->insert(probe);
  TProgram::deskTop->insert(w);
  app.stepAll();
  EXPECT_TRUE(screen.cursorVisible());
  // The offsets add up from the desktop at (0, 1) through the window at (0, 0) and the probe at
  // (1, 1) to its cursor (3, 0), giving (4, 2).
  EXPECT_EQ(screen.cursorPos(), (TPoint{4, 2}));
  auto* cover = new TWindow(TRect(2, 0, 15, 5), "Cover", 2);
  TProgram::deskTop->insert(cover);
  w->select();  // focused again, but still behind the cover
  // The cover takes screen columns 2 to 14 and rows 1 to 5, so the cell (4, 2) lies beneath it.
  cover->makeFirst();
  app.stepAll();
  EXPECT_FALSE(screen.cursorVisible());
}

TEST(ProgramRunTest, MonochromeWithoutColours) {
  // The last argument makes the driver report no colours, and the program then takes the
  // monochrome palette.
  MemoryDriver mono(50, 10, false);
  TCoreTestApp app(mono);
  app.stepAll();
  EXPECT_EQ(mono.attributes(TRect(0, 1, 2, 2)), "0707\n");  // plain desktop pattern
  mono.pushKey(kbAltF);
  mono.pushAction([&] {
    EXPECT_EQ(mono.attributes(TRect(1, 0, 3, 1)), "070F\n");    // selected title: normal, bold hot
    EXPECT_EQ(mono.attributes(TRect(4, 3, 7, 4)), "7F7070\n");  // other items reversed
  });
  mono.pushKeys({kbEsc, kbEsc});
  app.stepAll();
}

TEST_F(ProgramTest, ATooSmallTerminalShowsOnlyTheNoticeAndTakesNoInput) {
  app.setMinimumSize(TPoint{40, 8});
  app.stepAll();
  const std::string before = screen.toString();
  // Queued ahead of the input, so the key, the click and the menu keys all arrive while the notice
  // shows.
  screen.pushResize(30, 7);
  screen.pushKey(kbF2);                // the status line's key
  screen.pushClick(TPoint{15, 6});     // and a click where it was
  screen.pushKeys({kbAltF, kbEnter});  // the File menu
  app.stepAll();
  EXPECT_EQ(screen.toString(),
            "                              \n"
            "    Terminal Too Small ...    \n"
            "                              \n"
            "        Needed 40 x 8         \n"
            "          Now 30 x 7          \n"
            "                              \n"
            "                              \n");
  EXPECT_EQ(app.lastCommand, 0);
  EXPECT_FALSE(screen.cursorVisible());
  // The views keep their layout while the notice shows.
  EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 9, 50, 10));
  screen.pushResize(50, 10);
  app.stepAll();
  EXPECT_EQ(screen.toString(), before);
  // Input given under the notice is dropped and not saved up, so nothing happens once the screen
  // has grown.
  EXPECT_EQ(app.lastCommand, 0);
  // Large enough in one direction only is still too small.
  screen.pushResize(60, 7);
  app.stepAll();
  EXPECT_TRUE(app.screenTooSmall());
  EXPECT_TRUE(screen.toString().find("Now 60 x 7") != std::string::npos);
}

TEST_F(ProgramTest, ADialogOpenWhileTheTerminalIsTooSmallComesBackAsItWas) {
  app.setMinimumSize(TPoint{40, 8});
  auto* dialog = new TDialog(TRect(0, 0, 30, 6), "Name");
  dialog->options |= ofCentered;
  auto* line = new TInputLine(TRect(2, 2, 20, 3), 10);
  dialog->insert(line);
  std::string before;
  screen.pushText("ab");
  screen.pushAction([&] { before = screen.toString(); });
  screen.pushResize(20, 5);
  screen.pushText("x");
  // This Esc must be dropped like the "x"; if the dialog took it, execView would end here and
  // leave the rest of the script unread.
  screen.pushKey(kbEsc);
  screen.pushAction(
      [&] { EXPECT_TRUE(screen.toString().find("Needed 40 x 8") != std::string::npos); });
  screen.pushResize(50, 10);
  screen.pushAction([&] {
    EXPECT_EQ(screen.toString(), before);
    EXPECT_TRUE(screen.cursorVisible());
  });
  // The second Esc, on a large enough screen, is the one that closes the dialog.
  screen.pushKey(kbEsc);
  EXPECT_EQ(TProgram::deskTop->execView(dialog), cmCancel);
  // Room for the 10 characters of the input line and the terminating zero.
  char typed[11] = {};
  line->getData(typed);
  EXPECT_STREQ(typed, "ab");
  EXPECT_TRUE(screen.scriptEmpty());
  delete dialog;
}

TEST(ProgramRunTest, AProgramStartedTooSmallIsLaidOutForTheMinimum) {
  MemoryDriver small(30, 6);
  TCoreTestApp app(small);
  app.setMinimumSize(TPoint{40, 8});
  // setMinimumSize lays the views out at once, before any pass of the loop: 40 x 8 puts the status
  // line on row 7.
  EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 7, 40, 8));
  app.stepAll();
  EXPECT_TRUE(small.toString().find("Now 30 x 6") != std::string::npos);
  small.pushResize(45, 9);
  app.stepAll();
  // Once the terminal is large enough the views take its real size, 45 x 9, and not the minimum.
  EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 8, 45, 9));
  EXPECT_EQ(small.toString(TRect(0, 8, 12, 9)), " Alt-X Exit \n");
}

TEST_F(ProgramTest, TheDesktopDrawsItsHintCentredAndCutToItsSize) {
  TProgram::deskTop->setHint("Hello\n\nF1 help");
  app.stepAll();
  // The row is 19 + 11 + 19 + 1 = 50 cells. The odd cell falls on the right, because (50 - 11) / 2
  // rounds down to 19.
  auto row = [](const std::string& middle) {
    const std::string shade = "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒";
    return shade + middle + shade + "▒\n";
  };
  // The widest line has 7 characters and the box is 11 x 5, with two blank columns at each side
  // and a blank row above and below.
  EXPECT_EQ(screen.toString(TRect(0, 1, 50, 8)),
            row("▒▒▒▒▒▒▒▒▒▒▒") + row("           ") + row("   Hello   ") + row("           ") +
                row("  F1 help  ") + row("           ") + row("▒▒▒▒▒▒▒▒▒▒▒"));
  // The hint is the desktop's own colour; a window covers it like the pattern.
  EXPECT_EQ(screen.attributes(TRect(21, 3, 22, 4)), screen.attributes(TRect(0, 1, 1, 2)));
  auto* window = new TWindow(TRect(0, 0, 50, 8), "Over", 1);
  TProgram::deskTop->insert(window);
  app.stepAll();
  EXPECT_EQ(screen.toString().find("Hello"), std::string::npos);
  TProgram::deskTop->destroy(window);
  // Cut to a desktop smaller than the box; gone when the hint is empty.
  screen.pushResize(9, 5);
  app.stepAll();
  // The desktop is 9 x 3 here, so the 11 x 5 box loses one column or row on each side, which are
  // blanks, and the text stays whole.
  EXPECT_EQ(screen.toString(TRect(0, 1, 9, 4)), "  Hello  \n         \n F1 help \n");
  TProgram::deskTop->setHint("");
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 1, 9, 4)), "▒▒▒▒▒▒▒▒▒\n▒▒▒▒▒▒▒▒▒\n▒▒▒▒▒▒▒▒▒\n");
}

}  // namespace
