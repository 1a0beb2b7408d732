/*
 * Checks the rectangle arithmetic, the code page 437 conversions in both directions and the
 * mapping between characters and Alt key codes, with small fixed values and no terminal.
 */
#include <gtest/gtest.h>

#include <string>

#include "terminal/codepage437.h"
#include "terminal/geometry.h"
#include "terminal/keys.h"

namespace {

TEST(GeometryTest, RectOperations) {
  TRect r(2, 3, 10, 8);
  // move, grow, intersect and Union change the object they are called on, so each check works on a
  // copy and r stays (2,3)-(10,8).
  EXPECT_EQ(TRect(r).move(1, -1), TRect(3, 2, 11, 7));
  EXPECT_EQ(TRect(r).grow(-1, -1), TRect(3, 4, 9, 7));
  EXPECT_EQ(TRect(r).intersect(TRect(5, 0, 20, 5)), TRect(5, 3, 10, 5));
  EXPECT_TRUE(TRect(r).intersect(TRect(20, 20, 30, 30)).isEmpty());
  EXPECT_EQ(TRect(r).Union(TRect(0, 5, 4, 12)), TRect(0, 3, 10, 12));
  EXPECT_TRUE(r.contains(TPoint{2, 3}));
  EXPECT_FALSE(r.contains(TPoint{10, 3}));
  EXPECT_FALSE(r.contains(TPoint{2, 8}));
}

TEST(CodePage437Test, RoundTripsEveryGlyph) {
  // Starts at 1 because byte 0x00 shows as a blank, and a blank converts back to 0x20.
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto back = unicodeToCp437(cp437ToUnicode(static_cast<uchar>(b)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(cp437ToUtf8("\xC9\xCD\xBB \x07"), "╔═╗ •");
  EXPECT_FALSE(unicodeToCp437(U'€').has_value());
  EXPECT_FALSE(unicodeToCp437(U'\n').has_value());
}

TEST(CodePage437Test, Utf8TextsComeBackAsTheirBytes) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  const Case cases[] = {
      {"CITY", "CITY"},
      {"Café", "Caf\x82"},
      {"Été 92", "\x90t\x82 92"},
      {"10€", "10?"},  // a character the code page lacks
      {"a\xE9"
       "b",
       "a?b"},                      // Latin-1, not UTF-8
      {"x\xE2\x82", "x??"},         // cut off in the middle of a character
      {"\xF0\x9F\x98\x80!", "?!"},  // outside the basic plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf8ToCp437(c.utf8), c.cp437);
  }
  std::string everyGlyph;
  for (int b = 0x20; b < 256; ++b) everyGlyph += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp437(cp437ToUtf8(everyGlyph)), everyGlyph);
}

TEST(KeysTest, AltCodes) {
  EXPECT_EQ(getAltCode('x'), kbAltX);
  EXPECT_EQ(getAltCode('X'), kbAltX);
  EXPECT_EQ(getAltCode('3'), kbAlt3);
  EXPECT_EQ(getAltCode('-'), kbNoKey);
  EXPECT_EQ(getAltChar(kbAltF), 'F');
  // kbF1 lies above kAltBase, but 0x0301 - 0x0200 = 0x0101 is neither a letter nor a digit; 'a' in
  // the next check is below kAltBase altogether.
  EXPECT_EQ(getAltChar(kbF1), 0);
  EXPECT_EQ(getAltChar('a'), 0);
}

}  // namespace
