/*
 * Runs the input line inside a small dialog with scripted keys, clicks and look callbacks. Input
 * is queued first and takes effect only when run starts the dialog's loop; a look callback sees
 * the screen as it stands after the input queued before it. Calls made directly on the line, such
 * as setText, act at once and so form the starting state, whatever their place among the queued
 * input.
 */
#include "tui/inputline.h"

#include <cstring>
#include <string>
#include <vector>

#include "tui/widgettest_internal.h"

namespace {

class InputLineTest : public WidgetTest {
 protected:
  // A dialog with one input line of the given width and length at (2,2), focused.
  TInputLine* lineIn(TDialog* dialog, int width, int maxLen) {
    auto* line = new TInputLine(TRect(2, 2, 2 + width, 3), maxLen);
    dialog->insert(line);
    // Of several lines, the one created last ends up focused.
    line->select();
    return line;
  }
};

TEST_F(InputLineTest, KeysEditTheText) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<ushort> keys;
    const char* text;
  };
  // Each case starts with its whole text selected, so the first key decides: a character replaces
  // everything, a cursor key keeps the text. In "Left moves back one" End puts the cursor at 4,
  // three Lefts bring it to 1, and 'a' goes in after the H.
  const std::vector<Case> cases = {
      {"typing replaces the text selected on focus", "Hawks", {'E', 'a'}, "Ea"},
      {"End keeps the text and appends", "Hawks", {kbEnd, '!'}, "Hawks!"},
      {"Home inserts in front", "awks", {kbHome, 'H'}, "Hawks"},
      {"Left moves back one", "Hwks", {kbEnd, kbLeft, kbLeft, kbLeft, 'a'}, "Hawks"},
      {"Right moves on one", "Hwks", {kbHome, kbRight, 'a'}, "Hawks"},
      {"Backspace deletes the selection", "Hawks", {kbBack}, ""},
      {"Backspace deletes before the cursor", "Hawks", {kbEnd, kbBack}, "Hawk"},
      {"Delete deletes at the cursor", "Hawks", {kbHome, kbDel}, "awks"},
      {"characters beyond the maximum are refused",
       "",
       {'1', '2', '3', '4', '5', '6', '7'},
       "123456"},
      {"the bar is refused", "", {'a', '|', 'b'}, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dialog = plainDialog(30, 6);
    auto* line = lineIn(dialog, 12, 6);
    // The maximum of 6 and the refused bar apply to every case, though only the last two depend on
    // them.
    line->setRefused("|");
    line->setText(c.start);
    line->selectAll();
    for (ushort key : c.keys) screen.pushKey(key);
    run(dialog);
    EXPECT_EQ(line->text(), c.text);
  }
}

TEST_F(InputLineTest, DrawsTextSelectionAndCursor) {
  auto* dialog = plainDialog(30, 6);
  auto* line = lineIn(dialog, 10, 20);
  line->setText("Hawks");
  look([&] {
    EXPECT_EQ(shown(line), " Hawks    \n");
    // Two characters describe one cell, so substr(0, 2) is the empty arrow column and substr(2, 2)
    // the first letter.
    const std::string attrs = colours(line);
    // The selected text has its own colour, the rest of the line the normal one.
    EXPECT_NE(attrs.substr(2, 2), attrs.substr(0, 2));
    const std::string selected = attrs.substr(2, 2);
    EXPECT_EQ(attrs.substr(2, 10), selected + selected + selected + selected + selected);
    // Column 6 is 1 for the arrow column plus cursor position 5, the end of the text.
    EXPECT_EQ(screen.cursorPos(), line->makeGlobal(TPoint{6, 0}));
    EXPECT_TRUE(screen.cursorVisible());
  });
  screen.pushKey(kbHome);
  look([&] {
    const std::string attrs = colours(line);
    EXPECT_EQ(attrs.substr(2, 2), attrs.substr(0, 2));  // the selection is gone
    EXPECT_EQ(screen.cursorPos(), line->makeGlobal(TPoint{1, 0}));
  });
  run(dialog);
}

TEST_F(InputLineTest, ScrollsWithArrowsWhenWiderThanTheLine) {
  auto* dialog = plainDialog(30, 6);
  // Width 6 leaves 4 text columns. With the cursor at 8 the first shown position is 5, so "fgh"
  // and the cursor's blank cell fill them.
  auto* line = lineIn(dialog, 6, 20);
  screen.pushText("abcdefgh");
  // Four text columns; the cursor after the last character stays inside them.
  look([&] { EXPECT_EQ(shown(line), "◄fgh  \n"); });
  screen.pushKey(kbHome);
  look([&] { EXPECT_EQ(shown(line), " abcd►\n"); });
  // Five Rights move the cursor to 5; the line scrolls just far enough to show it in the last text
  // column, so position 2, the 'c', comes first.
  screen.pushKeys({kbRight, kbRight, kbRight, kbRight, kbRight});
  look([&] { EXPECT_EQ(shown(line), "◄cdef►\n"); });
  run(dialog);
  EXPECT_EQ(line->text(), "abcdefgh");
}

