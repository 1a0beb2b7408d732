/*
 * Checks the row layout through a table of texts and widths, and the unwrapped width separately,
 * without needing a screen or a view.
 */
#include "tui/statictextlayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(StaticTextLayout, RowsForWidth) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> rows;
  };
  // Marks are split from texts such as "ab" because a and b are hex digits and would extend the
  // \x03 escape. In the "ab   cd" case at width 3 the blank found is at index 3, the cut moves
  // back to 2 and the rest starts at 5, so no blank survives on either side.
  const std::vector<Case> cases = {
      {"plain line", "Team Numbers", 12, {"Team Numbers"}},
      {"centred line",
       "\x03"
       "ab",
       6,
       {"  ab"}},
      {"centred odd remainder",
       "\x03"
       "abc",
       6,
       {" abc"}},
      {"lone centre mark is an empty row", "\x03", 6, {""}},
      {"message with blank line",
       "\x03'CITY' Has Been Modified ...\n\x03\n\x03Save?",
       30,
       {" 'CITY' Has Been Modified ...", "", "            Save?"}},
      {"two line feeds give two empty rows",
       "\x03"
       "a\n\n\x03\n\x03"
       "b",
       3,
       {" a", "", "", " b"}},
      {"final new-line adds no row", "a\n", 5, {"a"}},
      {"wraps at last blank that fits", "one two three", 8, {"one two", "three"}},
      {"blanks at the break dropped", "ab   cd", 3, {"ab", "cd"}},
      {"hard cut without blank", "abcdefgh", 3, {"abc", "def", "gh"}},
      {"leading blanks then long word", "  abcdef", 3, {"  a", "bcd", "ef"}},
      {"centred wrapped rows",
       "\x03"
       "aa bb",
       4,
       {" aa", " bb"}},
      {"zero width", "abc", 0, {}},
      {"empty text", "", 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(layoutStaticText(c.text, c.width), c.rows);
  }
}

TEST(StaticTextLayout, NaturalWidthIgnoresCentreMarks) {
  // The three lines measure 3, 0 and 6 bytes without their marks, and the widest one counts.
  EXPECT_EQ(staticTextNaturalWidth("\x03"
                                   "abc\n\x03\n\x03"
                                   "abcdef"),
            6);
  EXPECT_EQ(staticTextNaturalWidth(""), 0);
}

}  // namespace
