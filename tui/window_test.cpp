/*
 * Checks windows on the desktop of an in-memory 40 x 14 screen, driving them by queued input or
 * direct calls and then comparing bounds, selection, stacking order or drawn cells. Queued input
 * takes effect only when stepAll works it off. Window bounds are in desktop coordinates, mouse
 * points and screen rectangles in screen coordinates; the desktop starts at screen row 1, so a
 * cell's y is one greater on the screen.
 */
#include "tui/window.h"

#include <gtest/gtest.h>

#include "tui/coretestapp.h"
#include "tui/frame.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  TWindow* addWindow(const TRect& r, const char* title, short number) {
    auto* w = new TWindow(r, title, number);
    w->options |= ofTileable;
    // The desktop takes ownership here, so the returned pointer is dead once the window closes.
    TProgram::deskTop->insert(w);
    return w;
  }

  MemoryDriver screen{40, 14};
  TCoreTestApp app{screen};
};

TEST_F(WindowTest, ActiveWindowHasADoubleFrameAndIcons) {
  TWindow* one = addWindow(TRect(1, 0, 21, 5), "One", 1);
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(1, 1, 23, 7)),
            "╔═[■]═ One ═1══[↑]═╗▒▒\n"
            "║                  ║▒▒\n"
            "║                  ║▒▒\n"
            "║                  ║▒▒\n"
            "╚═════════════════─┘▒▒\n"
            "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
  // The drop shadow darkens the two columns right of it and the row below.
  EXPECT_EQ(screen.attributes(TRect(21, 2, 23, 3)), "0808\n");
  // The shadow is shifted by kShadowSize (2, 1): under a window starting at column 1 it begins at
  // column 3, so the first two cells keep the desktop's attribute.
  EXPECT_EQ(screen.attributes(TRect(1, 6, 4, 7)), "717108\n");
  addWindow(TRect(10, 2, 30, 8), "Two", 2);
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(1, 1, 21, 2)), "┌────── One ─────1─┐\n");
  EXPECT_TRUE(TView::commandEnabled(cmClose));
  one->select();
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(1, 1, 21, 2)), "╔═[■]═ One ═1══[↑]═╗\n");
}

TEST_F(WindowTest, CloseZoomAndNextByKeys) {
  TWindow* one = addWindow(TRect(0, 0, 20, 6), "One", 1);
  TWindow* two = addWindow(TRect(5, 2, 25, 8), "Two", 2);
  EXPECT_EQ(TProgram::deskTop->current, two);
  screen.pushKey(kbF6);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, one);
  // The last entry of zOrder is the frontmost view; ofTopSelect moved One there.
  EXPECT_EQ(TProgram::deskTop->zOrder().back(), one);
  screen.pushKey(kbF6);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, two);
  TEvent prev;
  prev.what = evCommand;
  prev.message.command = cmPrev;  // sends Two to the back: One is in front again
  app.putEvent(prev);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, one);
  EXPECT_EQ(TProgram::deskTop->zOrder()[1], two);  // right in front of the background
  screen.pushKey(kbF6);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, two);
  // putEvent takes a non-const reference, which a temporary cannot bind to, so the lambda hands
  // out a static event.
  app.putEvent(*[] {
    static TEvent e;
    e.what = evCommand;
    e.message.command = cmZoom;
    return &e;
  }());
  app.stepAll();
  EXPECT_EQ(two->getBounds(), TProgram::deskTop->getExtent());
  EXPECT_EQ(screen.toString(TRect(30, 1, 40, 2)), "══2══[↕]═╗\n");
  screen.pushKey(kbF3);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, one);
  EXPECT_EQ(TProgram::deskTop->subviews().size(), 2u);  // background and One
  screen.pushKey(kbF3);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, nullptr);
  // With no window left to select, the last one's deselection has switched its commands off.
  EXPECT_FALSE(TView::commandEnabled(cmClose));
  EXPECT_FALSE(TView::commandEnabled(cmNext));
}