TEST_F(InputLineTest, TypedUnicodeBecomesCodePage437OrIsRefused) {
  auto* dialog = plainDialog(30, 6);
  auto* line = lineIn(dialog, 12, 10);
  // The code page has é (0x82) and ß (0xE1) but neither of the other two characters, which leave
  // no gap in the text.
  screen.pushUnicode(U'é');
  screen.pushUnicode(U'€');
  screen.pushUnicode(U'ß');
  screen.pushUnicode(U'中');
  look([&] { EXPECT_EQ(shown(line), " éß         \n"); });
  run(dialog);
  EXPECT_EQ(line->text(), "\x82\xE1");
}

TEST_F(InputLineTest, ClicksOnTheArrowsScroll) {
  auto* dialog = plainDialog(30, 6);
  auto* line = lineIn(dialog, 6, 20);
  screen.pushText("abcdefgh");
  // The first shown position starts at 5, and each click on the left arrow puts the cursor one
  // before it: 4, 3, then 2.
  clickAt(line, 0, 0);
  clickAt(line, 0, 0);
  clickAt(line, 0, 0);
  look([&] { EXPECT_EQ(shown(line), "◄cdef►\n"); });
  // The right arrow aims one past the shown text, at 2 + 4 = 6, which scrolls by one to 'd'.
  clickAt(line, 5, 0);
  look([&] { EXPECT_EQ(shown(line), "◄defg►\n"); });
  run(dialog);
}

TEST_F(InputLineTest, TransferRecordIsTheTextAndItsNul) {
  auto* dialog = plainDialog(30, 6);
  auto* line = lineIn(dialog, 12, 8);
  EXPECT_EQ(line->dataSize(), 9);
  char in[9] = "CITY";
  line->setData(in);
  EXPECT_EQ(line->text(), "CITY");
  EXPECT_TRUE(line->editor().hasSelection());

  const char full[9] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'};  // no NUL at all
  // The ninth byte must not be read: the limit of 8 ends the text at H.
  line->setData(full);
  EXPECT_EQ(line->text(), "ABCDEFGH");

  line->setText(
      "\xB3\xFF"
      "x");
  char out[9];
  // The filler shows that getData clears the whole record, not just the byte after the text.
  std::memset(out, 'Z', sizeof(out));
  line->getData(out);
  // The explicit length 9 is needed because both strings contain NULs.
  EXPECT_EQ(std::string(out, 9), std::string("\xB3\xFF"
                                             "x\0\0\0\0\0\0",
                                             9));
}

TEST_F(InputLineTest, FocusSelectsTheWholeText) {
  auto* dialog = plainDialog(30, 6);
  auto* first = lineIn(dialog, 10, 10);
  auto* second = lineIn(dialog, 10, 10);
  second->moveTo(2, 4);
  first->setText("one");
  second->setText("two");
  first->select();
  // End drops the selection in the first line, yet on return the focus selects it all again, so Y
  // replaces "one" just as X replaced "two".
  screen.pushKeys({kbEnd, kbTab, 'X', kbShiftTab, 'Y'});
  run(dialog);
  EXPECT_EQ(second->text(), "X");
  EXPECT_EQ(first->text(), "Y");
}

TEST_F(InputLineTest, ClickPlacesTheCursor) {
  auto* dialog = plainDialog(30, 6);
  auto* line = lineIn(dialog, 12, 10);
  line->setText("abcdef");
  // Column 3 with nothing scrolled is position 3 - 1 = 2, between b and c. The click also drops
  // any selection, or X would replace the text.
  clickAt(line, 3, 0);
  screen.pushText("X");
  run(dialog);
  EXPECT_EQ(line->text(), "abXcdef");
}

TEST_F(InputLineTest, TypingSendsOnlyTheNewCharacter) {
  auto* dialog = plainDialog(30, 6);
  lineIn(dialog, 12, 10);
  screen.pushText("ab");
  // The count is for the last flush alone: 'b' changes one cell, and the cursor's move is not a
  // cell.
  look([&] { EXPECT_EQ(screen.lastFlushCells(), 1); });
  screen.pushKey(kbLeft);
  look([&] { EXPECT_EQ(screen.lastFlushCells(), 0); });  // only the cursor moved
  run(dialog);
}

TEST_F(InputLineTest, TinyLinesAndLengthsStillEdit) {
  auto* dialog = plainDialog(30, 6);
  // A line one column wide still counts as having one text column, so scrolling works; the length
  // of 5 is what stops the 'f'.
  auto* narrow = lineIn(dialog, 1, 5);
  auto* none = lineIn(dialog, 4, 0);
  none->moveTo(2, 4);
  narrow->select();
  screen.pushText("abcdef");
  screen.pushKey(kbTab);
  screen.pushText("x");
  run(dialog);
  EXPECT_EQ(narrow->text(), "abcde");
  EXPECT_EQ(none->text(), "");
  // With a maximum of 0 the record is just the NUL.
  EXPECT_EQ(none->dataSize(), 1);
}

}  // namespace
