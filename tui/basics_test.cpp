/*
 * Pins down the edges of three building blocks: the command set's limit, the draw buffer's
 * clipping and hot text, and the size of the application palettes.
 */
#include <gtest/gtest.h>

#include "tui/commandset.h"
#include "tui/drawbuffer.h"
#include "tui/palette.h"

namespace {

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

// In 0x7470 the high byte colours the text between tildes and the low byte the rest. The move
// calls return column counts: a fill of 10 that starts two columns before the end gives 2, while
// "ab" at -1 still gives 2 though only the b lands, in column 0.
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
  // One past the last entry reads as 0.
  EXPECT_EQ(appColorPalette()[64], 0);
  EXPECT_EQ(appColorPalette()[2], 0x70);  // menu and status line: black on light grey
}

}  // namespace
