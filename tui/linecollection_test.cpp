/*
 * Checks how a text becomes a collection of lines and how those lines live beside items added
 * later. Most checks turn the collection into plain strings with linesOf() and compare these with
 * the expected lines. The rest look at the longest length, the growth of the room for items, and
 * both ways of handing over the text.
 */
#include "tui/linecollection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Copies each item into a string of its own, so that a failed comparison shows the texts and not
// their addresses.
std::vector<std::string> linesOf(const TLineCollection& lines) {
  std::vector<std::string> out;
  for (short i = 0; i < lines.getCount(); ++i) out.emplace_back(lines.at(i));
  return out;
}

TEST(TLineCollection, SplitsCutsAndMeasuresLines) {
  struct Case {
    const char* name;
    const char* text;
    short width;
    std::vector<std::string> lines;
    short widest;
  };
  const std::vector<Case> cases = {
      {"empty text", "", 10, {}, 0},
      {"unfinished last line is lost", "A\nB", 10, {"A"}, 1},
      {"only an unfinished line", "ABC", 10, {}, 0},
      {"empty lines count", "\n\nxy\n", 10, {"", "", "xy"}, 2},
      {"lines cut to the width", "abcdefgh\nab\n", 4, {"abcd", "ab"}, 4},
      {"width zero keeps empty lines", "abc\nd\n", 0, {"", ""}, 0},
      {"eight-bit bytes kept", "\xB3\xC4\xFF\n", 10, {"\xB3\xC4\xFF"}, 3},
      {"carriage return is an ordinary byte", "a\r\n", 10, {"a\r"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLineCollection lines(c.text, c.width);
    EXPECT_EQ(linesOf(lines), c.lines);
    EXPECT_EQ(lines.widest(), c.widest);
  }
}

TEST(TLineCollection, NullTextIsEmpty) {
  const TLineCollection lines(nullptr, 20);
  EXPECT_EQ(lines.getCount(), 0);
  EXPECT_EQ(lines.widest(), 0);
  EXPECT_EQ(lines.at(0), nullptr);
}

// The cut falls inside the line, yet the next one must start after the new-line at byte 130, so
// "short" is still found as the second line.
TEST(TLineCollection, LongLineAt130ShowsFirst128) {
  const std::string text = std::string(130, 'x') + "\nshort\n";
  const TLineCollection lines(text.c_str(), 128);
  ASSERT_EQ(lines.getCount(), 2);
  EXPECT_EQ(std::string(lines.at(0)), std::string(128, 'x'));
  EXPECT_EQ(lines.widest(), 128);
}

TEST(TLineCollection, StartsWithRoomForFiveAndGrowsByFive) {
  const TLineCollection none("", 5);
  EXPECT_EQ(none.getLimit(), 5);
  // The sixth line no longer fits the first five places, so the limit goes from 5 to 10; the
  // eleventh takes it to 15.
  const TLineCollection six("1\n2\n3\n4\n5\n6\n", 5);
  EXPECT_EQ(six.getCount(), 6);
  EXPECT_EQ(six.getLimit(), 10);
  const TLineCollection eleven("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n", 5);
  EXPECT_EQ(eleven.getLimit(), 15);
}

// A text taken over gives the same lines as the same bytes copied, and a text ends at its first
// NUL either way.
TEST(TLineCollection, ATextTakenOverGivesTheSameLines) {
  // The length 13 keeps the NUL inside the second text, where a plain literal would end at it.
  // Both ways must then store only "ab", as "cd" has no new-line before the NUL. The 300 empty
  // lines make the collection grow many times.
  for (const std::string& text : {std::string("one\n\ntwo three\nfour"),
                                  std::string("ab\ncd\0ef\ngh\n", 13), std::string(300, '\n')}) {
    SCOPED_TRACE(text.substr(0, 12));
    // The pointer picks the constructor that copies; the string below picks the one that takes the
    // text over.
    const TLineCollection copied(text.c_str(), 5);
    const TLineCollection taken(text, 5);
    EXPECT_EQ(linesOf(taken), linesOf(copied));
    EXPECT_EQ(taken.widest(), copied.widest());
    EXPECT_EQ(taken.getLimit(), copied.getLimit());
  }
}

// Items inserted later sit beside the text's lines; either kind can be freed, alone or all at
// once, and the rest stay as they were.
TEST(TLineCollection, LinesAndInsertedItemsAreFreedAlike) {
  TLineCollection lines("a\nb\nc\n", 5);
  ASSERT_TRUE(lines.atInsert(1, "new"));
  ASSERT_TRUE(lines.insert("last"));
  EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"a", "new", "b", "c", "last"}));
  // Index 2 is "b", a line of the text; after it goes, index 1 is still "new", an inserted item.
  // One of each kind is freed this way.
  ASSERT_TRUE(lines.atFree(2));
  ASSERT_TRUE(lines.atFree(1));
  EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"a", "c", "last"}));
  lines.freeAll();
  EXPECT_EQ(lines.getCount(), 0);
  // An emptied collection must still take new items.
  ASSERT_TRUE(lines.insert("again"));
  EXPECT_EQ(linesOf(lines), std::vector<std::string>{"again"});
}

}  // namespace
