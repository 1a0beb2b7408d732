/*
 * Checks a scroller with two standard bars inside a real window, mostly by feeding keys and mouse
 * events to the fake screen and stepping the application. The fixture shows a 40 by 30 area
 * through an 18 by 8 view, so delta runs to 22 on both axes. The tests then compare delta, the
 * bars' values and the drawn cells, which must agree whichever side started the change.
 */
#include "tui/scroller.h"

#include <vector>

#include "tui/scrollbar.h"
#include "tui/widgettest_internal.h"
#include "tui/window.h"

namespace {

// Shows the grid of cells "rc" (row letter, column digit) from delta on, like a report viewer.
class GridView : public TScroller {
 public:
  using TScroller::TScroller;
  void draw() override {
    const uchar color = static_cast<uchar>(getColor(1));
    for (int y = 0; y < size.y; ++y) {
      TDrawBuffer b;
      b.moveChar(0, ' ', color, size.x);
      for (int x = 0; x < size.x; ++x) {
        const int row = delta.y + y;
        const int column = delta.x + x;
        if (row < limit.y && column < limit.x) {
          // Even view columns show the row letter and odd ones the column digit. From delta (3, 2)
          // the first two cells are 'c' for row 2 and '4' for column 4.
          b.putChar(x, static_cast<char>(x % 2 == 0 ? 'a' + row % 26 : '0' + column % 10));
        }
      }
      writeLine(0, y, size.x, 1, b);
    }
  }
};

class ScrollerTest : public WidgetTest {
 protected:
  // The bars are made first because the grid takes their pointers. The grid leaves the one-cell
  // frame free, and its growMode makes it stretch with the window.
  ScrollerTest() {
    window = new TWindow(TRect(0, 0, 20, 10), "Grid", wnNoNumber);
    vBar = window->standardScrollBar(sbVertical | sbHandleKeyboard);
    hBar = window->standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TRect inside = window->getExtent();
    inside.grow(-1, -1);
    grid = new GridView(inside, hBar, vBar);
    grid->growMode = gfGrowHiX | gfGrowHiY;
    window->insert(grid);
    grid->setLimit(40, 30);
    TProgram::deskTop->insert(window);
  }

  // The window goes into the desktop and the other three into the window; this class deletes none
  // of them.
  TWindow* window;
  TScrollBar* vBar;
  TScrollBar* hBar;
  GridView* grid;
};

TEST_F(ScrollerTest, StandardScrollBarsSitOnTheFrame) {
  EXPECT_EQ(vBar->getBounds(), TRect(19, 1, 20, 9));
  EXPECT_EQ(hBar->getBounds(), TRect(2, 9, 18, 10));
  EXPECT_TRUE(vBar->vertical());
  EXPECT_FALSE(hBar->vertical());
  EXPECT_EQ(vBar->maxVal, 30 - 8);
  EXPECT_EQ(hBar->maxVal, 40 - 18);
  // A page is one row less than the 8 visible, so one row stays in view after paging.
  EXPECT_EQ(vBar->pgStep, 7);
}

TEST_F(ScrollerTest, KeysScrollThroughTheBars) {
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    TPoint delta;
  };
  const std::vector<Case> cases = {
      {"Down", {kbDown, kbDown}, {0, 2}},
      {"Up stops at the top", {kbUp}, {0, 0}},
      {"PgDn", {kbPgDn}, {0, 7}},
      {"PgDn twice then PgUp", {kbPgDn, kbPgDn, kbPgUp}, {0, 7}},
      {"Ctrl-PgDn to the bottom", {kbCtrlPgDn}, {0, 22}},
      {"Ctrl-PgUp back to the top", {kbCtrlPgDn, kbCtrlPgUp}, {0, 0}},
      {"Right", {kbRight}, {1, 0}},
      {"End to the right edge", {kbEnd}, {22, 0}},
      {"Home to the left edge", {kbEnd, kbHome}, {0, 0}},
      {"Left stops at the edge", {kbLeft}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window, so each starts from the top-left corner again.
    grid->scrollTo(0, 0);
    for (ushort key : c.keys) screen.pushKey(key);
    app.stepAll();
    EXPECT_EQ(grid->delta, c.delta);
    EXPECT_EQ(vBar->value, c.delta.y);
    EXPECT_EQ(hBar->value, c.delta.x);
  }
}

TEST_F(ScrollerTest, NormalTextIsTheWindowsScrollerColour) {
  app.stepAll();
  EXPECT_EQ(grid->getColor(1), window->getColor(6));
  EXPECT_EQ(grid->getColor(2), window->getColor(7));
}

TEST_F(ScrollerTest, DrawsFromTheCurrentOffsets) {
  grid->scrollTo(3, 2);
  app.stepAll();
  // Screen row 2 holds the grid's first row, and column 1 its first column, just inside the frame.
  EXPECT_EQ(screen.toString(TRect(1, 2, 7, 4)), "c4c6c8\nd4d6d8\n");
}

TEST_F(ScrollerTest, ScrollBarDrawsArrowsPageAndThumb) {
  grid->scrollTo(0, 0);
  app.stepAll();
  EXPECT_EQ(shown(vBar), "▲\n■\n▒\n▒\n▒\n▒\n▒\n▼\n");
  grid->scrollTo(0, 22);
  app.stepAll();
  EXPECT_EQ(shown(vBar), "▲\n▒\n▒\n▒\n▒\n▒\n■\n▼\n");
  // 40 is clamped to 22, which puts the thumb of the 16-cell bar at 1 + (22 * 13 + 11) / 22 = 14,
  // next to the right arrow.
  grid->scrollTo(40, 0);
  app.stepAll();
  EXPECT_EQ(shown(hBar), "◄▒▒▒▒▒▒▒▒▒▒▒▒▒■►\n");
}

TEST_F(ScrollerTest, MouseOnArrowsPagesAndThumb) {
  clickAt(vBar, 0, 7);
  app.stepAll();
  EXPECT_EQ(grid->delta.y, 1);
  clickAt(vBar, 0, 0);
  app.stepAll();
  EXPECT_EQ(grid->delta.y, 0);
  // The thumb is at cell 1 after the return to 0, so cell 4 is page area and moves by 7.
  clickAt(vBar, 0, 4);
  app.stepAll();
  EXPECT_EQ(grid->delta.y, 7);
  // Drag the thumb to the bottom position.
  const int thumb = vBar->thumbPos();
  // Value 7 puts the thumb at cell 3, and pressing there starts a drag instead of a page step.
  // Cell 6 is the last thumb cell of the 8-cell bar and maps to 22.
  screen.pushMouse(evMouseDown, vBar->makeGlobal(TPoint{0, thumb}));
  screen.pushMouse(evMouseMove, vBar->makeGlobal(TPoint{0, 6}));
  screen.pushMouse(evMouseUp, vBar->makeGlobal(TPoint{0, 6}), 0);
  app.stepAll();
  EXPECT_EQ(grid->delta.y, 22);
}

TEST_F(ScrollerTest, FollowsTheWindowSize) {
  window->growTo(30, 15);
  app.stepAll();
  EXPECT_EQ(grid->size, (TPoint{28, 13}));
  EXPECT_EQ(vBar->getBounds(), TRect(29, 1, 30, 14));
  // The view is now 13 rows high, so the vertical range shrinks from 22 to 17.
  EXPECT_EQ(vBar->maxVal, 30 - 13);
}

}  // namespace
