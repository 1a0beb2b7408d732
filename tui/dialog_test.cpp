/*
 * Runs a TDialog with four controls on a 40 by 14 in-memory screen and checks how it ends, looks,
 * moves and exchanges data. Input and checks are queued on the screen first and take effect in
 * that order once run executes the dialog. The same dialog can be run again because it has no
 * owner after execView, and the fixture deletes it at the end.
 */
#include "tui/dialog.h"

#include <gtest/gtest.h>

#include "tui/coretestapp.h"
#include "tui/probeview_test.h"

namespace {

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    dialog = new TDialog(TRect(0, 0, 20, 8), "Ask");
    dialog->options |= ofCentered;
    first = new TProbe(TRect(2, 2, 5, 3), 1);
    text = new TTextProbe(TRect(6, 2, 9, 3));
    // The last argument makes this the default control, which answers Enter with cmOK.
    second = new TProbe(TRect(2, 3, 5, 4), 2, true);
    third = new TProbe(TRect(2, 4, 5, 5), 3);
    dialog->insert(first);
    dialog->insert(text);
    dialog->insert(second);
    dialog->insert(third);
  }
  ~DialogTest() override { delete dialog; }

  ushort run() { return TProgram::deskTop->execView(dialog); }

  // The order matters: app takes screen, and the dialog is made in the constructor body after
  // both. The destructor body deletes the dialog while both still exist.
  MemoryDriver screen{40, 14};
  TCoreTestApp app{screen};
  TDialog* dialog;
  TProbe* first;
  TTextProbe* text;
  TProbe* second;
  TProbe* third;
};

TEST_F(DialogTest, EndsWithTheCommandThatClosedIt) {
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    ushort result;
  };
  const Case cases[] = {
      {"Esc", {kbEsc}, cmCancel},
      {"F3 (cmClose)", {kbF3}, cmCancel},
      {"Enter goes to the default control", {kbEnter}, cmOK},
      {"Enter after moving the focus", {kbTab, kbTab, kbEnter}, cmOK},
      {"input runs out", {kbTab}, cmCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (ushort k : c.keys) screen.pushKey(k);
    EXPECT_EQ(run(), c.result);
    EXPECT_EQ(dialog->owner, nullptr);
  }
}

TEST_F(DialogTest, CloseIconCancels) {
  // The dialog is centred on the 40 x 12 desktop: columns 10-29, rows 3-10 of the screen.
  screen.pushClick(TPoint{13, 3});
  EXPECT_EQ(run(), cmCancel);
}

TEST_F(DialogTest, TabOrderFollowsInsertionAndSkipsUnselectableViews) {
  std::vector<TView*> seen;
  auto look = [&] { seen.push_back(dialog->current); };
  screen.pushAction(look);
  // A look follows each key, so seen gets the starting control and then one entry per key.
  for (ushort k : {kbTab, kbTab, kbTab, kbShiftTab, kbShiftTab}) {
    screen.pushKey(k);
    screen.pushAction(look);
  }
  screen.pushKey(kbEsc);
  run();
  EXPECT_EQ(seen, (std::vector<TView*>{first, second, third, first, third, second}));
  EXPECT_TRUE(first->getState(sfSelected) == false && second->getState(sfSelected));
}

TEST_F(DialogTest, FocusedControlIsDrawnFocused) {
  screen.pushAction([&] {
    // Focused control in dialog entry 20 (white on blue), the others in entry 19.
    EXPECT_EQ(screen.attributes(TRect(12, 5, 13, 8)), "1F\n31\n31\n");
  });
  screen.pushKey(kbEsc);
  run();
}

TEST_F(DialogTest, LooksLikeAGreyDialogWithShadow) {
  screen.pushAction([&] {
    EXPECT_EQ(screen.toString(TRect(10, 3, 32, 5)),
              "╔═[■]══ Ask ═══════╗▒▒\n"
              "║                  ║▒▒\n");
    EXPECT_EQ(screen.attributes(TRect(10, 3, 14, 4)), "7F7F7A7A\n");
    // The shadow starts one row down: beside the top row the desktop keeps 71, beside the next it
    // shows 08.
    EXPECT_EQ(screen.attributes(TRect(30, 3, 32, 5)), "7171\n0808\n");
  });
  screen.pushKey(kbEsc);
  run();
}

TEST_F(DialogTest, TransferRecordWalksTheControlsInInsertionOrder) {
#pragma pack(push, 1)
  struct Record {
    ushort a;
    char text[3];
    ushort b;
    ushort c;
  };
#pragma pack(pop)
  // The fields take 2 + 3 + 2 + 2 bytes; without packing, b would move to offset 6 and the record
  // would take 10.
  static_assert(sizeof(Record) == 9);
  EXPECT_EQ(dialog->dataSize(), sizeof(Record));
  const Record in{7, {'x', 'y', 0}, 8, 9};
  dialog->setData(&in);
  EXPECT_EQ(first->value, 7);
  EXPECT_EQ(std::string(text->text), "xy");
  EXPECT_EQ(second->value, 8);
  EXPECT_EQ(third->value, 9);
  second->value = 5;
  Record out{};
  dialog->getData(&out);
  const ushort a = out.a, b = out.b, c = out.c;  // packed fields are not bound to references
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 9);
}

TEST_F(DialogTest, DraggingTheTitleMovesIt) {
  // The mouse goes 4 columns left and 3 rows down, which takes the dialog from (10, 2) on the
  // desktop to (6, 5).
  screen.pushMouse(evMouseDown, TPoint{18, 3});
  screen.pushMouse(evMouseMove, TPoint{14, 6});
  screen.pushMouse(evMouseUp, TPoint{14, 6});
  screen.pushAction([&] { EXPECT_EQ(dialog->getBounds(), TRect(6, 5, 26, 13)); });
  screen.pushKey(kbEsc);
  run();
}

TEST_F(DialogTest, StaysCentredWhenTheScreenChangesSize) {
  // Without the menu and status rows the desktop is 60 by 18, so the dialog starts at (60 - 20) /
  // 2 = 20 and (18 - 8) / 2 = 5.
  screen.pushResize(60, 20);
  screen.pushAction([&] { EXPECT_EQ(dialog->getBounds(), TRect(20, 5, 40, 13)); });
  screen.pushResize(12, 5);  // smaller than the dialog: it keeps its top-left corner visible
  screen.pushAction([&] {
    EXPECT_EQ(dialog->getBounds(), TRect(0, 0, 20, 8));
    EXPECT_EQ(screen.toString(),
              "  File      \n"
              "╔═[■]══ Ask \n"
              "║           \n"
              "║ 111       \n"
              " Alt-X Exit \n");
  });
  screen.pushResize(40, 14);
  screen.pushKey(kbEsc);
  EXPECT_EQ(run(), cmCancel);
  EXPECT_EQ(TProgram::statusLine->getBounds(), TRect(0, 13, 40, 14));
}

}  // namespace
