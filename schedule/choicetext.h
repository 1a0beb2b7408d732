#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/datetime.h"

// The texts in which a user gives the choices of a schedule, in the dialog's lines and on the
// command line. Each reader returns false, and leaves its result as it was, when the text is not
// of its form.

// M/D/Y with a year of two digits or 2000 to 2099, blanks around the numbers allowed; only a real
// date (see isRealDate).
bool readCalendarDate(std::string_view text, Date& date);

// H:MM or H followed by am or pm in either case ("6:00pm", "7:30 PM", "9am"); only a real time.
bool readClockTime(std::string_view text, Time& time);

// A three-letter English day name in any case ("sat", "Sun"): 0 for Sunday to 6 for Saturday.
bool readDayName(std::string_view text, int& day);

// The items of a list separated by commas, each without the blanks around it; empty items are
// left out. With `blanksSeparate` blanks separate items too (lists of dates and of times).
std::vector<std::string> splitList(std::string_view text, bool blanksSeparate);
