/*
 * Checks how static texts and labels look and how a label passes focus to its linked input line.
 * Each test puts its views in a dialog, registers checks with look() between the simulated inputs,
 * and then runs the dialog.
 */
#include "tui/statictext.h"

#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/widgettest_internal.h"

namespace {

class StaticTextTest : public WidgetTest {};

TEST_F(StaticTextTest, DrawsCentredAndWrappedRows) {
  auto* dialog = plainDialog(40, 10);
  // The view is 14 cells wide: "Game Over ..." gets (14 - 13) / 2 = 0 leading blanks and "End"
  // gets 5. The literal is split before "End" because E is a hex digit and would join the \x03
  // escape.
  auto* text = new TStaticText(TRect(2, 2, 16, 7),
                               "\x03Game Over ...\n\nline one wraps here\n\x03"
                               "End");
  dialog->insert(text);
  look([&] {
    EXPECT_EQ(shown(text),
              "Game Over ... \n"
              "              \n"
              "line one wraps\n"
              "here          \n"
              "     End      \n");
  });
  run(dialog);
}

TEST_F(StaticTextTest, ShowsEightBitBytesAsCodePage437) {
  auto* dialog = plainDialog(40, 10);
  auto* text = new TStaticText(TRect(2, 2, 8, 3), "Caf\x82 \xB3");
  dialog->insert(text);
  look([&] { EXPECT_EQ(shown(text), "Café │\n"); });
  run(dialog);
}

class LabelTest : public WidgetTest {
 protected:
  LabelTest() {
    dialog = plainDialog(40, 10);
    first = new TInputLine(TRect(14, 2, 24, 3), 8);
    dialog->insert(first);
    firstLabel = new TLabel(TRect(2, 2, 13, 3), "~F~irst", first);
    dialog->insert(firstLabel);
    second = new TInputLine(TRect(14, 4, 24, 5), 8);
    dialog->insert(second);
    label = new TLabel(TRect(2, 4, 13, 5), "~S~econd", second);
    dialog->insert(label);
    // Focus starts on the first line, so the second label is unlit until a test moves there.
    first->select();
  }

  TDialog* dialog;
  TInputLine* first;
  TLabel* firstLabel;
  TInputLine* second;
  TLabel* label;
};

TEST_F(LabelTest, DrawsFromTheSecondColumnAndLightsWithItsLink) {
  look([&] {
    EXPECT_EQ(shown(label), " Second    \n");
    EXPECT_FALSE(label->light());
  });
  screen.pushKey(kbTab);
  look([&] {
    EXPECT_TRUE(label->light());
    EXPECT_TRUE(second->getState(sfFocused));
  });
  run(dialog);
}

TEST_F(LabelTest, AltHotLetterAndClickFocusTheLink) {
  screen.pushKey(kbAltS);
  look([&] { EXPECT_TRUE(second->getState(sfFocused)); });
  clickAt(firstLabel, 3, 0);
  look([&] { EXPECT_TRUE(first->getState(sfFocused)); });
  // Typing after the second Alt-S shows that the keystroke reaches the linked line and leaves the
  // first one empty.
  screen.pushKey(kbAltS);
  screen.pushText("x");
  run(dialog);
  EXPECT_EQ(second->text(), "x");
  EXPECT_EQ(first->text(), "");
}

TEST_F(LabelTest, LitLabelHasItsOwnColour) {
  std::string dark;
  // Captured by reference, since the later check compares against what this one stores.
  look([&] { dark = colours(label); });
  screen.pushKey(kbTab);
  look([&] { EXPECT_NE(colours(label).substr(4, 2), dark.substr(4, 2)); });
  run(dialog);
}

}  // namespace
