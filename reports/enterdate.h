#pragma once

#include "model/datetime.h"
#include "terminal/types.h"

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

// Runs the "Enter Date" dialog modally on the running program's desktop, starting from a fresh
// record with the month line focused. Whatever ended it, `date` becomes the date its fields name.
// Returns the command that ended it: cmOK (OK or Enter) or cmCancel (Cancel, Esc, the close icon,
// or no running program).
ushort enterDate(Date& date);
