/*
 * Pins down the rectangle arithmetic, the conversions between code page 437, Unicode and UTF-8,
 * and the Alt key codes. The code page tests check chosen examples against literal bytes and then
 * sweep whole ranges, so a slip in a glyph table shows up even where no example names it.
 * Malformed UTF-8 is tested twice, once through the text conversion and once one character at a
 * time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "terminal/codepage437.h"
#include "terminal/geometry.h"
#include "terminal/keys.h"

namespace {

TEST(GeometryTest, RectOperations) {
  TRect r(2, 3, 10, 8);
  // The operations change the rectangle they are called on, so each starts from a copy and r stays
  // the same for the next line.
  EXPECT_EQ(TRect(r).move(1, -1), TRect(3, 2, 11, 7));
  EXPECT_EQ(TRect(r).grow(-1, -1), TRect(3, 4, 9, 7));
  // The larger left and top edges (5 and 3) and the smaller right and bottom ones (10 and 5) bound
  // the overlap.
  EXPECT_EQ(TRect(r).intersect(TRect(5, 0, 20, 5)), TRect(5, 3, 10, 5));
  EXPECT_TRUE(TRect(r).intersect(TRect(20, 20, 30, 30)).isEmpty());
  EXPECT_EQ(TRect(r).Union(TRect(0, 5, 4, 12)), TRect(0, 3, 10, 12));
  EXPECT_TRUE(r.contains(TPoint{2, 3}));
  // The right and bottom edges lie outside: x = 10 and y = 8 are just beyond the last cell.
  EXPECT_FALSE(r.contains(TPoint{10, 3}));
  EXPECT_FALSE(r.contains(TPoint{2, 8}));
}

TEST(CodePage437Test, RoundTripsEveryGlyph) {
  // Byte 0 is left out because it shows as a blank, which converts back to 0x20.
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto back = unicodeToCp437(cp437ToUnicode(static_cast<uchar>(b)));
    // ASSERT ends the test here, before an empty optional would be dereferenced below.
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
  // Each byte that cannot be decoded gives its own "?", so the cut-off character gives two, while
  // the emoji decodes as one character and its four bytes give one. The Latin-1 literal is split
  // because the "b" would otherwise be read as another hex digit of the escape.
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

// The nearest forms of characters the code page lacks: letters without their marks, signs in
// plain characters, for every character of the table only printable bytes of the code page, and
// none for a character the code page has as a printable glyph.
TEST(CodePage437Test, NearestFormsOfWhatTheCodePageLacks) {
  struct Case {
    char32_t c;
    std::optional<std::string> form;
  };
  // An empty form means the character is simply dropped; nullopt means that it has no form at all.
  const Case cases[] = {
      {U'ã', "a"},           {U'Ł', "L"},           {U'ø', "o"},
      {U'Í', "I"},           {U'Ș', "S"},           {U'ő', "\x94"},
      {U'Œ', "OE"},          {U'Þ', "Th"},          {U'•', "\xF9"},
      {U'→', "->"},          {U'←', "<-"},          {U'§', "S"},
      {U'¶', "P"},           {U'…', "..."},         {U'’', "'"},
      {U'“', "\""},          {U'—', "-"},           {U'€', "EUR"},
      {U'\u2009', " "},      {U'\u200B', ""},       {U'♪', std::nullopt},
      {U'◙', std::nullopt},  {U'☺', std::nullopt},  {U'⌂', std::nullopt},
      {U'\u0308', ""},       {U'中', std::nullopt}, {U'\U0001F600', std::nullopt},
      {U'\n', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    EXPECT_EQ(nearestCp437Form(c.c), c.form);
  }
  for (char32_t c = 0; c < 0x10000; ++c) {
    const std::optional<std::string> form = nearestCp437Form(c);
    if (!form) continue;
    SCOPED_TRACE(static_cast<unsigned>(c));
    const std::optional<uchar> byte = unicodeToCp437(c);
    // A form is allowed only where the page has no printable glyph: ¶ sits at byte 0x14 and may
    // have one, é at 0x82 may not.
    EXPECT_TRUE(!byte || *byte < 0x20 || *byte == 0x7F);
    for (const char b : *form) {
      // The cast matters where char is signed: 0x94 would compare as a negative number and fail.
      EXPECT_TRUE(static_cast<unsigned char>(b) >= 0x20 && b != 0x7F && b != '|');
    }
  }
}

TEST(CodePage437Test, Utf8CharactersAreTakenOneByOne) {
  struct Case {
    std::string text;
    std::optional<char32_t> c;
    std::size_t left;
  };
  // A refused sequence leaves the text untouched, so there the expected remainder is its whole
  // length.
  const std::vector<Case> cases = {
      {"a", U'a', 0},
      {"\xC3\xA3x", U'ã', 1},
      {"\xE2\x86\x92", U'→', 0},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 0},
      {"\xC0\xAF", std::nullopt, 2},      // overlong
      {"\xED\xA0\x80", std::nullopt, 3},  // a surrogate
      {"\xE2\x86", std::nullopt, 2},      // cut off
      {"\x80", std::nullopt, 1},          // a stray continuation byte
      {"\xF5\x80\x80\x80", std::nullopt, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh view for each case, since taking a character shortens it.
    std::string_view text = c.text;
    EXPECT_EQ(takeUtf8Character(text), c.c);
    EXPECT_EQ(text.size(), c.left);
  }
}

TEST(KeysTest, AltCodes) {
  EXPECT_EQ(getAltCode('x'), kbAltX);
  EXPECT_EQ(getAltCode('X'), kbAltX);
  EXPECT_EQ(getAltCode('3'), kbAlt3);
  EXPECT_EQ(getAltCode('-'), kbNoKey);
  EXPECT_EQ(getAltChar(kbAltF), 'F');
  EXPECT_EQ(getAltChar(kbF1), 0);
  EXPECT_EQ(getAltChar('a'), 0);
}

}  // namespace
