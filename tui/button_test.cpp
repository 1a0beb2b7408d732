/*
 * Runs one dialog on a scripted screen and checks how its buttons look and which command ends the
 * run. Keys, mouse events and look callbacks are queued first and take effect in that order once
 * run starts, so an expectation inside look sees the screen at that point of the script. The
 * default button, Yes, also answers Enter while the input line has the focus.
 */
#include "tui/button.h"

#include <string>
#include <vector>

#include "tui/inputline.h"
#include "tui/widgettest_internal.h"

namespace {

// A dialog with an input line (focused) and the buttons "~Y~es" (default, cmYes), "~N~o" (cmNo)
// and "Cancel".
class ButtonTest : public WidgetTest {
 protected:
  ButtonTest() {
    dialog = plainDialog(40, 10);
    line = new TInputLine(TRect(2, 2, 20, 3), 10);
    dialog->insert(line);
    yes = new TButton(TRect(2, 5, 12, 7), "~Y~es", cmYes, bfDefault);
    no = new TButton(TRect(14, 5, 24, 7), "~N~o", cmNo, bfNormal);
    cancel = new TButton(TRect(26, 5, 36, 7), "Cancel", cmCancel, bfNormal);
    dialog->insert(yes);
    dialog->insert(no);
    dialog->insert(cancel);
    // Puts the focus on the line, so that the tests' Tab counts start there: one Tab reaches Yes,
    // two No and three Cancel.
    line->select();
  }

  TDialog* dialog;
  TInputLine* line;
  TButton* yes;
  TButton* no;
  TButton* cancel;
};

TEST_F(ButtonTest, DrawsTitleCentredWithShadow) {
  look([&] {
    EXPECT_EQ(shown(yes), "   Yes   ▄\n ▀▀▀▀▀▀▀▀▀\n");
    EXPECT_EQ(shown(cancel), "  Cancel ▄\n ▀▀▀▀▀▀▀▀▀\n");
    // Two characters stand for each cell, so offset 6 is column 3, the Y, and 18 is column 9, the
    // shadow.
    const std::string attrs = colours(yes);
    EXPECT_NE(attrs.substr(6, 2), attrs.substr(0, 2));   // the hot letter Y stands out
    EXPECT_NE(attrs.substr(18, 2), attrs.substr(0, 2));  // the shadow differs from the face
    EXPECT_NE(colours(yes).substr(0, 2), colours(no).substr(0, 2));  // the default one differs
  });
  run(dialog);
}

TEST_F(ButtonTest, EndsTheDialogWithItsCommand) {
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    ushort result;
  };
  const std::vector<Case> cases = {
      {"Enter presses the default button", {kbEnter}, cmYes},
      {"Alt+hot letter", {kbAltN}, cmNo},
      {"a bare letter goes into the input line", {'n', kbEnter}, cmYes},
      {"Tab to a button and Space", {kbTab, kbTab, kbSpace}, cmNo},
      {"Enter presses the focused button", {kbTab, kbTab, kbTab, kbEnter}, cmCancel},
      {"bare hot letter while a button has the focus", {kbTab, 'n'}, cmNo},
      {"bare hot letter in the other case", {kbTab, kbTab, kbTab, 'Y'}, cmYes},
      {"Esc", {kbEsc}, cmCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog is used again for each case, and the one before may have left the focus on a
    // button.
    line->select();
    for (ushort key : c.keys) screen.pushKey(key);
    EXPECT_EQ(run(dialog), c.result);
  }
}

TEST_F(ButtonTest, MouseClickPresses) {
  clickAt(no, 3, 0);
  EXPECT_EQ(run(dialog), cmNo);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotPress) {
  screen.pushMouse(evMouseDown, onScreen(no, 3, 0));
  screen.pushMouse(evMouseMove, onScreen(no, 3, 4));
  screen.pushMouse(evMouseUp, onScreen(no, 3, 4), 0);
  screen.pushKey(kbEsc);
  EXPECT_EQ(run(dialog), cmCancel);
}

TEST_F(ButtonTest, PressedButtonShowsNoShadow) {
  screen.pushMouse(evMouseDown, onScreen(no, 3, 0));
  // Pressed in, the title moves from column 4 to 5 and both parts of the shadow are blank.
  look([&] { EXPECT_EQ(shown(no), "     No   \n          \n"); });
  screen.pushMouse(evMouseUp, onScreen(no, 3, 0), 0);
  EXPECT_EQ(run(dialog), cmNo);
}

TEST_F(ButtonTest, FocusedButtonTakesTheDefaultLook) {
  screen.pushKeys({kbTab, kbTab});  // to No
  look([&] {
    EXPECT_FALSE(yes->isDefaultNow());
    EXPECT_EQ(colours(yes).substr(0, 2), colours(cancel).substr(0, 2));
  });
  // No broadcasts cmReleaseDefault as it loses the focus, which makes Yes the default again.
  screen.pushKeys({kbShiftTab});  // back to the input line
  look([&] { EXPECT_TRUE(yes->isDefaultNow()); });
  run(dialog);
}

TEST_F(ButtonTest, DisabledCommandGreysAndRefuses) {
  // Disabled before the button is built, so its constructor greys it. Alt+T then does nothing and
  // Enter goes to Yes.
  TView::disableCommand(cmOK);
  auto* tryButton = new TButton(TRect(2, 7, 12, 9), "~T~ry", cmOK, bfNormal);
  dialog->insert(tryButton);
  look([&] {
    EXPECT_TRUE(tryButton->getState(sfDisabled));
    EXPECT_NE(colours(tryButton).substr(0, 2), colours(no).substr(0, 2));
  });
  screen.pushKeys({kbAltT, kbEnter});
  EXPECT_EQ(run(dialog), cmYes);

  look([] { TView::enableCommand(cmOK); });
  screen.pushKey(kbNoKey);
  look([&] { EXPECT_FALSE(tryButton->getState(sfDisabled)); });
  screen.pushKey(kbAltT);
  EXPECT_EQ(run(dialog), cmOK);
}

}  // namespace
