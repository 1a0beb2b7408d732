#pragma once

#include "model/datetime.h"
#include "terminal/types.h"
#include "tui/checkeddialog.h"

// The transfer record of the Enter Date dialog: three NUL-terminated fields of at most 2
// characters, in the order of the dialog's input lines. A fresh record holds three empty strings.
struct EnterDateRecord {
  char month[3] = {};
  char day[3] = {};
  char year[3] = {};
};

// The calendar date the record's fields name, each read as atoi reads text (leading white space,
// an optional sign, the digits up to the first other character; no digits give 0), kept by
// setCalendar. Nothing is validated: month 13 stays 13.
Date dateFromRecord(const EnterDateRecord& record);

// The refusal of a typed date that is not a real calendar date: "Invalid Date ...", naming the
// month, day or year field of `record` to mend (see unrealDatePart); none for a real date.
template <class Record>
TRefusal refuseUnrealDate(const Record& record, const Date& date, const char (&month)[3],
                          const char (&day)[3], const char (&year)[3]) {
  switch (unrealDatePart(date)) {
    case DatePart::none:
      return TRefusal{};
    case DatePart::month:
      return refuse("Invalid Date ...", record, month);
    case DatePart::day:
      return refuse("Invalid Date ...", record, day);
    case DatePart::year:
      return refuse("Invalid Date ...", record, year);
  }
  return TRefusal{};
}

// Runs the "Enter Date" dialog modally on the running program's desktop, starting from a fresh
// record with the month line focused. OK takes only a real calendar date: another is refused
// with "Invalid Date ..." over the dialog, which stays open as typed with the focus on the field
// to mend. Whatever ended it, `date` becomes the date its fields name. Returns the command that
// ended it: cmOK (OK or Enter, with a real date) or cmCancel (Cancel, Esc, the close icon, or no
// running program).
ushort enterDate(Date& date);
