/*
 * Drives a LineEditor without any screen. Short key scripts, run by play(), cover typing, moving
 * and deleting, and the table holds the text and cursor expected after each. Separate tests cover
 * the selection made by setText(), the bytes insert() refuses, and scrolling.
 */
#include "tui/lineeditor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A script: letters and digits are typed; '<' '>' '^' '$' are Left, Right, Home, End; 'B' is
// Backspace and 'D' Delete; 'A' selects all.
void play(LineEditor& editor, const std::string& keys) {
  for (char k : keys) {
    switch (k) {
      case '<':
        editor.left();
        break;
      case '>':
        editor.right();
        break;
      case '^':
        editor.home();
        break;
      case '$':
        editor.end();
        break;
      case 'B':
        editor.backspace();
        break;
      case 'D':
        editor.erase();
        break;
      case 'A':
        editor.selectAll();
        break;
      default:
        editor.insert(static_cast<unsigned char>(k));
        break;
    }
  }
}

TEST(LineEditor, EditingScripts) {
  struct Case {
    const char* name;
    const char* start;
    int maxLength;
    const char* keys;
    const char* text;
    int cursor;
  };
  // Each script starts with the whole start text selected and the cursor at its end, as setText()
  // leaves them. So "new" replaces "OLD", while "<<x" first drops the selection, moves from 3 to 1
  // and gives "OxLD" with the cursor at 2.
  const std::vector<Case> cases = {
      {"typing replaces the selected start text", "OLD", 8, "new", "new", 3},
      {"cursor key drops the selection", "OLD", 8, "$x", "OLDx", 4},
      {"left then type inserts", "OLD", 8, "<<x", "OxLD", 2},
      {"home inserts at front", "bc", 8, "^a", "abc", 1},
      {"characters beyond the maximum are refused", "", 3, "abcdef", "abc", 3},
      {"full text accepts a replacing character", "abc", 3, "z", "z", 1},
      {"backspace on selection clears all", "abc", 8, "B", "", 0},
      {"backspace deletes before the cursor", "abc", 8, "$<B", "ac", 1},
      {"delete deletes at the cursor", "abc", 8, "^D", "bc", 0},
      {"delete at end does nothing", "abc", 8, "$D", "abc", 3},
      {"backspace at start does nothing", "abc", 8, "^B", "abc", 0},
      {"right stops at end", "ab", 8, "$>>", "ab", 2},
      {"left stops at start", "ab", 8, "^<<", "ab", 0},
      {"select all then type", "abc", 8, "$Az", "z", 1},
      {"start text cut to maximum", "abcdefghij", 8, "$", "abcdefgh", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new editor for each case, so no selection or cursor carries over.
    LineEditor editor(c.maxLength);
    editor.setText(c.start);
    play(editor, c.keys);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(editor.cursor(), c.cursor);
  }
}

TEST(LineEditor, SetTextSelectsEverything) {
  LineEditor editor(20);
  editor.setText("Hawks");
  EXPECT_TRUE(editor.hasSelection());
  EXPECT_EQ(editor.selectionStart(), 0);
  EXPECT_EQ(editor.selectionEnd(), 5);
  EXPECT_EQ(editor.cursor(), 5);
  // An empty text gives the range 0 to 0, which does not count as a selection.
  editor.setText("");
  EXPECT_FALSE(editor.hasSelection());
}

TEST(LineEditor, RefusedAndControlBytes) {
  LineEditor editor(20);
  editor.setRefused("|");
  editor.setText("");
  EXPECT_FALSE(editor.insert('|'));
  EXPECT_FALSE(editor.insert('\n'));
  EXPECT_FALSE(editor.insert(0));
  // Bytes from 0x80 up must pass: insert() takes an unsigned char, so they do not turn negative
  // and fall under the 0x20 limit.
  EXPECT_TRUE(editor.insert(0x82));
  EXPECT_TRUE(editor.insert(0xFF));
  EXPECT_EQ(editor.text(), "\x82\xFF");
}

TEST(LineEditor, RefusedByteKeepsTheSelection) {
  LineEditor editor(20);
  editor.setRefused("|");
  editor.setText("abc");
  // The refusal has to be decided before the selection is deleted, or a refused key would wipe the
  // text.
  EXPECT_FALSE(editor.insert('|'));
  EXPECT_EQ(editor.text(), "abc");
  EXPECT_TRUE(editor.hasSelection());
}

TEST(LineEditor, ScrollsToKeepTheCursorVisible) {
  LineEditor editor(20);
  editor.setText("");
  // Scrolling after each byte, as a field would while the user types.
  for (char c : std::string("abcdefghij")) {
    editor.insert(static_cast<unsigned char>(c));
    editor.scrollToCursor(4);
  }
  // The cursor is at 10, after the last byte, and 10 - 4 + 1 = 7.
  EXPECT_EQ(editor.firstShown(), 7);
  editor.home();
  editor.scrollToCursor(4);
  EXPECT_EQ(editor.firstShown(), 0);
  editor.end();
  editor.scrollToCursor(4);
  EXPECT_EQ(editor.firstShown(), 7);
  // Four steps take the cursor from 10 to 6, one before the first byte shown, so the view moves
  // back by just one.
  editor.left();
  editor.left();
  editor.left();
  editor.left();
  editor.scrollToCursor(4);
  EXPECT_EQ(editor.firstShown(), 6);
}

}  // namespace
