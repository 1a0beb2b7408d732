/*
 * Runs check boxes and radio buttons inside a dialog and compares what they draw, the value they
 * hold and the item they stand on. Most tests insert their controls, queue input and checks (look
 * queues a check between two inputs), and then call run, which plays them in that order. A check
 * box value is a mask with one bit per item, while a radio value is the index of the pressed item.
 */
#include "tui/cluster.h"

#include <initializer_list>
#include <iterator>
#include <vector>

#include "tui/widgettest_internal.h"

namespace {

// Builds the list from the last text to the first, because each new item is given the one that
// follows it; no texts give nullptr.
TSItem* items(std::initializer_list<const char*> texts) {
  TSItem* head = nullptr;
  for (auto it = std::rbegin(texts); it != std::rend(texts); ++it) head = new TSItem(*it, head);
  return head;
}

class ClusterTest : public WidgetTest {};

TEST_F(ClusterTest, CheckBoxesDrawTheirMarks) {
  auto* dialog = plainDialog(30, 8);
  auto* boxes = new TCheckBoxes(TRect(2, 2, 12, 5), items({" 1", " 2", "10"}));
  dialog->insert(boxes);
  // 0x5 has bits 0 and 2 set, so the first and third boxes are marked and the second stays blank.
  boxes->value = 0x5;
  look([&] { EXPECT_EQ(shown(boxes), " [X]  1   \n [ ]  2   \n [X] 10   \n"); });
  run(dialog);
}

TEST_F(ClusterTest, RadioButtonsDrawTheBullet) {
  auto* dialog = plainDialog(30, 8);
  auto* radio = new TRadioButtons(TRect(2, 2, 10, 4), items({"AM", "PM"}));
  dialog->insert(radio);
  look([&] { EXPECT_EQ(shown(radio), " (•) AM \n ( ) PM \n"); });
  run(dialog);
}

TEST_F(ClusterTest, ItemsFlowIntoColumns) {
  auto* dialog = plainDialog(40, 8);
  auto* boxes = new TCheckBoxes(TRect(2, 2, 30, 4), items({"a", "bb", "c", "d", "e"}));
  dialog->insert(boxes);
  // Two rows hold the five items as a and bb, c and d, then e alone; 0x10 is bit 4, the item e in
  // the third column.
  boxes->value = 0x10;
  look([&] {
    EXPECT_EQ(shown(boxes),
              " [ ] a   [ ] c  [X] e       \n"
              " [ ] bb  [ ] d              \n");
  });
  run(dialog);
}

TEST_F(ClusterTest, CheckBoxKeysAndMouse) {
  struct Case {
    const char* name;
    std::vector<ushort> keys;
    ushort value;
    int sel;
  };
  // Two rows put a and b in the first column and c and d in the second, so Right adds 2 to the
  // index: item 0 leads to item 2, whose bit is 0x4.
  const std::vector<Case> cases = {
      {"Space toggles the first", {kbSpace}, 0x1, 0},
      {"Space twice toggles back", {kbSpace, kbSpace}, 0x0, 0},
      {"Down then Space", {kbDown, kbSpace}, 0x2, 1},
      {"Up wraps to the last", {kbUp, kbSpace}, 0x8, 3},
      {"Right moves a column", {kbRight, kbSpace}, 0x4, 2},
      {"Right at the last column stays", {kbRight, kbRight, kbSpace}, 0x4, 2},
      {"Left moves back a column", {kbDown, kbRight, kbLeft, kbSpace}, 0x2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dialog = plainDialog(40, 8);
    auto* boxes = new TCheckBoxes(TRect(2, 2, 30, 4), items({"a", "b", "c", "d"}));
    dialog->insert(boxes);
    boxes->select();
    for (ushort key : c.keys) screen.pushKey(key);
    run(dialog);
    EXPECT_EQ(boxes->value, c.value);
    EXPECT_EQ(boxes->sel, c.sel);
  }
}

TEST_F(ClusterTest, ClickTogglesTheItemClicked) {
  auto* dialog = plainDialog(40, 8);
  auto* boxes = new TCheckBoxes(TRect(2, 2, 12, 6), items({" 1", " 2", " 3", " 4"}));
  dialog->insert(boxes);
  // Row 2 is the third item, bit 0x4; the later click hits another column of the same row and
  // clears the bit again.
  clickAt(boxes, 5, 2);
  look([&] { EXPECT_EQ(boxes->value, 0x4); });
  clickAt(boxes, 1, 2);
  run(dialog);
  EXPECT_EQ(boxes->value, 0x0);
  EXPECT_EQ(boxes->sel, 2);
}

TEST_F(ClusterTest, RadioMovingAlsoPresses) {
  auto* dialog = plainDialog(30, 8);
  auto* radio = new TRadioButtons(TRect(2, 2, 10, 5), items({"AM", "PM", "XX"}));
  dialog->insert(radio);
  radio->select();
  screen.pushKey(kbDown);
  look([&] {
    EXPECT_EQ(radio->value, 1);
    EXPECT_EQ(shown(radio), " ( ) AM \n (•) PM \n ( ) XX \n");
  });
  // From item 1 these go to item 2 and then wrap to item 0.
  screen.pushKeys({kbDown, kbDown});
  run(dialog);
  EXPECT_EQ(radio->value, 0);
}

TEST_F(ClusterTest, HotLetterPressesItsItem) {
  auto* dialog = plainDialog(30, 8);
  auto* radio = new TRadioButtons(TRect(2, 2, 12, 4), items({"~A~M", "~P~M"}));
  dialog->insert(radio);
  screen.pushKey(kbAltP);
  run(dialog);
  EXPECT_EQ(radio->value, 1);
}

TEST_F(ClusterTest, TransferRecordIsOneWord) {
  auto* dialog = plainDialog(30, 8);
  auto* radio = new TRadioButtons(TRect(2, 2, 10, 4), items({"AM", "PM"}));
  auto* boxes = new TCheckBoxes(TRect(12, 2, 22, 4), items({"1", "2"}));
  dialog->insert(radio);
  dialog->insert(boxes);
  EXPECT_EQ(radio->dataSize(), 2);
  EXPECT_EQ(dialog->dataSize(), 4);
  const ushort in[2] = {1, 0x3};
  dialog->setData(in);
  EXPECT_EQ(radio->value, 1);
  EXPECT_EQ(radio->sel, 1);
  EXPECT_EQ(boxes->value, 0x3);
  ushort out[2] = {};
  dialog->getData(out);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[1], 0x3);
}

TEST_F(ClusterTest, NoItemsAndNoRoom) {
  auto* dialog = plainDialog(30, 8);
  auto* empty = new TCheckBoxes(TRect(2, 2, 10, 4), nullptr);
  // Top and bottom are both 5, so this view has no rows; its keys still work, and Down after Tab
  // presses item 1.
  auto* flat = new TRadioButtons(TRect(2, 5, 10, 5), items({"AM", "PM"}));
  dialog->insert(empty);
  dialog->insert(flat);
  empty->select();
  screen.pushKeys({kbDown, kbSpace, kbTab, kbDown, kbSpace});
  clickAt(empty, 1, 1);
  run(dialog);
  EXPECT_EQ(empty->value, 0);
  EXPECT_EQ(flat->value, 1);
}

}  // namespace
