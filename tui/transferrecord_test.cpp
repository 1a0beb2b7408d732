// Dialogs laid out like the editing dialogs, to show that their transfer records are plain packed
// structs of exactly the sizes of their fields, filled and read in insertion order.
#include <cstring>
#include <string>

#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/statictext.h"
#include "tui/widgettest_internal.h"

namespace {

#pragma pack(push, 1)
// Each array is one byte longer than the limit of its input line, for the terminator: 4 + 17 + 17
// + 15 + 13 = 66.
struct TeamRecord {
  char number[4];
  char name[17];
  char coach[17];
  char phone[15];
  char comment[13];
};
// Each ushort holds one column of ten check boxes, a bit per box: 21 + 21 + 6 * 2 = 54.
struct DivisionRecord {
  char conference[21];
  char division[21];
  ushort boxes[6];
};
// The five two-digit fields take 15 bytes, so half starts at the odd offset 15. Without packing a
// padding byte would precede it and the size would be 50 instead of 49.
struct GameRecord {
  char month[3];
  char day[3];
  char year[3];
  char hour[3];
  char minute[3];
  ushort half;
  char home[4];
  char visitor[4];
  char location[11];
  char comment[13];
};
#pragma pack(pop)
static_assert(sizeof(TeamRecord) == 66);
static_assert(sizeof(DivisionRecord) == 54);
static_assert(sizeof(GameRecord) == 49);

TSItem* numberItems(int first) {
  TSItem* head = nullptr;
  // Counts down because each TSItem takes its successor, so the list comes out ascending. Numbers
  // below 10 get a leading blank to line up: first = 1 gives " 1" to "10".
  for (int n = first + 9; n >= first; --n) {
    const std::string text = n < 10 ? " " + std::to_string(n) : std::to_string(n);
    head = new TSItem(text, head);
  }
  return head;
}

// Holds the builders the tests share. The order of the insert calls matters twice: it sets the
// order of the fields in the record and the order in which Tab visits them.
class TransferRecordTest : public WidgetTest {
 protected:
  TInputLine* field(TDialog* d, TRect bounds, int length, const char* label, TRect labelBounds) {
    auto* line = new TInputLine(bounds, length);
    line->setRefused("|");
    d->insert(line);
    // The label gets a pointer to its line, so the line has to exist first.
    d->insert(new TLabel(labelBounds, label, line));
    return line;
  }

  // The add-mode "Team Information" dialog.
  TDialog* teamDialog() {
    auto* d = new TDialog(TRect(0, 0, 44, 16), "Team Information");
    d->options |= ofCentered;
    numberLine = field(d, TRect(15, 2, 21, 3), 3, "Team Number", TRect(2, 2, 14, 3));
    field(d, TRect(15, 4, 34, 5), 16, "Team Name", TRect(4, 4, 14, 5));
    field(d, TRect(15, 6, 34, 7), 16, "Coach", TRect(8, 6, 14, 7));
    field(d, TRect(15, 8, 32, 9), 14, "Phone", TRect(8, 8, 14, 9));
    field(d, TRect(15, 10, 30, 11), 12, "Comment", TRect(6, 10, 14, 11));
    d->insert(new TButton(TRect(3, 13, 13, 15), "Add", cmYes, bfDefault));
    d->insert(new TButton(TRect(17, 13, 27, 15), "Clear", cmNo, bfNormal));
    d->insert(new TButton(TRect(31, 13, 41, 15), "Done", cmCancel, bfNormal));
    // The key scripts assume that typing starts in the number line, whatever was inserted after
    // it.
    numberLine->select();
    return d;
  }

