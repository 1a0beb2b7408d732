#include <gtest/gtest.h>

#include "tui/codepage437.h"
#include "tui/commandset.h"
#include "tui/drawbuffer.h"
#include "tui/geometry.h"
#include "tui/keys.h"
#include "tui/palette.h"

namespace {

TEST(GeometryTest, RectOperations) {
  TRect r(2, 3, 10, 8);
  EXPECT_EQ(TRect(r).move(1, -1), TRect(3, 2, 11, 7));
  EXPECT_EQ(TRect(r).grow(-1, -1), TRect(3, 4, 9, 7));
  EXPECT_EQ(TRect(r).intersect(TRect(5, 0, 20, 5)), TRect(5, 3, 10, 5));
  EXPECT_TRUE(TRect(r).intersect(TRect(20, 20, 30, 30)).isEmpty());
  EXPECT_EQ(TRect(r).Union(TRect(0, 5, 4, 12)), TRect(0, 3, 10, 12));
  EXPECT_TRUE(r.contains(TPoint{2, 3}));
  EXPECT_FALSE(r.contains(TPoint{10, 3}));
  EXPECT_FALSE(r.contains(TPoint{2, 8}));
}

TEST(CommandSetTest, OnlyCommandsBelow256AreMembers) {
  TCommandSet s;
  s += 3;
  s += 255;
  s += 256;
  EXPECT_TRUE(s.has(3));
  EXPECT_TRUE(s.has(255));
  EXPECT_FALSE(s.has(256));
  TCommandSet t;
  t += 3;
  s -= t;
  EXPECT_FALSE(s.has(3));
  EXPECT_TRUE(s.has(255));
}

TEST(DrawBufferTest, HotTextsAndClipping) {
  TDrawBuffer b;
  EXPECT_EQ(b.moveCStr(1, "~F~ile", 0x7470), 4);
  EXPECT_EQ(b[1].ch, 'F');
  EXPECT_EQ(b[1].attr, 0x74);
  EXPECT_EQ(b[2].ch, 'i');
  EXPECT_EQ(b[2].attr, 0x70);
  EXPECT_EQ(b.moveChar(TDrawBuffer::kMaxWidth - 2, 'x', 0x07, 10), 2);
  EXPECT_EQ(b.moveStr(-1, "ab", 0x1F), 2);
  EXPECT_EQ(b[0].ch, 'b');
  b.putAttribute(0, 0x20);
  b.putChar(0, 'c');
  EXPECT_EQ(b[0], (TScreenCell{'c', 0x20}));
  EXPECT_EQ(cstrlen("~A~lt-X Exit"), 10);
  EXPECT_EQ(hotKey("C~a~scade"), 'a');
  EXPECT_EQ(hotKey("Cancel"), 0);
}

TEST(PaletteTest, ApplicationPalettesCoverEveryIndex) {
  EXPECT_EQ(appColorPalette().size(), 63);
  EXPECT_EQ(appMonochromePalette().size(), 63);
  for (int i = 1; i <= 63; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(appColorPalette()[i], 0);
    EXPECT_NE(appMonochromePalette()[i], 0);
  }
  EXPECT_EQ(appColorPalette()[64], 0);
  EXPECT_EQ(appColorPalette()[2], 0x70);  // menu and status line: black on light grey
}

TEST(CodePage437Test, RoundTripsEveryGlyph) {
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
  EXPECT_EQ(getAltChar(kbF1), 0);
  EXPECT_EQ(getAltChar('a'), 0);
}

}  // namespace
