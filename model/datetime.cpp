/*
 * Stores, checks, counts, writes and reads dates with a two-digit year and times on a twelve-hour
 * clock. The validity checks look for the first wrong part and call a value real when there is
 * none. The day arithmetic builds on the month lengths and indexes a table by month, so it needs a
 * date that passes those checks. Text is composed in a string and then written unformatted; the
 * readers parse the same layouts and set the kind or the half only after the numbers.
 */
#include "model/datetime.h"

#include <cstdio>
#include <sstream>

#include "model/text.h"

namespace {

std::int16_t lastTwoDigits(std::int16_t number) { return static_cast<std::int16_t>(number % 100); }

// Takes the next character after white space; false at the end of the input.
bool takeCharacter(std::istream& in, char& c) { return static_cast<bool>(in >> c); }

}  // namespace

void setCalendar(Date& date, std::int16_t month, std::int16_t day, std::int16_t year) {
  date.month = lastTwoDigits(month);
  date.day = lastTwoDigits(day);
  date.year = lastTwoDigits(year);
  date.kind = DateKind::calendar;
}

std::optional<std::int16_t> twoDigitYear(int written) {
  if (written >= 0 && written <= 99) return static_cast<std::int16_t>(written);
  if (written >= 2000 && written <= 2099) return static_cast<std::int16_t>(written - 2000);
  return std::nullopt;
}

bool namesAnotherCentury(std::string_view dateText) {
  const std::size_t slash = dateText.rfind('/');
  if (slash == std::string_view::npos) return false;
  std::string_view year = dateText.substr(slash + 1);
  while (!year.empty() && (year.front() == ' ' || year.front() == '\t')) year.remove_prefix(1);
  while (!year.empty() && (year.back() == ' ' || year.back() == '\t')) year.remove_suffix(1);
  // The limit of four characters keeps `written` at 9999 or less, so the sum cannot overflow; a
  // longer run such as "123456" is not taken for a year and gives false.
  if (year.empty() || year.size() > 4) return false;
  int written = 0;
  for (const char c : year) {
    if (c < '0' || c > '9') return false;
    written = written * 10 + (c - '0');
  }
  return !twoDigitYear(written);
}

void setTime(Time& time, std::int16_t hour, std::int16_t minute, DayHalf half) {
  time.hour = lastTwoDigits(hour);
  time.minute = lastTwoDigits(minute);
  time.half = half;
}

int daysInMonth(std::int16_t month, std::int16_t year) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

bool isRealDate(const Date& date) { return unrealDatePart(date) == DatePart::none; }

DatePart unrealDatePart(const Date& date) {
  // A length of 0 days stands for a month outside 1-12. This comes first because the day test
  // below needs a month that has a length; a week date or an unset one stops here too, whatever
  // its numbers.
  if (date.kind != DateKind::calendar || daysInMonth(date.month, date.year) == 0) {
    return DatePart::month;
  }
  if (date.year < 0 || date.year > 99) {
    return DatePart::year;
  }
  return date.day >= 1 && date.day <= daysInMonth(date.month, date.year) ? DatePart::none
                                                                         : DatePart::day;
}

bool isRealTime(const Time& time) { return unrealTimePart(time) == TimePart::none; }

TimePart unrealTimePart(const Time& time) {
  if (time.hour < 1 || time.hour > 12) {
    return TimePart::hour;
  }
  if (time.minute < 0 || time.minute > 59) {
    return TimePart::minute;
  }
  return time.half == DayHalf::none ? TimePart::half : TimePart::none;
}

