/*
 * Drives messageBox with scripted keys and clicks, and checks the command it returns and the
 * characters it draws. The call returns only once the box has ended, so each test queues its input
 * or its look at the screen first and calls messageBox afterwards. The expected positions assume
 * an 80-column screen with the desktop on rows 1 to 23, so a change to the box's sizing or
 * centring moves them.
 */
#include "tui/messagebox.h"

#include <string>
#include <vector>

#include "tui/widgettest_internal.h"

namespace {

class MessageBoxTest : public WidgetTest {};

TEST_F(MessageBoxTest, ButtonsAndKeysGiveTheirCommands) {
  struct Case {
    const char* name;
    ushort flags;
    std::vector<ushort> keys;
    ushort result;
  };
  // Focus starts on the first button, so two Tabs go from Yes past No to Cancel, while an
  // OK/Cancel box needs only one. Letters are tried both bare and with Alt.
  const std::vector<Case> cases = {
      {"Enter presses Yes, the default", mfWarning | mfYesNoCancel, {kbEnter}, cmYes},
      {"bare n presses No", mfWarning | mfYesNoCancel, {'n'}, cmNo},
      {"Alt+Y presses Yes", mfWarning | mfYesNoCancel, {kbAltY}, cmYes},
      {"Tab twice and Enter is Cancel",
       mfWarning | mfYesNoCancel,
       {kbTab, kbTab, kbEnter},
       cmCancel},
      {"Esc cancels", mfWarning | mfYesNoCancel, {kbEsc}, cmCancel},
      {"OK of OK/Cancel is the default", mfWarning | mfOKCancel, {kbEnter}, cmOK},
      {"Cancel of OK/Cancel by Tab and Space", mfWarning | mfOKCancel, {kbTab, kbSpace}, cmCancel},
      {"OK button by Enter", mfError | mfOKButton, {kbEnter}, cmOK},
      {"OK button by its letter", mfError | mfOKButton, {'o'}, cmOK},
      {"OK box and Esc", mfError | mfOKButton, {kbEsc}, cmCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last key of a case has to end its box, or the call below would still be waiting for
    // input.
    for (ushort key : c.keys) screen.pushKey(key);
    EXPECT_EQ(messageBox("\x03Something ...", c.flags), c.result);
  }
}

// The buttons decide the width: 34 columns plus two margins of 3 give 40, while the longest line
// needs only 28 + 6 = 34. Three text rows plus 6 give the height of 9. The left edge is (80 - 40)
// / 2 = 20, and the top is (23 - 9) / 2 = 7 rows into the desktop, which is screen row 8.
TEST_F(MessageBoxTest, SaveQuestionLayout) {
  // 40 x 9, centred on the desktop (rows 1 to 23 of the screen).
  look([&] {
    EXPECT_EQ(screen.toString(TRect(20, 8, 60, 17)),
              "╔═[■]══════════ Warning ═══════════════╗\n"
              "║                                      ║\n"
              "║     'CITY' Has Been Modified ...     ║\n"
              "║                                      ║\n"
              "║                Save?                 ║\n"
              "║                                      ║\n"
              "║     Yes   ▄      No   ▄    Cancel ▄  ║\n"
              "║   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀  ║\n"
              "╚══════════════════════════════════════╝\n");
  });
  EXPECT_EQ(
      messageBox("\x03'CITY' Has Been Modified ...\n\x03\n\x03Save?", mfWarning | mfYesNoCancel),
      cmCancel);
}

TEST_F(MessageBoxTest, TitleFollowsTheKind) {
  struct Case {
    ushort kind;
    const char* title;
  };
  for (const Case& c : {Case{mfWarning, "Warning"}, Case{mfError, "Error"},
                        Case{mfInformation, "Information"}, Case{mfConfirmation, "Confirm"}}) {
    SCOPED_TRACE(c.title);
    // A one-row box is 7 rows high: its top line is row 9 of the screen.
    look([&] {
      // Searching the whole screen row keeps the check independent of the box's left edge.
      EXPECT_NE(screen.toString(TRect(0, 9, 80, 10)).find(std::string(" ") + c.title + " "),
                std::string::npos);
    });
    messageBox("\x03Could Not Open File ...", c.kind | mfOKButton);
  }
}

TEST_F(MessageBoxTest, OneLineBoxIsSevenRowsAndCentred) {
  // Natural width 23 + 6 is below the minimum of 30: the box is 30 x 7.
  look([&] {
    EXPECT_EQ(screen.toString(TRect(25, 9, 55, 16)),
              "╔═[■]══════ Error ═══════════╗\n"
              "║                            ║\n"
              "║  Could Not Open File ...   ║\n"
              "║                            ║\n"
              "║             OK   ▄         ║\n"
              "║          ▀▀▀▀▀▀▀▀▀         ║\n"
              "╚════════════════════════════╝\n");
  });
  // The literal is split after \x03 because a hex escape takes in all hex digits that follow it,
  // and the C of Could is one.
  messageBox(
      "\x03"
      "Could Not Open File ...",
      mfError | mfOKButton);
}

TEST_F(MessageBoxTest, LongTextWrapsWithinTheScreen) {
  const std::string text(100, 'x');
  look([&] {
    // 80 wide: the text wraps into rows of 74, so the box is 8 rows high.
    EXPECT_EQ(screen.toString(TRect(0, 8, 3, 9)), "╔═[\n");
    EXPECT_EQ(screen.toString(TRect(0, 15, 1, 16)), "╚\n");
    // The text starts two rows below the top line. The 100 characters fill one row of 74 and leave
    // 26, padded here with 48 blanks.
    EXPECT_EQ(screen.toString(TRect(3, 10, 77, 12)),
              std::string(74, 'x') + "\n" + std::string(26, 'x') + std::string(48, ' ') + "\n");
  });
  messageBox(text, mfInformation | mfOKButton);
}

TEST_F(MessageBoxTest, MouseClickOnAButton) {
  // Yes/No/Cancel box of one row: 40 x 7 at (20, 9); No at columns 15-24 of row 4.
  screen.pushClick(TPoint{20 + 18, 9 + 4});
  EXPECT_EQ(messageBox("\x03Save?", mfWarning | mfYesNoCancel), cmNo);
}

// The OK button under another title keeps its place after Yes and No and answers its own letter.
TEST_F(MessageBoxTest, OkButtonUnderAnotherTitle) {
  look([&] {
    EXPECT_EQ(screen.toString(TRect(20, 9, 60, 16)),
              "╔═[■]══════════ Confirm ═══════════════╗\n"
              "║                                      ║\n"
              "║              Add Them?               ║\n"
              "║                                      ║\n"
              "║     Yes   ▄      No   ▄   Preview ▄  ║\n"
              "║   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀  ║\n"
              "╚══════════════════════════════════════╝\n");
  });
  screen.pushKey('p');
  // The title changes only the label and the hot letter: the button is still chosen by mfOKButton
  // and still gives cmOK.
  EXPECT_EQ(messageBox("\x03"
                       "Add Them?",
                       mfConfirmation | mfYesButton | mfNoButton | mfOKButton, "~P~review"),
            cmOK);
}

TEST_F(MessageBoxTest, EmptyTextAndNoButtons) {
  screen.pushKey(kbEnter);
  EXPECT_EQ(messageBox("", mfInformation | mfOKButton), cmOK);
  // With no button to press, Enter and x leave the box open and Esc ends it.
  screen.pushKeys({kbEnter, 'x', kbEsc});
  EXPECT_EQ(messageBox("\x03No buttons", mfInformation), cmCancel);
}

}  // namespace
