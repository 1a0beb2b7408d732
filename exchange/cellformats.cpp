/*
 * Turns dates and times into cell text and reads such text back. Writing appends to the caller's
 * string, and the functions that return a string are built on the appending ones. Reading trims
 * the cell, then moves one position through it with takeDigits and takeByte, and accepts the cell
 * only if that position reaches the end. The value is built in full and checked before it is
 * assigned to the caller's variable.
 */
#include "exchange/cellformats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace {

// Reads the decimal digits at `at` (at most five, more are left for the caller to refuse) into
// `number` and moves past them; returns how many there were.
std::size_t takeDigits(std::string_view text, std::size_t& at, int& number) {
  // Five is one more than the longest number a caller accepts, so "20265" shows up as five digits
  // and is refused, while the value stays far from overflowing an int.
  const std::size_t end = std::min(text.size(), at + 5);
  const std::size_t start = at;
  int value = 0;
  for (; at < end; ++at) {
    // As unsigned, a character below '0' becomes a huge number, so one comparison rejects both
    // sides of the digits.
    const auto digit = static_cast<unsigned>(text[at] - '0');
    if (digit > 9) break;
    value = value * 10 + static_cast<int>(digit);
  }
  number = value;
  return at - start;
}

// Moves past `c` when it stands at `at`.
bool takeByte(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Changes only A to Z and doesn't depend on the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Needs 0 to 99: 5 gives "05", but a hundreds digit would be dropped, so callers test the range
// first.
void appendTwoDigits(std::string& out, int number) {
  out.push_back(static_cast<char>('0' + number / 10 % 10));
  out.push_back(static_cast<char>('0' + number % 10));
}

}  // namespace

namespace {

void appendNumber(std::string& out, int number) {
  if (number >= 0 && number < 10) {
    out.push_back(static_cast<char>('0' + number));
    return;
  }
  if (number >= 10 && number < 100) {
    appendTwoDigits(out, number);
    return;
  }
  // The longest int, -2147483648, takes 11 characters, so to_chars has room for any value.
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

}  // namespace

std::string dateCellText(const Date& date) {
  std::string text;
  appendDateCell(text, date);
  return text;
}

std::string timeCellText(const Time& time) {
  std::string text;
  appendTimeCell(text, time);
  return text;
}

void appendDateCell(std::string& text, const Date& date) {
  switch (date.kind) {
    case DateKind::calendar:
      appendNumber(text, date.month);
      text.push_back('/');
      appendNumber(text, date.day);
      text.push_back('/');
      // Pads 5 to "05"; a year outside 0 to 99 is written whole, so that no digit is lost.
      if (date.year >= 0 && date.year < 100) {
        appendTwoDigits(text, date.year);
      } else {
        appendNumber(text, date.year);
      }
      break;
    case DateKind::week:
      text.append("Week ");
      appendNumber(text, date.week);
      break;
    case DateKind::none:
      break;
  }
}

void appendTimeCell(std::string& text, const Time& time) {
  if (time.half == DayHalf::none) return;
  appendNumber(text, time.hour);
  text.push_back(':');
  if (time.minute >= 0 && time.minute < 100) {
    appendTwoDigits(text, time.minute);
  } else {
    appendNumber(text, time.minute);
  }
  text.append(time.half == DayHalf::am ? "am" : "pm");
}

bool readDateCell(std::string_view text, Date& date) {
  text = trimmedCell(text);
  // The cell is already trimmed, so more than five characters means something other than blanks
  // follows "week ".
  if (text.size() > 5 && (text[0] == 'W' || text[0] == 'w') &&
      equalsIgnoringCase(text.substr(0, 5), "week ")) {
    const std::string_view number = trimmedCell(text.substr(5));
    std::size_t at = 0;
    int week = 0;
    // takeDigits has to run first, since it moves `at`. "100" fails on its three digits, "3a" on
    // the letter left over, and both "0" and a cell without digits on week < 1.
    if (takeDigits(number, at, week) > 2 || at != number.size() || week < 1) return false;
    date = Date{};
    date.kind = DateKind::week;
    date.week = static_cast<std::int16_t>(week);
    return true;
  }
  // M/D/Y: one or two digits, a slash, one or two digits, a slash, and a year of one, two or
  // four digits, read in one pass.
  std::size_t at = 0;
  int month = 0;
  int day = 0;
  int year = 0;
  const std::size_t monthDigits = takeDigits(text, at, month);
  if (monthDigits == 0 || monthDigits > 2 || !takeByte(text, at, '/')) return false;
  const std::size_t dayDigits = takeDigits(text, at, day);
  if (dayDigits == 0 || dayDigits > 2 || !takeByte(text, at, '/')) return false;
  const std::size_t yearDigits = takeDigits(text, at, year);
  if (at != text.size() || yearDigits == 0 || yearDigits == 3 || yearDigits > 4) return false;
  // Brings the year to its two-digit form, 2092 to 92, or refuses it, as with 1992.
  const std::optional<std::int16_t> kept = twoDigitYear(year);
  if (!kept) return false;
  Date read;
  setCalendar(read, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), *kept);
  if (!isRealDate(read)) return false;
  date = read;
  return true;
}

bool readTimeCell(std::string_view text, Time& time) {
  text = trimmedCell(text);
  // Guards the size() - 2 below, which would wrap around on a shorter text.
  if (text.size() < 2) return false;
  const char halfLetter = lower(text[text.size() - 2]);
  if (lower(text.back()) != 'm' || (halfLetter != 'a' && halfLetter != 'p')) return false;
  const DayHalf half = halfLetter == 'a' ? DayHalf::am : DayHalf::pm;
  // Trims again for a blank before the half, as in "7:30 pm". A bare "am" leaves nothing and fails
  // for want of an hour.
  text = trimmedCell(text.substr(0, text.size() - 2));
  // H:MM: one or two digits, a colon and two digits.
  std::size_t at = 0;
  int hour = 0;
  int minute = 0;
  const std::size_t hourDigits = takeDigits(text, at, hour);
  // The tests run from left to right and each moves `at` for the next, so their order must stay.
  // The minutes need exactly two digits: "7:5pm" and "7:300pm" are refused.
  if (hourDigits == 0 || hourDigits > 2 || !takeByte(text, at, ':') ||
      takeDigits(text, at, minute) != 2 || at != text.size()) {
    return false;
  }
  Time read;
  setTime(read, static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute), half);
  if (!isRealTime(read)) return false;
  time = read;
  return true;
}

std::string dayText(const Date& date) {
  if (date.kind == DateKind::week) return dateCellText(date);
  if (!isRealDate(date)) return "No date";
  static constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                            "Thu", "Fri", "Sat"};
  // The table starts at Sunday, so weekday must give 0 for it; 4/11/26 is a Saturday, index 6. The
  // return above keeps dates that aren't real from reaching this lookup.
  std::string text(kDays[static_cast<std::size_t>(weekday(date))]);
  text += ' ';
  appendDateCell(text, date);
  return text;
}
