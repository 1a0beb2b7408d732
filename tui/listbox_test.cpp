/*
 * Tests a list box inside a dialog, together with its scroll bar, through keys, clicks and the
 * text and colours that appear. The fixture builds the views over numbered lines, each test lines
 * up its input and its look() checks, and run(dialog) then plays them. Counting the selection
 * broadcasts in the dialog tells a mere move of the focus from a real choice.
 */
#include "tui/listbox.h"

#include <string>
#include <vector>

#include "tui/linecollection.h"
#include "tui/scrollbar.h"
#include "tui/widgettest_internal.h"

namespace {

// "line 0\n" ... "line n-1\n"
std::string numberedLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Counts the cmListItemSelected broadcasts that reach the dialog.
class CountingDialog : public TDialog {
 public:
  CountingDialog() : TDialog(TRect(0, 0, 30, 10), "T") {}
  void handleEvent(TEvent& event) override {
    // Counted before the base class handles the event, which might clear it.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected) ++selections;
    TDialog::handleEvent(event);
  }
  int selections = 0;
};

// A list box of 5 rows and 12 columns with a scroll bar, over `count` numbered lines.
class ListBoxTest : public WidgetTest {
 protected:
  // The list box is 12 columns by 5 rows, and the bar stands directly to its right. The numbers
  // expected in the tests follow from these sizes and from the 20 lines.
  explicit ListBoxTest(int count = 20) : lines(numberedLines(count).c_str(), 20) {
    dialog = new CountingDialog;
    bar = new TScrollBar(TRect(14, 2, 15, 7));
    dialog->insert(bar);
    list = new TListBox(TRect(2, 2, 14, 7), 1, bar);
    dialog->insert(list);
    list->newList(&lines);
    list->select();
  }
  // The dialog goes first and the member `lines` after it, so the list box does not outlive the
  // collection it shows.
  ~ListBoxTest() override { delete dialog; }

