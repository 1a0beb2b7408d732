#ifndef TABULON_MODEL_DATETIME_H
#define TABULON_MODEL_DATETIME_H

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

enum class DateKind : std::int16_t { none, calendar, week };

// A game's date: a calendar date with a two-digit year, or a week number.
struct Date {
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t year = 0;
  std::int16_t week = 0;
  DateKind kind = DateKind::none;
};

// Declared in the order of the day: `none` comes before `am`, `am` before `pm`.
enum class DayHalf : std::int16_t { none, am, pm };

// A game's time on the twelve-hour clock.
struct Time {
  std::int16_t hour = 0;
  std::int16_t minute = 0;
  DayHalf half = DayHalf::none;
};

// Store each number as its truncating remainder by 100 (1992 keeps 92).
void setCalendar(Date& date, std::int16_t month, std::int16_t day, std::int16_t year);
void setTime(Time& time, std::int16_t hour, std::int16_t minute, DayHalf half);

// Calendar facts. A two-digit year stands for 2000 to 2099, so a year divisible by 4 is a leap
// year. `isRealDate`: a calendar date with a year 0-99, a month 1-12 and a day that month has (29
// February only in a leap year). `isRealTime`: hour 1-12, minute 0-59 and a half, am or pm.
// `daysInMonth` gives 28 to 31, 0 for a month outside 1-12; `weekday` gives 0 (Sunday) to 6
// (Saturday) for a real date; `nextDay` the calendar date after a real date (12/31/99 gives
// 1/01/00).
bool isRealDate(const Date& date);
// The year a league keeps of a year written in a text: 0-99 as it is, 2000-2099 as its last two
// digits; nothing for any other year, whose last two digits would name a date of another century
// (2/29/2100 is no 2/29/00).
std::optional<std::int16_t> twoDigitYear(int written);
// Whether the last part of a date text M/D/Y, after its last "/" and without the blanks around
// it, is a year of digits that twoDigitYear refuses ("3/1/2125", "1/1/1850").
bool namesAnotherCentury(std::string_view dateText);
bool isRealTime(const Time& time);
int daysInMonth(std::int16_t month, std::int16_t year);
int weekday(const Date& date);
Date nextDay(const Date& date);
// Days from 1/01/00 to a real date; `weekMonday` the day number of the Monday of its week, equal
// for the days of one Monday-to-Sunday week.
long dayNumber(const Date& date);
long weekMonday(const Date& date);

// The part of a date to mend so that it becomes real, in the order a reader checks them: the
// month (a date that is not a calendar date, or a month outside 1-12), then the year (outside
// 0-99), then the day (not one the month has); `none` for a real date.
enum class DatePart : std::int16_t { none, month, day, year };
DatePart unrealDatePart(const Date& date);
// Likewise for a time: the hour (outside 1-12), then the minute (outside 0-59), then the half (not
// am or pm); `none` for a real time.
enum class TimePart : std::int16_t { none, hour, minute, half };
TimePart unrealTimePart(const Time& time);

// Date comparisons look only at the kind of the left-hand date: a week date
// compares by `week`, any other by `year`, `month`, `day`. These and the time
// comparisons are inline: ordering the game list makes several of them for
// every game a league file adds. The equalities test every field with `&`,
// which costs no branch to guess.
inline bool operator==(const Date& a, const Date& b) {
  if (a.kind == DateKind::week) {
    return a.week == b.week;
  }
  return (a.year == b.year) & (a.month == b.month) & (a.day == b.day);
}

inline bool operator!=(const Date& a, const Date& b) { return !(a == b); }

inline bool operator<(const Date& a, const Date& b) {
  if (a.kind == DateKind::week) {
    return a.week < b.week;
  }
  if (a.year != b.year) {
    return a.year < b.year;
  }
  if (a.month != b.month) {
    return a.month < b.month;
  }
  return a.day < b.day;
}

inline bool operator>(const Date& a, const Date& b) {
  if (a.kind == DateKind::week) {
    return a.week > b.week;
  }
  if (a.year != b.year) {
    return a.year > b.year;
  }
  if (a.month != b.month) {
    return a.month > b.month;
  }
  return a.day > b.day;
}

// Equal when half, hour and minute are equal. `a < b` when a's half is the
// earlier one; within a half by minute when the hours are equal, otherwise by
// the hour modulo 12 (so 12:xx comes before 1:xx, and hours 0 and 12 are
// neither before nor after each other).
inline bool operator==(const Time& a, const Time& b) {
  return (a.half == b.half) & (a.hour == b.hour) & (a.minute == b.minute);
}

inline bool operator<(const Time& a, const Time& b) {
  if (a.half != b.half) {
    return a.half < b.half;
  }
  if (a.hour == b.hour) {
    return a.minute < b.minute;
  }
  return a.hour % 12 < b.hour % 12;
}

// The fixed text forms: 8 characters for a date (" 3/05/92", "Week 03 ",
// " (null) "), 7 for a time (" 7:05pm", "(null) ") while the numbers lie in 0
// to 99. Written unformatted: the stream's fill and width neither change the
// text nor are changed by it.
void writeDate(std::ostream& out, const Date& date);
// The same texts appended to a line being composed.
void appendDate(std::string& text, const Date& date);
void appendTime(std::string& text, const Time& time);
// The text form of the date without the blanks that pad it ("9/05/26", "Week 03"), for messages.
std::string dateText(const Date& date);
void writeTime(std::ostream& out, const Time& time);

// Read the text forms back. When the input holds no number where one is
// expected the stream fails, that field keeps its value and the kind (or the
// half) is left as it was.
void readDate(std::istream& in, Date& date);
void readTime(std::istream& in, Time& time);

#endif  // TABULON_MODEL_DATETIME_H