// Sakamoto's rule for the Gregorian calendar, on the year 2000 + the two digits.
int weekday(const Date& date) {
  constexpr int kMonthShift[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int year = 2000 + date.year;
  // January and February count as the end of the year before, so that a leap day shifts only the
  // dates from March on. For 1/01/00 the sum is 1999 + 499 - 19 + 4 + 0 + 1 = 2484, and 2484 % 7
  // is 6, a Saturday.
  if (date.month < 3) {
    --year;
  }
  return (year + year / 4 - year / 100 + year / 400 + kMonthShift[date.month - 1] + date.day) % 7;
}

// Every year of 00-99 divisible by 4 is a leap year, 00 among them.
long dayNumber(const Date& date) {
  // The second term counts the leap years before this one: 0 for year 00, 1 for 01 to 04, 2 for
  // 05. The leap day of the year itself comes in through daysInMonth. 12/31/99 gives 36135 + 25 +
  // 334 + 31 - 1 = 36524.
  long days = date.year * 365L + (date.year + 3L) / 4L;
  for (std::int16_t month = 1; month < date.month; ++month) days += daysInMonth(month, date.year);
  return days + date.day - 1;
}

// The subtracted part is the number of days since Monday, 0 on a Monday and 6 on a Sunday.
// 1/01/00, a Saturday, gives 0 - 5 = -5, so the result can be negative.
long weekMonday(const Date& date) { return dayNumber(date) - (weekday(date) + 6) % 7; }

Date nextDay(const Date& date) {
  Date next = date;
  if (next.day < daysInMonth(next.month, next.year)) {
    ++next.day;
  } else if (next.month < 12) {
    next.day = 1;
    ++next.month;
  } else {
    next.day = 1;
    next.month = 1;
    next.year = static_cast<std::int16_t>((next.year + 1) % 100);
  }
  return next;
}

void appendDate(std::string& text, const Date& date) {
  // Three 16-bit numbers of up to six characters and two slashes take at most 20, so the text is
  // never cut and `length` matches what `form` holds.
  char form[32];
  int length = 0;
  switch (date.kind) {
    case DateKind::calendar:
      length = std::snprintf(form, sizeof form, "%2d/%02d/%02d", date.month, date.day, date.year);
      break;
    case DateKind::week:
      length = std::snprintf(form, sizeof form, "Week %02d ", date.week);
      break;
    case DateKind::none:
      length = std::snprintf(form, sizeof form, " (null) ");
      break;
  }
  text.append(form, static_cast<std::size_t>(length));
}

void appendTime(std::string& text, const Time& time) {
  // The usual time, on every line of a schedule, without the cost of a format.
  if (time.half != DayHalf::none && time.hour >= 0 && time.hour < 100 && time.minute >= 0 &&
      time.minute < 100) {
    const char usual[7] = {time.hour < 10 ? ' ' : static_cast<char>('0' + time.hour / 10),
                           static_cast<char>('0' + time.hour % 10),
                           ':',
                           static_cast<char>('0' + time.minute / 10),
                           static_cast<char>('0' + time.minute % 10),
                           time.half == DayHalf::am ? 'a' : 'p',
                           'm'};
    text.append(usual, sizeof usual);
    return;
  }
  char form[32];
  int length = 0;
  if (time.half == DayHalf::none) {
    length = std::snprintf(form, sizeof form, "(null) ");
  } else {
    length = std::snprintf(form, sizeof form, "%2d:%02d%s", time.hour, time.minute,
                           time.half == DayHalf::am ? "am" : "pm");
  }
  text.append(form, static_cast<std::size_t>(length));
}

void writeDate(std::ostream& out, const Date& date) {
  std::string text;
  appendDate(text, date);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void writeTime(std::ostream& out, const Time& time) {
  std::string text;
  appendTime(text, time);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string dateText(const Date& date) {
  std::ostringstream out;
  writeDate(out, date);
  std::string text = out.str();
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void readDate(std::istream& in, Date& date) {
  char first = '\0';
  if (!takeCharacter(in, first)) {
    return;
  }
  if (first == 'W') {
    // Drops "eek " and stops just after the blank, where the week number begins.
    in.ignore(5, ' ');
    if (readNumber(in, date.week)) {
      date.kind = DateKind::week;
    }
    return;
  }
  in.unget();
  readNumber(in, date.month);
  in.ignore(2, '/');
  readNumber(in, date.day);
  in.ignore(2, '/');
  // Testing the last read is enough, since a failed stream yields nothing to later reads. On
  // "3/05/" the month and day have already been read when the year fails, but the kind stays as it
  // was.
  if (readNumber(in, date.year)) {
    date.kind = DateKind::calendar;
  }
}

void readTime(std::istream& in, Time& time) {
  readNumber(in, time.hour);
  in.ignore(2, ':');
  readNumber(in, time.minute);
  char half = '\0';
  if (!takeCharacter(in, half)) {
    return;
  }
  // Any character but `a` counts as pm. The `m` after it is then dropped, so that the next read
  // starts behind the time.
  time.half = half == 'a' ? DayHalf::am : DayHalf::pm;
  in.ignore(2, 'm');
}
