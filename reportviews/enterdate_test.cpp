/*
 * Checks how typed fields become a Date and how the modal dialog that collects them behaves. The
 * conversion tests call dateFromRecord on hand-built records. The dialog tests queue their text,
 * keys and look callbacks on the scripted screen first, because enterDate returns only once the
 * dialog has ended; a look therefore sees the dialog as the input queued before it left it.
 * Results are read from the returned command and from the Date, which is filled in after a cancel
 * too.
 */
#include "reportviews/enterdate.h"

#include <cstring>
#include <string>
#include <vector>

#include "reportviews/uitest_internal.h"
#include "tui/dialog.h"
#include "tui/inputline.h"

namespace {

// Copies at most two characters a field, so the third byte keeps the zero of the record's
// initialiser and ends the text.
EnterDateRecord record(const char* month, const char* day, const char* year) {
  EnterDateRecord r;
  std::strncpy(r.month, month, 2);
  std::strncpy(r.day, day, 2);
  std::strncpy(r.year, year, 2);
  return r;
}

TEST(DateFromRecordTest, FieldsAreReadAsAtoiReadsThem) {
  struct Row {
    const char* month;
    const char* day;
    const char* year;
    std::int16_t m, d, y;
  };
  // "7a" stops at the a and gives 7, "x9" has no leading digits and gives 0, and "09" is decimal
  // 9, not a bad octal number.
  const Row rows[] = {
      {"9", "5", "92", 9, 5, 92},  {"", "", "", 0, 0, 0},        {"12", "31", "00", 12, 31, 0},
      {"13", "0", "5", 13, 0, 5},  {" 7", " 1", " 9", 7, 1, 9},  {"7a", "x", "x9", 7, 0, 0},
      {"+4", "-3", "-", 4, -3, 0}, {"09", "05", "92", 9, 5, 92},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.month) + "/" + row.day + "/" + row.year);
    const Date date = dateFromRecord(record(row.month, row.day, row.year));
    EXPECT_EQ(date.kind, DateKind::calendar);
    EXPECT_EQ(date.month, row.m);
    EXPECT_EQ(date.day, row.d);
    EXPECT_EQ(date.year, row.y);
  }
}

TEST(DateFromRecordTest, AFieldWithoutItsNulIsReadToItsEnd) {
  EnterDateRecord full;
  // memcpy fills all three bytes, which record() cannot do. The fields lie next to each other, so
  // a read that ran on from the month would see 1234 and keep 34 instead of 23.
  std::memcpy(full.month, "123", 3);
  std::memcpy(full.day, "4x5", 3);
  std::memcpy(full.year, "999", 3);
  const Date date = dateFromRecord(full);
  EXPECT_EQ(date.month, 23);  // 123 keeps its remainder by 100
  EXPECT_EQ(date.day, 4);
  EXPECT_EQ(date.year, 99);
}

class EnterDateTest : public ReportUiTest {};

TEST_F(EnterDateTest, LayoutCentredOnTheDesktop) {
  // 33 x 9 on the 80 x 23 desktop below the menu bar: at (23, 8) of the screen.
  look([&] {
    // The right and bottom edges are exclusive: 56 - 23 = 33 columns, 17 - 8 = 9 rows. Centring
    // gives column (80 - 33) / 2 = 23 and row (23 - 9) / 2 = 7, plus 1 for the menu bar.
    EXPECT_EQ(screen.toString(TRect(23, 8, 56, 17)),
              "╔═[■]═════ Enter Date ══════════╗\n"
              "║                               ║\n"
              "║        Mo    Da    Yr         ║\n"
              "║            /     /            ║\n"
              "║                               ║\n"
              "║                               ║\n"
              "║        OK   ▄     Cancel ▄    ║\n"
              "║     ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀    ║\n"
              "╚═══════════════════════════════╝\n");
  });
  Date date;
  // No closing key is queued; the call is expected to come back with cmCancel once the script has
  // run out.
  EXPECT_EQ(enterDate(date), cmCancel);
}

TEST_F(EnterDateTest, TypedFieldsShowBetweenTheSlashes) {
  screen.pushText("9");
  screen.pushKey(kbTab);
  screen.pushText("5");
  screen.pushKey(kbTab);
  screen.pushText("92");
  look([&] {
    // Screen row 11 is the dialog's row 3 (8 + 3), the one with the input lines.
    EXPECT_EQ(screen.toString(TRect(23, 11, 56, 12)), "║        9   / 5   / 92         ║\n");
  });
  Date date;
  EXPECT_EQ(enterDate(date), cmCancel);
}

TEST_F(EnterDateTest, NineByteRecordAndTheMonthLineFocused) {
  look([&] {
    auto* dialog = dynamic_cast<TDialog*>(TProgram::deskTop->current);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Enter Date");
    EXPECT_EQ(dialog->size, (TPoint{33, 9}));
    // Three fields of three bytes, the size of EnterDateRecord.
    EXPECT_EQ(dialog->dataSize(), 9);
    auto* month = dynamic_cast<TInputLine*>(dialog->current);
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->getBounds(), TRect(8, 3, 13, 4));
    EXPECT_EQ(month->maxLen(), 2);
    EXPECT_TRUE(month->getState(sfFocused));
  });
  Date date;
  enterDate(date);
}