  TLineCollection lines;
  CountingDialog* dialog;
  TScrollBar* bar;
  TListBox* list;
};

TEST_F(ListBoxTest, DrawsItemsFromTheSecondColumn) {
  look([&] {
    EXPECT_EQ(shown(list),
              " line 0     \n"
              " line 1     \n"
              " line 2     \n"
              " line 3     \n"
              " line 4     \n");
    const std::string attrs = colours(list);
    // Two characters for each of the 12 cells and one new-line make 25, the offset of the second
    // row's first cell.
    const std::size_t row = 12 * 2 + 1;
    EXPECT_NE(attrs.substr(0, 2), attrs.substr(row, 2));  // the focused line stands out
    EXPECT_EQ(attrs.substr(row, 2), attrs.substr(2 * row, 2));
  });
  run(dialog);
}

TEST_F(ListBoxTest, KeysMoveTheFocus) {
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    int focused;
    int top;
  };
  // With 5 rows, a key that leaves the page scrolls just far enough: PgDn goes from 0 to 5 with
  // top 1, a second one to 10 with top 6. PgUp then returns to 5, above the top, so 5 becomes the
  // top.
  const std::vector<Case> cases = {
      {"starts on the first", {}, 0, 0},
      {"Down", {kbDown, kbDown}, 2, 0},
      {"Up stops at the first", {kbUp}, 0, 0},
      {"Down past the page scrolls", {kbDown, kbDown, kbDown, kbDown, kbDown}, 5, 1},
      {"PgDn", {kbPgDn}, 5, 1},
      {"PgDn then PgUp", {kbPgDn, kbPgDn, kbPgUp}, 5, 5},
      {"End goes to the last visible", {kbEnd}, 4, 0},
      {"Home goes to the first visible", {kbPgDn, kbPgDn, kbHome}, 6, 6},
      {"Ctrl-PgDn to the last", {kbCtrlPgDn}, 19, 15},
      {"Ctrl-PgUp to the first", {kbCtrlPgDn, kbCtrlPgUp}, 0, 0},
      {"PgDn stops at the last", {kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn}, 19, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the focus and the top back to 0, since all cases share one dialog.
    list->newList(&lines);
    for (ushort key : c.keys) screen.pushKey(key);
    run(dialog);
    EXPECT_EQ(list->focused, c.focused);
    EXPECT_EQ(list->topItem, c.top);
    // The bar follows the focused item, not the top one.
    EXPECT_EQ(bar->value, c.focused);
  }
}

TEST_F(ListBoxTest, DownRedrawsOnlyTheTwoLines) {
  screen.pushKey(kbDown);
  // Two lines of 12 cells change colour; the thumb stays (one of 19 steps moves it no cell).
  look([&] { EXPECT_EQ(screen.lastFlushCells(), 2 * 12); });
  run(dialog);
}

TEST_F(ListBoxTest, ScrolledViewShowsTheFocusedLine) {
  screen.pushKey(kbCtrlPgDn);
  look([&] {
    EXPECT_EQ(shown(list),
              " line 15    \n"
              " line 16    \n"
              " line 17    \n"
              " line 18    \n"
              " line 19    \n");
    // The value is at its maximum, so the thumb sits in the last cell before the down arrow.
    EXPECT_EQ(shown(bar), "▲\n▒\n▒\n■\n▼\n");
  });
  run(dialog);
}

TEST_F(ListBoxTest, ClickFocusesDoubleClickAndSpaceSelect) {
  clickAt(list, 4, 3);
  look([&] {
    EXPECT_EQ(list->focused, 3);
    // A single click only moves the focus.
    EXPECT_EQ(dialog->selections, 0);
  });
  clickAt(list, 4, 1, true);
  look([&] {
    EXPECT_EQ(list->focused, 1);
    EXPECT_EQ(dialog->selections, 1);
  });
  screen.pushKey(kbSpace);
  EXPECT_EQ(run(dialog), cmCancel);
  // Space adds the second selection, on the item the double click left focused.
  EXPECT_EQ(dialog->selections, 2);
  EXPECT_EQ(list->focused, 1);
}

TEST_F(ListBoxTest, ScrollBarMovesTheFocus) {
  clickAt(bar, 0, 4);  // the down arrow
  look([&] { EXPECT_EQ(list->focused, 1); });
  // A page step is one row less than the view, 4 here, so the focus goes from 1 to 5 and the top
  // to 1.
  clickAt(bar, 0, 3);  // the page area below the thumb
  run(dialog);
  EXPECT_EQ(list->focused, 5);
  EXPECT_EQ(list->topItem, 1);
}

TEST_F(ListBoxTest, TransferRecordIsTheListAndTheFocusedItem) {
  EXPECT_EQ(list->dataSize(), sizeof(TListBoxRec));
  TLineCollection other("a\nb\nc\n", 5);
  const TListBoxRec in{&other, 2};
  list->setData(&in);
  TListBoxRec out{};
  list->getData(&out);
  EXPECT_EQ(out.items, &other);
  EXPECT_EQ(out.selection, 2);
  // Shows that setData() also took over the new collection's count.
  EXPECT_EQ(list->range, 3);
}

TEST_F(ListBoxTest, EmptyListDrawsBlankAndIgnoresKeys) {
  TLineCollection none("", 5);
  list->newList(&none);
  // With no items, the moves must leave the focus at 0 and Space must not report a selection.
  screen.pushKeys({kbDown, kbSpace, kbCtrlPgDn});
  std::string blank;
  for (int row = 0; row < 5; ++row) blank += std::string(12, ' ') + "\n";
  look([&] { EXPECT_EQ(shown(list), blank); });
  run(dialog);
  EXPECT_EQ(list->focused, 0);
  EXPECT_EQ(dialog->selections, 0);
}

TEST_F(ListBoxTest, SeveralColumns) {
  // Two rows and two columns: items run down the first column, then down the second. Right adds 2
  // rows' worth, from 0 to 2, and Down goes on to 3. A null scroll bar must do no harm.
  auto* wide = new TListBox(TRect(2, 7, 26, 9), 2, nullptr);
  dialog->insert(wide);
  wide->newList(&lines);
  wide->select();
  screen.pushKeys({kbRight, kbDown});
  look([&] {
    EXPECT_EQ(shown(wide),
              " line 0     │ line 2    \n"
              " line 1     │ line 3    \n");
  });
  run(dialog);
  EXPECT_EQ(wide->focused, 3);
}

}  // namespace
