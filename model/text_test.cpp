/*
 * Runs the text helpers on small tables and in-memory streams. For the two readers, each
 * successful case checks both the value and what is left in the stream, because the next read
 * depends on where the last one stopped. Boundaries get the closest attention: the 255-character
 * field limit, both ends of the 16-bit range, and columns outside the line.
 */
#include "model/text.h"

#include <cstdint>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string rest(std::istream& in) {
  std::string remaining;
  // No input here contains a NUL, so this takes everything that is left, line ends included.
  std::getline(in, remaining, '\0');
  return remaining;
}

TEST(ReadFieldTest, ReadsUpToTheDelimiterAndConsumesIt) {
  std::istringstream in("abc|def|");
  EXPECT_EQ(readField(in, '|'), "abc");
  EXPECT_EQ(rest(in), "def|");
}

TEST(ReadFieldTest, Fields) {
  struct Case {
    const char* input;
    char delimiter;
    const char* field;
    const char* left;
    bool ended;
  };
  // Only the given delimiter ends a field: line ends stay inside a '|' field, and reading up to
  // '\n' leaves the '\r' in the text.
  const Case cases[] = {
      {"|x", '|', "", "x", false},
      {"a b\r\nc|d", '|', "a b\r\nc", "d", false},
      {"no bar", '|', "no bar", "", true},
      {"line\r\nnext", '\n', "line\r", "next", false},
      {"\xe9t\xe9|", '|', "\xe9t\xe9", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    EXPECT_EQ(readField(in, c.delimiter), c.field);
    EXPECT_EQ(in.eof(), c.ended);
    EXPECT_FALSE(in.fail());
    // The "no bar" case has set eofbit, and `getline` would refuse to read from a stream in that
    // state.
    in.clear();
    EXPECT_EQ(rest(in), c.left);
  }
}

TEST(ReadFieldTest, StopsAfter255CharactersAndLeavesTheRest) {
  std::string field;
  // The changing letters would reveal a character lost or repeated where the field is split into
  // 255 and 45.
  for (int i = 0; i < 300; ++i) {
    field.push_back(static_cast<char>('a' + i % 26));
  }
  std::istringstream in(field + "|next|");
  EXPECT_EQ(readField(in, '|'), field.substr(0, 255));
  EXPECT_EQ(readField(in, '|'), field.substr(255));
  EXPECT_EQ(readField(in, '|'), "next");
}

TEST(ReadFieldTest, AFieldOfExactly255CharactersLeavesItsDelimiter) {
  const std::string field(255, 'x');
  std::istringstream in(field + "|y|");
  EXPECT_EQ(readField(in, '|'), field);
  // The first call stopped at the limit in front of the bar, so this one consumes the bar alone.
  EXPECT_EQ(readField(in, '|'), "");
  EXPECT_EQ(readField(in, '|'), "y");
}

TEST(ReadFieldTest, NothingToReadGivesTheEmptyTextAndAFailedStream) {
  std::istringstream empty("");
  EXPECT_EQ(readField(empty, '|'), "");
  EXPECT_TRUE(empty.fail());

  std::istringstream failed("abc|");
  failed.setstate(std::ios::failbit);
  EXPECT_EQ(readField(failed, '|'), "");
}

TEST(CutFieldTest, Columns) {
  const std::string line = "  7   Hawks";
  struct Case {
    int start;
    int count;
    const char* field;
  };
  // The 7 stands in column 2 and Hawks in columns 6 to 10, so the length is 11. Start 11 is the
  // first one outside, and columns 3 to 5 are all blanks, which trim to nothing.
  const Case cases[] = {
      {0, 3, "  7"}, {0, 6, "  7"}, {6, 16, "Hawks"}, {40, 5, ""}, {11, 2, ""},
      {3, 3, ""},    {-1, 4, ""},   {2, 0, ""},       {2, -3, ""}, {7, 2, "aw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " count " << c.count);
    EXPECT_EQ(cutField(line, c.start, c.count), c.field);
  }
}

// The tab ends the trimming, so only the two blanks behind it go.
TEST(CutFieldTest, RemovesOnlyBlanks) { EXPECT_EQ(cutField("ab\t  ", 0, 5), "ab\t"); }

TEST(CharAtTest, OutsideTheTextGivesNul) {
  struct Case {
    int index;
    char expected;
  };
  const Case cases[] = {{0, 'o'}, {1, 'k'}, {2, '\0'}, {-1, '\0'}, {1000, '\0'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(charAt("ok", c.index), c.expected);
  }
}

TEST(CompareTextTest, UnsignedCharacterOrder) {
  struct Case {
    std::string a;
    std::string b;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"", "", 0},         {"East", "East", 0}, {"", "a", -1},
      {"Eas", "East", -1}, {"East", "Eas", 1},  {"Zulu", "apple", -1},
      {"z", "\xe9", -1},   {"\xe9", "z", 1},    {"a\x7f", "a\x80", -1},
      {"West", "East", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(compareText(c.a, c.b), c.expected);
    // Holds `compareText` to the same order as the operators of std::string, including codes above
    // 127.
    EXPECT_EQ(c.a < c.b, c.expected < 0);
    EXPECT_EQ(c.a > c.b, c.expected > 0);
  }
}

TEST(ReadNumberTest, Numbers) {
  struct Case {
    const char* input;
    std::int16_t value;
    const char* left;
  };
  const Case cases[] = {
      {"42 x", 42, " x"},
      {"  \r\n\t-7|", -7, "|"},
      {"+5", 5, ""},
      {"08", 8, ""},
      {"0009x", 9, "x"},
      {"32767", 32767, ""},
      {"-32768 ", -32768, " "},
      {"12:30", 12, ":30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    // No case expects 99, so a value left unwritten would be noticed.
    std::int16_t value = 99;
    EXPECT_FALSE(readNumber(in, value).fail());
    EXPECT_EQ(value, c.value);
    // Where the number runs to the end of the input, eofbit is set and `rest` gives the empty
    // text.
    EXPECT_EQ(rest(in), c.left);
  }
}

TEST(ReadNumberTest, NoNumberFailsAndKeepsTheValue) {
  // The blank in "+ 1" ends the number before any digit. 32768 and -32769 are the first values
  // outside the range, and the long run of digits exercises the cap on the magnitude.
  const char* const inputs[] = {"", "   ", "x1", "-", "+ 1", "32768", "-32769", "123456789012345"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    std::istringstream in(input);
    std::int16_t value = 99;
    EXPECT_TRUE(readNumber(in, value).fail());
    EXPECT_EQ(value, 99);
  }
}

}  // namespace