TEST_F(EnterDateTest, TypedFieldsAndTheEndingCommand) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;  // typed into month, day, year, Tab between them
    std::vector<ushort> keys;         // pressed after the year
    ushort result;
    std::int16_t month, day, year;
  };
  // The keys start from the year line, so one Tab reaches OK and two reach Cancel. A refused row
  // queues nothing after its Enter and so ends in cmCancel, with the Date still set from the
  // fields.
  const std::vector<Case> cases = {
      {"9/5/92 and Enter", {"9", "5", "92"}, {kbEnter}, cmOK, 9, 5, 92},
      {"empty fields give 0/00/00, refused", {"", "", ""}, {kbEnter}, cmCancel, 0, 0, 0},
      {"x in the day gives day 0, refused", {"9", "x", "92"}, {kbEnter}, cmCancel, 9, 0, 92},
      {"at most two characters", {"123", "456", "1992"}, {kbEnter}, cmCancel, 12, 45, 19},
      {"the boundaries 2/29/24", {"2", "29", "24"}, {kbEnter}, cmOK, 2, 29, 24},
      {"and 2/28/23", {"02", "28", "23"}, {kbEnter}, cmOK, 2, 28, 23},
      {"OK button by Tab and Space", {"1", "2", "3"}, {kbTab, kbSpace}, cmOK, 1, 2, 3},
      {"Cancel button, the date set all the same",
       {"10", "3", "91"},
       {kbTab, kbTab, kbEnter},
       cmCancel,
       10,
       3,
       91},
      {"Esc", {"4", "", ""}, {kbEsc}, cmCancel, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      if (i > 0) screen.pushKey(kbTab);
      screen.pushText(c.fields[i]);
    }
    for (ushort key : c.keys) screen.pushKey(key);
    Date date;
    // Starting as a week shows that enterDate replaces the kind as well as the numbers, on cancel
    // too.
    date.kind = DateKind::week;
    date.week = 3;
    EXPECT_EQ(enterDate(date), c.result);
    EXPECT_EQ(date.kind, DateKind::calendar);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
    EXPECT_EQ(date.year, c.year);
  }
}

TEST_F(EnterDateTest, EachRunStartsEmpty) {
  screen.pushText("9");
  screen.pushKey(kbTab);
  screen.pushText("5");
  screen.pushKey(kbEnter);
  Date date;
  ASSERT_EQ(enterDate(date), cmOK);
  // Enter alone is refused only if the fields are empty: a leftover 9/5 would be accepted again,
  // as the first run was with its year blank.
  screen.pushKey(kbEnter);
  EXPECT_EQ(enterDate(date), cmCancel);
  EXPECT_EQ(date.month, 0);
}

// A date that is not real is refused over the dialog, which keeps the fields as typed with the
// focus on the one to mend; mended, OK takes it.
TEST_F(EnterDateTest, RefusedDatesKeepWhatWasTyped) {
  struct Row {
    std::vector<std::string> fields;
    std::string shown;  // the fields after the refusal, the focused one led by "*"
  };
  // With month and day both wrong, as in 13/45/99, the month is named first. 2/29/23 fails because
  // that year has no leap day.
  const std::vector<Row> rows = {
      {{"", "", ""}, "*||"},           {{"13", "45", "99"}, "*13|45|99"},
      {{"2", "29", "23"}, "2|*29|23"}, {{"4", "31", "26"}, "4|*31|26"},
      {{"4", "1", "-1"}, "4|1|*-1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (i > 0) screen.pushKey(kbTab);
      screen.pushText(row.fields[i]);
    }
    screen.pushKey(kbEnter);
    std::string message;
    // The callback runs inside enterDate below and writes through a reference, so message and
    // shown must live until that call returns.
    look([&] { message = screen.toString(TRect(23, 8, 56, 17)); });
    // This Enter closes the refusal; the Esc queued further down then closes the dialog itself.
    screen.pushKey(kbEnter);
    std::string shown;
    look([&] {
      auto* dialog = dynamic_cast<TDialog*>(TProgram::deskTop->current);
      ASSERT_NE(dialog, nullptr);
      for (TView* view : dialog->subviews()) {
        if (auto* line = dynamic_cast<TInputLine*>(view)) {
          shown += (shown.empty() ? "" : "|") + std::string(view == dialog->current ? "*" : "") +
                   line->text();
        }
      }
    });
    screen.pushKey(kbEsc);
    Date date;
    EXPECT_EQ(enterDate(date), cmCancel);
    EXPECT_NE(message.find("Invalid Date ..."), std::string::npos) << message;
    EXPECT_EQ(shown, row.shown);
  }
  screen.pushText("2");
  screen.pushKey(kbTab);
  screen.pushText("30");
  screen.pushKey(kbTab);
  screen.pushText("24");
  screen.pushKey(kbEnter);
  screen.pushKey(kbEnter);
  // The day line already holds 30, its full two characters, so ending with 29 shows that typing
  // replaced the old text without any erasing.
  screen.pushText("29");
  screen.pushKey(kbEnter);
  Date date;
  EXPECT_EQ(enterDate(date), cmOK);
  EXPECT_EQ(date.month, 2);
  EXPECT_EQ(date.day, 29);
  EXPECT_EQ(date.year, 24);
}

}  // namespace
