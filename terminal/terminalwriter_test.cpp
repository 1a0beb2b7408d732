/*
 * Compares the exact bytes the writer sends for small screens in its colour, eight-colour and
 * monochrome settings. Where a test changes cells, it first sends the whole screen, so that the
 * writer knows the rendition and shown matches the screen. A test keeps one writer and one shown
 * buffer throughout, because cursor, attribute and shown cells carry over from one update to the
 * next.
 */
#include "terminal/terminalwriter.h"

#include <gtest/gtest.h>

namespace {

// What the writer sends to bring the terminal from `shown` to `screen`.
std::string sent(TerminalWriter& writer, TScreenBuffer& shown, const TScreenBuffer& screen,
                 bool all = false) {
  std::string out;
  writer.update(shown, screen, all, out);
  return out;
}

TScreenBuffer filled(int w, int h, TScreenCell cell) {
  TScreenBuffer b(w, h);
  b.fill(cell);
  return b;
}

TEST(TerminalWriterTest, FirstUpdateWritesEveryCellWithOneRenditionPerRun) {
  TerminalWriter writer(TerminalWriter::Options{});
  TScreenBuffer shown;
  const TScreenBuffer screen = filled(4, 2, TScreenCell{0xB1, 0x71});
  // Attribute 0x71 is PC foreground 1, which is ANSI 4 (34), on background 7 (47); the leading 0
  // resets a rendition not yet known. The second row needs only a move, as the attribute still
  // holds.
  EXPECT_EQ(sent(writer, shown, screen, true), "\x1b[1;1H\x1b[0;34;47m▒▒▒▒\x1b[2;1H▒▒▒▒");
  EXPECT_EQ(shown.at(3, 1), screen.at(3, 1));
}

TEST(TerminalWriterTest, OnlyChangedCellsWithTheParametersThatDiffer) {
  TerminalWriter writer(TerminalWriter::Options{});
  TScreenBuffer shown;
  TScreenBuffer screen = filled(20, 3, TScreenCell{' ', 0x70});
  sent(writer, shown, screen, true);
  struct Case {
    const char* name;
    int x;
    int y;
    TScreenCell cell;
    const char* bytes;
  };
  // The order counts, as each case starts from the cursor and attribute the last one left. Writing
  // b at column 10 leaves the cursor at 11, so c needs no move. From 0x24 to 0x9F, foreground 15
  // gives 90 + 7 = 97 and background 9 gives 100 + 4 = 104.
  const Case cases[] = {
      {"same rendition, other row", 3, 1, {'a', 0x70}, "\x1b[2;4Ha"},
      {"same row moves by CHA", 10, 1, {'b', 0x70}, "\x1b[11Gb"},
      {"foreground only", 11, 1, {'c', 0x74}, "\x1b[31mc"},
      {"background only", 12, 1, {'d', 0x24}, "\x1b[42md"},
      {"bright colours", 13, 1, {'e', 0x9F}, "\x1b[97;104me"},
      {"nothing changed", 13, 1, {'e', 0x9F}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen.at(c.x, c.y) = c.cell;
    EXPECT_EQ(sent(writer, shown, screen), c.bytes);
  }
}

TEST(TerminalWriterTest, ShortGapsAreRewrittenAndRunsRepeated) {
  TerminalWriter::Options options;
  options.rep = true;
  TerminalWriter writer(options);
  TScreenBuffer shown;
  TScreenBuffer screen = filled(30, 1, TScreenCell{' ', 0x07});
  // Thirty equal blanks become one written blank and a repeat of the other 29.
  EXPECT_EQ(sent(writer, shown, screen, true), "\x1b[1;1H\x1b[0;37;40m \x1b[29b");
  // Columns 3 and 4 between the two changes are unchanged, but a gap of two is within the limit,
  // so they are sent again as blanks instead of a second move.
  screen.at(2, 0).ch = 'x';
  screen.at(5, 0).ch = 'y';
  EXPECT_EQ(sent(writer, shown, screen),
            "\x1b[1;3Hx  y");  // after the last column the cursor position is not trusted
}

TEST(TerminalWriterTest, RunsOfLineDrawingCharactersAreWrittenOut) {
  TerminalWriter::Options options;
  options.rep = true;
  TerminalWriter writer(options);
  TScreenBuffer shown;
  TScreenBuffer screen = filled(8, 1, TScreenCell{0xCD, 0x07});
  // The run is long enough for REP, but its glyph is not ASCII, so all eight are sent.
  EXPECT_EQ(sent(writer, shown, screen, true), "\x1b[1;1H\x1b[0;37;40m════════");
}

TEST(TerminalWriterTest, EightColoursUseBoldForBrightForegrounds) {
  TerminalWriter::Options options;
  options.sixteen = false;
  TerminalWriter writer(options);
  TScreenBuffer shown;
  TScreenBuffer screen = filled(2, 1, TScreenCell{' ', 0x1F});
  EXPECT_EQ(sent(writer, shown, screen, true), "\x1b[1;1H\x1b[0;1;37;44m  ");
  screen.at(1, 0).attr = 0x17;
  // Going from 0x1F to 0x17 clears only the bright bit, so 22 (bold off) is the only parameter.
  EXPECT_EQ(sent(writer, shown, screen), "\x1b[1;2H\x1b[22m ");
}

TEST(TerminalWriterTest, MonochromeUsesRenditions) {
  TerminalWriter::Options options;
  options.colors = false;
  TerminalWriter writer(options);
  TScreenBuffer shown;
  TScreenBuffer screen(3, 1);
  screen.at(0, 0) = TScreenCell{'a', 0x70};
  screen.at(1, 0) = TScreenCell{'b', 0x0F};
  screen.at(2, 0) = TScreenCell{'c', 0x08};
  // A background other than 0 means reverse (7), a bright foreground bold (1) and foreground 8 dim
  // (2). Bold must be ended by 22 before dim is set, and 27 ends reverse.
  EXPECT_EQ(sent(writer, shown, screen, true), "\x1b[1;1H\x1b[0;7ma\x1b[1;27mb\x1b[22;2mc");
}

}  // namespace
