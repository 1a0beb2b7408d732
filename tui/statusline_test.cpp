#include "tui/statusline.h"

#include <gtest/gtest.h>

#include "tui/coretestapp.h"
#include "tui/probeview_test.h"
#include "tui/window.h"

namespace {

constexpr ushort hcEditing = 10;

// An application whose status line changes with the focused view's help context.
class TContextApp : public TCoreTestApp {
 public:
  explicit TContextApp(MemoryDriver& driver)
      : TProgInit(&TContextApp::initStatusLine, &TCoreTestApp::initMenuBar,
                  &TCoreTestApp::initDeskTop),
        TCoreTestApp(driver) {}

  static TStatusLine* initStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, hcEditing - 1) +
                                  *new TStatusItem("~F4~ Report", kbF4, cmTestReportA) +
                                  *new TStatusDef(hcEditing, 0xFFFF) +
                                  *new TStatusItem("~F2~ Save", kbF2, cmTestSave) +
                                  *new TStatusItem("", kbF9, cmTestOpen));
  }
};

TEST(StatusLineTest, ItemsFollowTheFocusedViewsHelpContext) {
  MemoryDriver screen(40, 8);
  TContextApp app(screen);
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 7, 14, 8)), " F4 Report    \n");
  auto* w = new TWindow(TRect(0, 0, 20, 5), "Edit", 1);
  auto* probe = new TProbe(TRect(1, 1, 5, 2), 0);
  probe->helpCtx = hcEditing;
  w->insert(probe);
  TProgram::deskTop->insert(w);
  screen.pushAction([] {});  // an idle pass brings the status line up to date
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 7, 14, 8)), " F2 Save      \n");
  // An item without text is not shown but answers its key; keys of the other definition do not.
  screen.pushKey(kbF9);
  app.stepAll();
  EXPECT_EQ(app.lastCommand, cmTestOpen);
  app.lastCommand = 0;
  screen.pushKey(kbF4);
  app.stepAll();
  EXPECT_EQ(app.lastCommand, 0);
}

TEST(StatusLineTest, ItemsThatDoNotFitAreLeftOut) {
  MemoryDriver screen(18, 6);
  TCoreTestApp app(screen);
  app.stepAll();
  EXPECT_EQ(screen.toString(TRect(0, 5, 18, 6)), " Alt-X Exit       \n");
  screen.pushKey(kbF2);  // its key still works
  app.stepAll();
  EXPECT_EQ(app.lastCommand, cmTestSave);
}

}  // namespace
