/*
 * Drives fileNameDialog through a scripted screen: keys, text and look callbacks are queued first,
 * then the call runs the modal loop that consumes them. Once the queue is empty the loop ends with
 * cmCancel, so a case needs no closing key. The checks cover the drawn layout, the returned
 * command and the string handed back.
 */
#include "tui/filenamedialog.h"

#include <string>
#include <vector>

#include "tui/widgettest_internal.h"

namespace {

class FileNameDialogTest : public WidgetTest {};

TEST_F(FileNameDialogTest, LayoutCentredOnTheDesktop) {
  // 34 x 8 on the 80 x 23 desktop below the menu bar: at (23, 8) of the screen.
  look([&] {
    // Centring gives (80 - 34) / 2 = 23 and (23 - 8) / 2 = 7; the menu bar's row makes that 8 on
    // the screen.
    EXPECT_EQ(screen.toString(TRect(23, 8, 57, 16)),
              "╔═[■]═══ File Information ═══════╗\n"
              "║                                ║\n"
              "║    File Name                   ║\n"
              "║                                ║\n"
              "║                                ║\n"
              "║        OK   ▄      Cancel ▄    ║\n"
              "║     ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀    ║\n"
              "╚════════════════════════════════╝\n");
  });
  std::string name;
  EXPECT_EQ(fileNameDialog(name), cmCancel);
}

TEST_F(FileNameDialogTest, ResultsAndName) {
  struct Case {
    const char* name;
    const char* typed;
    std::vector<ushort> keys;
    ushort result;
    const char* fileName;
  };
  // In the refused case the single Enter only opens the error box; with no input left both loops
  // end, hence cmCancel.
  const std::vector<Case> cases = {
      {"Enter takes the name", "CITY", {kbEnter}, cmOK, "CITY"},
      {"at most 8 characters", "ABCDEFGHIJ", {kbEnter}, cmOK, "ABCDEFGH"},
      {"the empty name is refused", "", {kbEnter}, cmCancel, ""},
      {"OK by Tab and Space", "A.B", {kbTab, kbSpace}, cmOK, "A.B"},
      {"Esc cancels, the text is still copied", "LEAGUE", {kbEsc}, cmCancel, "LEAGUE"},
      {"Cancel button", "X", {kbTab, kbTab, kbEnter}, cmCancel, "X"},
      {"case is kept", "MiXeD", {kbEnter}, cmOK, "MiXeD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.pushText(c.typed);
    for (ushort key : c.keys) screen.pushKey(key);
    // A non-empty start value proves that the call overwrites name, even with an empty text.
    std::string name = "old";
    EXPECT_EQ(fileNameDialog(name), c.result);
    EXPECT_EQ(name, c.fileName);
  }
}

// OK on the empty line shows the refusal over the dialog, which stays open for the name.
TEST_F(FileNameDialogTest, TheEmptyNameIsRefused) {
  screen.pushKey(kbEnter);
  look([&] {
    EXPECT_EQ(screen.toString(TRect(23, 8, 57, 16)),
              "┌─────── File Information ───────┐\n"
              "│ ╔═[■]══════ Error ═══════════╗ │\n"
              "│ ║                            ║ │\n"
              "│ ║   No File Name Given ...   ║ │\n"
              "│ ║                            ║ │\n"
              "│ ║             OK   ▄         ║ │\n"
              "│ ║          ▀▀▀▀▀▀▀▀▀         ║ │\n"
              "└─╚════════════════════════════╝─┘\n");
  });
  // The first Enter closes the error box; the text and the second Enter then reach the dialog.
  screen.pushKey(kbEnter);
  screen.pushText("CITY");
  screen.pushKey(kbEnter);
  std::string name;
  EXPECT_EQ(fileNameDialog(name), cmOK);
  EXPECT_EQ(name, "CITY");
}

}  // namespace
