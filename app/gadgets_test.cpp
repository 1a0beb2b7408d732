/*
 * Checks the two gadgets twice over: the free-memory figure and text as plain functions, and both
 * views inside a whole application that draws on an in-memory screen of 80 by 25 cells. A test
 * sets the reading or title, lets the program update its screen, and then compares characters,
 * attributes or the driver's flush counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/filetitleview.h"
#include "app/freememoryview.h"
#include "terminal/memorydriver.h"
#include "tui/application.h"

namespace {

// A gauge is a plain function pointer and cannot carry state, so the tests hand it the reading
// through this variable. It keeps its value from one test to the next unless a test sets it.
MemoryReading gReading;
MemoryReading testGauge() { return gReading; }

TEST(FreeMemoryTest, FiguresAndTexts) {
  using Heap = MemoryReading::Heap;
  struct Row {
    MemoryReading reading;
    std::int64_t figure;
    std::string text;
  };
  // The 5 in the last two rows shows that freeBytes is ignored when the heap is not sound.
  const std::vector<Row> rows = {
      {{Heap::sound, 123456}, 123456, "      123456"},
      {{Heap::sound, 0}, 0, "           0"},
      {{Heap::sound, 987654321012}, 987654321012, "987654321012"},
      {{Heap::corrupt, 5}, -2, "Heap corrupt"},
      {{Heap::none, 5}, -1, "     No heap"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(memoryFigure(row.reading), row.figure);
    EXPECT_EQ(memoryText(row.reading), row.text);
  }
}

TEST(FreeMemoryTest, TheSystemReadingIsASoundHeapWithRoomLeft) {
  const MemoryReading reading = systemMemory();
  if (reading.heap == MemoryReading::Heap::none) {
    GTEST_SKIP() << "the allocator reports no arenas (a sanitizer's allocator does not)";
  }
  EXPECT_GT(reading.freeBytes, 0);
}

// The driver is declared before the program because members are built in that order and the
// program takes the driver in its constructor.
class GadgetTest : public ::testing::Test {
 protected:
  MemoryDriver screen{80, 25};
  TApplication program{screen};
};

TEST_F(GadgetTest, FreeMemoryRedrawsOnlyWhenTheFigureChanges) {
  gReading = {MemoryReading::Heap::sound, 123456};
  auto* view = new TFreeMemoryView(TRect(67, 24, 80, 25), &testGauge);
  program.insert(view);
  view->refresh();
  program.updateScreen();
  EXPECT_EQ(screen.toString(TRect(67, 24, 80, 25)), "      123456 \n");

  // The reading is the same as before, so refresh() must not draw and the flush count must stand
  // still.
  const int flushes = screen.flushCount();
  view->refresh();
  program.updateScreen();
  EXPECT_EQ(screen.flushCount(), flushes);

  gReading = {MemoryReading::Heap::sound, 123457};
  view->refresh();
  program.updateScreen();
  // From 123456 to 123457 only the last digit differs, so one cell is sent.
  EXPECT_EQ(screen.lastFlushCells(), 1);
  EXPECT_EQ(screen.toString(TRect(67, 24, 80, 25)), "      123457 \n");

  gReading = {MemoryReading::Heap::none, 0};
  view->refresh();
  program.updateScreen();
  EXPECT_EQ(screen.toString(TRect(67, 24, 80, 25)), "     No heap \n");
}

TEST_F(GadgetTest, TitleTextIsCutToFifteenCharacters) {
  auto* view = new TFileTitleView(TRect(60, 0, 80, 1));
  program.insert(view);
  view->setText("[ ABCDEFGHIJKLMNOP ]");
  program.updateScreen();
  // The bracket and blank take two of the 15 characters, which leaves 13 letters, A to M.
  EXPECT_EQ(view->text(), "[ ABCDEFGHIJKLM");
  EXPECT_EQ(screen.toString(TRect(60, 0, 80, 1)), "[ ABCDEFGHIJKLM     \n");
}

TEST_F(GadgetTest, GadgetsLookPartOfTheMenuBarAndStatusLine) {
  auto* title = new TFileTitleView(TRect(67, 0, 80, 1));
  auto* memory = new TFreeMemoryView(TRect(67, 24, 80, 25), &testGauge);
  program.insert(title);
  program.insert(memory);
  title->setText("[ CITY ]");
  program.updateScreen();
  // Column 66 lies just left of the title and belongs to the menu bar itself, so its attribute is
  // the measure for both gadgets.
  const std::string normal = screen.attributes(TRect(66, 0, 67, 1));
  EXPECT_EQ(screen.attributes(TRect(67, 0, 68, 1)), normal);
  EXPECT_EQ(screen.attributes(TRect(79, 24, 80, 25)), normal);
}

}  // namespace
