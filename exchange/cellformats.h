#pragma once

#include <string>
#include <string_view>

#include "model/datetime.h"

// The text forms of dates and times in exported rows and in imported spreadsheets.
//
// A calendar date is M/D/YY ("3/5/92", "12/31/05"), a week date "Week N" ("Week 3"), a date of
// neither kind the empty text. A time on the twelve-hour clock is H:MMam or H:MMpm ("7:30pm"),
// a time without a half the empty text.
std::string dateCellText(const Date& date);
std::string timeCellText(const Time& time);
// The same texts appended to `text`.
void appendDateCell(std::string& text, const Date& date);
void appendTimeCell(std::string& text, const Time& time);

// A date as the web site heads its games: "Sat 4/11/26" (the weekday, then the cell text) for a
// real date, "Week 3" for a week date, "No date" for a date of neither kind.
std::string dayText(const Date& date);

// A cell's text without the blanks and tabs around it, as the import reads every cell but texts.
inline std::string_view trimmedCell(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Reads those forms back, and what people type in a spreadsheet: a year of four digits from 2000
// to 2099 (2092 keeps 92; another century is refused, see twoDigitYear), blanks around the text
// and before the half, AM and PM in any case. Only real dates (isRealDate), week numbers 1-99 and
// real times (isRealTime) are taken; false leaves the value as it was.
bool readDateCell(std::string_view text, Date& date);
bool readTimeCell(std::string_view text, Time& time);