  TInputLine* numberLine = nullptr;
};

TEST_F(TransferRecordTest, TeamRecordOf66Bytes) {
  TDialog* d = teamDialog();
  EXPECT_EQ(d->dataSize(), sizeof(TeamRecord));
  TeamRecord rec{};
  d->setData(&rec);
  screen.pushText("7");
  screen.pushKey(kbTab);
  screen.pushText("Hawks|");
  // The first Tab leads to Coach and the second to Phone, so Coach stays empty.
  screen.pushKeys({kbTab, kbTab});
  screen.pushText("555-1234567890123");
  screen.pushKey(kbTab);
  screen.pushText("Champions 2025");
  screen.pushKey(kbEnter);
  EXPECT_EQ(run(d), cmYes);
  // Overwrites the whole record so that a byte getData() fails to write shows up as 'Z' instead of
  // passing for a zero.
  std::memset(&rec, 'Z', sizeof(rec));
  d->getData(&rec);
  // Compares all four bytes, which proves that the space behind the text is zeroed too.
  EXPECT_EQ(std::string(rec.number, sizeof(rec.number)), std::string("7\0\0\0", 4));
  EXPECT_STREQ(rec.name, "Hawks");
  EXPECT_EQ(rec.name[16], '\0');
  EXPECT_STREQ(rec.coach, "");
  // 17 characters were typed but the line takes 14, so the last three are dropped. The comment is
  // cut from 14 to 12 in the same way.
  EXPECT_STREQ(rec.phone, "555-1234567890");
  EXPECT_STREQ(rec.comment, "Champions 20");
  delete d;
}

TEST_F(TransferRecordTest, TeamRecordFillsTheLines) {
  TDialog* d = teamDialog();
  TeamRecord rec{};
  std::strcpy(rec.number, "12");
  std::strcpy(rec.name, "Bears");
  // Bytes above 0x7F must survive the round trip. The hex escape ends before the t, which is no
  // hex digit, so this is three characters.
  std::strcpy(rec.comment, "\x82t\x82");
  d->setData(&rec);
  look([&] { EXPECT_EQ(shown(numberLine), " 12   \n"); });
  screen.pushKey(kbEsc);
  EXPECT_EQ(run(d), cmCancel);
  TeamRecord out{};
  d->getData(&out);
  // Compares the unused tails of the fields as well, which works because both records start out
  // zeroed.
  EXPECT_EQ(std::memcmp(&rec, &out, sizeof(rec)), 0);
  delete d;
}

TEST_F(TransferRecordTest, DivisionRecordOf54BytesWithCheckBoxColumns) {
  auto* d = new TDialog(TRect(0, 0, 68, 21), "Division Information");
  d->options |= ofCentered;
  auto* conference = field(d, TRect(8, 3, 31, 4), 20, "Conference Name", TRect(8, 2, 24, 3));
  field(d, TRect(37, 3, 60, 4), 20, "Division Name", TRect(37, 2, 51, 3));
  d->insert(new TStaticText(TRect(5, 5, 17, 6), "Team Numbers"));
  TCheckBoxes* columns[6];
  for (int k = 0; k < 6; ++k) {
    // Column k spans ten cells from 4 + 10 * k and holds ten numbers from 10 * k + 1: k = 5 covers
    // x 54 to 64 and teams 51 to 60.
    columns[k] = new TCheckBoxes(TRect(4 + 10 * k, 6, 14 + 10 * k, 16), numberItems(10 * k + 1));
    d->insert(columns[k]);
  }
  d->insert(new TButton(TRect(15, 18, 25, 20), "Add", cmYes, bfDefault));
  d->insert(new TButton(TRect(29, 18, 39, 20), "Clear", cmNo, bfNormal));
  d->insert(new TButton(TRect(43, 18, 53, 20), "Done", cmCancel, bfNormal));
  conference->select();
  EXPECT_EQ(d->dataSize(), sizeof(DivisionRecord));

  DivisionRecord rec{};
  // Bit 9 is the tenth box of the column that starts at 51, hence 60.
  rec.boxes[5] = 1u << 9;  // team 60
  d->setData(&rec);
  look([&] {
    EXPECT_EQ(shown(columns[0]).substr(0, 22), " [ ]  1   \n [ ]  2   \n");
    // A shown row is 10 cells and a line break, so the tenth row starts at 11 * 9 = 99.
    EXPECT_EQ(shown(columns[5]).substr(11 * 9), " [X] 60   \n");
  });
  // Check 1 and 10 in the first column, 11 in the second.
  screen.pushKeys({kbTab, kbTab, kbSpace, kbUp, kbSpace, kbTab, kbSpace, kbEnter});
  EXPECT_EQ(run(d), cmYes);
  d->getData(&rec);
  ushort boxes[6];  // a copy: the packed fields may be misaligned
  std::memcpy(boxes, rec.boxes, sizeof(boxes));
  // Up from the first box wraps round to the tenth, so bits 0 and 9 are set: 1 + 512 = 513.
  EXPECT_EQ(boxes[0], (1u << 0) | (1u << 9));
  EXPECT_EQ(boxes[1], 1u << 0);
  EXPECT_EQ(boxes[2], 0);
  // Set through setData() and not touched by the keys, so it has to come back unchanged.
  EXPECT_EQ(boxes[5], 1u << 9);
  delete d;
}

TEST_F(TransferRecordTest, GameRecordOf49BytesWithRadioButtons) {
  auto* d = new TDialog(TRect(0, 0, 50, 18), "Game Information");
  d->options |= ofCentered;
  auto* month = field(d, TRect(4, 3, 9, 4), 2, "Mo", TRect(4, 2, 7, 3));
  d->insert(new TStaticText(TRect(9, 3, 10, 4), "/"));
  field(d, TRect(10, 3, 15, 4), 2, "Da", TRect(10, 2, 13, 3));
  d->insert(new TStaticText(TRect(15, 3, 16, 4), "/"));
  field(d, TRect(16, 3, 21, 4), 2, "Yr", TRect(16, 2, 19, 3));
  field(d, TRect(24, 3, 29, 4), 2, "Hr", TRect(24, 2, 27, 3));
  d->insert(new TStaticText(TRect(29, 3, 30, 4), ":"));
  field(d, TRect(30, 3, 35, 4), 2, "Mn", TRect(30, 2, 33, 3));
  auto* half = new TRadioButtons(TRect(38, 2, 46, 4), new TSItem("AM", new TSItem("PM", nullptr)));
  d->insert(half);
  field(d, TRect(19, 6, 25, 7), 3, "Home Team", TRect(8, 6, 18, 7));
  field(d, TRect(19, 8, 25, 9), 3, "Visiting Team", TRect(4, 8, 18, 9));
  field(d, TRect(19, 10, 32, 11), 10, "Location", TRect(9, 10, 18, 11));
  field(d, TRect(19, 12, 34, 13), 12, "Comment", TRect(10, 12, 18, 13));
  d->insert(new TButton(TRect(6, 15, 16, 17), "Add", cmYes, bfDefault));
  month->select();
  EXPECT_EQ(d->dataSize(), sizeof(GameRecord));

  GameRecord rec{};
  d->setData(&rec);
  // The zeroed record selects button 0; radio buttons transfer the index of the chosen one, not a
  // bit mask.
  look([&] { EXPECT_EQ(shown(half), " (•) AM \n ( ) PM \n"); });
  screen.pushText("10");
  screen.pushKey(kbTab);
  screen.pushText("5");
  // Four Tabs go from the day past year, hour and minute to the radio buttons. Down picks PM,
  // index 1, and the last Tab reaches the home team.
  screen.pushKeys({kbTab, kbTab, kbTab, kbTab, kbDown, kbTab});
  screen.pushText("3");
  screen.pushKey(kbEnter);
  EXPECT_EQ(run(d), cmYes);
  d->getData(&rec);
  EXPECT_STREQ(rec.month, "10");
  EXPECT_STREQ(rec.day, "5");
  EXPECT_STREQ(rec.year, "");
  const ushort halfOfDay = rec.half;  // a copy: the packed field may be misaligned
  EXPECT_EQ(halfOfDay, 1);
  EXPECT_STREQ(rec.home, "3");
  delete d;
}

}  // namespace