TEST_F(WindowTest, MouseOnTheFrame) {
  TWindow* one = addWindow(TRect(0, 0, 20, 6), "One", 1);
  // Drag the title bar two cells right and one down.
  screen.pushMouse(evMouseDown, TPoint{8, 1});
  screen.pushMouse(evMouseMove, TPoint{10, 2});
  screen.pushMouse(evMouseUp, TPoint{10, 2});
  app.stepAll();
  EXPECT_EQ(one->getBounds(), TRect(2, 1, 22, 7));
  // Drag the lower-right corner to resize.
  screen.pushMouse(evMouseDown, TPoint{21, 7});
  // Pressed on the window's last cell, desktop (21, 6); moving by (4, 2) takes the exclusive
  // corner from (22, 7) to (26, 9).
  screen.pushMouse(evMouseMove, TPoint{25, 9});
  screen.pushMouse(evMouseUp, TPoint{25, 9});
  app.stepAll();
  EXPECT_EQ(one->getBounds(), TRect(2, 1, 26, 9));
  // Not smaller than the minimum window size.
  screen.pushMouse(evMouseDown, TPoint{25, 9});
  // The pointer asks for 24 - 22 = 2 columns and 8 - 6 = 2 rows; the size stops at 16 x 6.
  screen.pushMouse(evMouseMove, TPoint{3, 3});
  screen.pushMouse(evMouseUp, TPoint{3, 3});
  app.stepAll();
  EXPECT_EQ(one->getBounds(), TRect(2, 1, 2 + TWindow::kMinWinSize.x, 1 + TWindow::kMinWinSize.y));
  // The zoom icon, then the close icon.
  screen.pushClick(TPoint{2 + 16 - 4, 2});
  app.stepAll();
  EXPECT_EQ(one->getBounds(), TProgram::deskTop->getExtent());
  screen.pushClick(TPoint{3, 1});
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->subviews().size(), 1u);
}

TEST_F(WindowTest, DraggingKeepsTheTitleBarBelowTheMenuAndPartOfTheWindowOnTheDesktop) {
  TWindow* one = addWindow(TRect(5, 3, 25, 9), "One", 1);
  screen.pushMouse(evMouseDown, TPoint{12, 4});
  screen.pushMouse(evMouseMove, TPoint{12, 0});
  screen.pushMouse(evMouseMove, TPoint{-30, 0});
  screen.pushMouse(evMouseUp, TPoint{-30, 0});
  app.stepAll();
  // Top: 3 - 4 = -1 is held at 0. Left: 5 - 42 = -37 is held at -19, where a window 20 wide still
  // shows one column.
  EXPECT_EQ(one->getBounds(), TRect(-19, 0, 1, 6));
}

TEST_F(WindowTest, AltNumberSelectsTheWindowWithThatNumber) {
  TWindow* one = addWindow(TRect(0, 0, 20, 6), "One", 1);
  TWindow* two = addWindow(TRect(5, 2, 25, 8), "Two", 2);
  screen.pushKey(kbAlt1);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, one);
  screen.pushKey(kbAlt2);
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, two);
  screen.pushKey(kbAlt3);  // no such window: nothing happens
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, two);
}

TEST_F(WindowTest, ClickingABackWindowBringsItForward) {
  TWindow* one = addWindow(TRect(0, 0, 20, 6), "One", 1);
  addWindow(TRect(10, 2, 30, 8), "Two", 2);
  // This is desktop cell (2, 3), inside One and left of Two, which starts at column 10.
  screen.pushClick(TPoint{2, 4});
  app.stepAll();
  EXPECT_EQ(TProgram::deskTop->current, one);
  EXPECT_EQ(TProgram::deskTop->zOrder().back(), one);
}

TEST_F(WindowTest, TileAndCascade) {
  TWindow* a = addWindow(TRect(0, 0, 20, 6), "A", 1);
  TWindow* b = addWindow(TRect(0, 0, 20, 6), "B", 2);
  TWindow* c = addWindow(TRect(0, 0, 20, 6), "C", 3);
  // Created without addWindow, so it lacks ofTileable and must keep its bounds.
  auto* plain = new TWindow(TRect(3, 3, 19, 9), "not tileable", 4);
  TProgram::deskTop->insert(plain);
  const TRect area = TProgram::deskTop->getExtent();  // 40 x 12
  TProgram::deskTop->tile(area);
  // With three windows, A takes the left half, 20 columns; B and C share the right half, 6 rows
  // each.
  EXPECT_EQ(a->getBounds(), TRect(0, 0, 20, 12));
  EXPECT_EQ(b->getBounds(), TRect(20, 0, 40, 6));
  EXPECT_EQ(c->getBounds(), TRect(20, 6, 40, 12));
  EXPECT_EQ(plain->getBounds(), TRect(3, 3, 19, 9));
  TProgram::deskTop->cascade(area);
  // Each further window starts one cell more to the right and down, while the lower-right corner
  // stays at (40, 12).
  EXPECT_EQ(a->getBounds(), TRect(0, 0, 40, 12));
  EXPECT_EQ(b->getBounds(), TRect(1, 1, 40, 12));
  EXPECT_EQ(c->getBounds(), TRect(2, 2, 40, 12));
}

TEST_F(WindowTest, TileWithoutWindowsDoesNothing) {
  // Only the background is there, so neither call has a window to arrange.
  TProgram::deskTop->tile(TProgram::deskTop->getExtent());
  TProgram::deskTop->cascade(TProgram::deskTop->getExtent());
  EXPECT_EQ(TProgram::deskTop->subviews().size(), 1u);
}

}  // namespace
