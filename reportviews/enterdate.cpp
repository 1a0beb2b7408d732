/*
 * Asks for a date in a small modal dialog with month, day and year fields. enterDate runs the
 * dialog on a record of raw text and converts that record with dateFromRecord, the same conversion
 * the dialog's OK check uses, so the date that was checked is the date returned.
 */
#include "reportviews/enterdate.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/program.h"
#include "tui/statictext.h"

namespace {

constexpr int kFieldLength = 2;

static_assert(sizeof(EnterDateRecord) == 9, "the dialog's record is three 3-byte fields");

// The copy gives atoi the NUL it needs when the field is full. Text that does not start with a
// number, or an empty field, gives 0.
std::int16_t fieldValue(const char (&field)[3]) {
  // Read up to the NUL or the end of the field, whichever comes first; at most three characters
  // always fit in 16 bits.
  const std::string text(field, strnlen(field, sizeof field));
  return static_cast<std::int16_t>(std::atoi(text.c_str()));
}

// Runs the dialog on the record: filled into the fields before, copied back after.
ushort runDialog(EnterDateRecord& record) {
  auto* dialog = new TCheckedDialog(TRect(0, 0, 33, 9), "Enter Date");
  dialog->options |= ofCentered;
  auto* month = new TInputLine(TRect(8, 3, 13, 4), kFieldLength);
  dialog->insert(month);
  dialog->insert(new TLabel(TRect(8, 2, 11, 3), "Mo", month));
  dialog->insert(new TStaticText(TRect(13, 3, 14, 4), "/"));
  auto* day = new TInputLine(TRect(14, 3, 19, 4), kFieldLength);
  dialog->insert(day);
  dialog->insert(new TLabel(TRect(14, 2, 17, 3), "Da", day));
  dialog->insert(new TStaticText(TRect(19, 3, 20, 4), "/"));
  auto* year = new TInputLine(TRect(20, 3, 25, 4), kFieldLength);
  dialog->insert(year);
  dialog->insert(new TLabel(TRect(20, 2, 23, 3), "Yr", year));
  dialog->insert(new TButton(TRect(5, 6, 15, 8), "OK", cmOK, bfDefault));
  dialog->insert(new TButton(TRect(18, 6, 28, 8), "Cancel", cmCancel, bfNormal));
  // The record is copied as plain bytes, field after field in the order of insertion, so the three
  // input lines must be inserted in the order of the record's members.
  dialog->setData(&record);
  dialog->setCheck(cmOK, &record, [&record] {
    return refuseUnrealDate(record, dateFromRecord(record), record.month, record.day, record.year);
  });
  // Puts the cursor in the month field, although other views were inserted after it.
  month->select();
  const ushort result = TProgram::deskTop->execView(dialog);
  // Done whatever command closed the dialog, so the record holds the typed text after Cancel too.
  dialog->getData(&record);
  delete dialog;
  return result;
}

}  // namespace

Date dateFromRecord(const EnterDateRecord& record) {
  Date date;
  setCalendar(date, fieldValue(record.month), fieldValue(record.day), fieldValue(record.year));
  return date;
}

// The date is overwritten on every path, so the caller must look at the returned command before
// using it. Without a desktop no dialog is shown and the result is cmCancel.
ushort enterDate(Date& date) {
  EnterDateRecord record;
  const ushort result = TProgram::deskTop != nullptr ? runDialog(record) : cmCancel;
  date = dateFromRecord(record);
  return result;
}
