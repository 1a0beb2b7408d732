#include "exchange/cellformats.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number of 1 to `digits` decimal digits, no sign.
bool readDigits(std::string_view text, std::size_t digits, int& number) {
  if (text.empty() || text.size() > digits) return false;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  number = value;
  return true;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void appendTwoDigits(std::string& out, int number) {
  out.push_back(static_cast<char>('0' + number / 10 % 10));
  out.push_back(static_cast<char>('0' + number % 10));
}

}  // namespace

namespace {

void appendNumber(std::string& out, int number) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

}  // namespace

std::string dateCellText(const Date& date) {
  std::string text;
  switch (date.kind) {
    case DateKind::calendar:
      appendNumber(text, date.month);
      text.push_back('/');
      appendNumber(text, date.day);
      text.push_back('/');
      if (date.year >= 0 && date.year < 100) {
        appendTwoDigits(text, date.year);
      } else {
        appendNumber(text, date.year);
      }
      break;
    case DateKind::week:
      text = "Week ";
      appendNumber(text, date.week);
      break;
    case DateKind::none:
      break;
  }
  return text;
}

std::string timeCellText(const Time& time) {
  if (time.half == DayHalf::none) return "";
  std::string text;
  appendNumber(text, time.hour);
  text.push_back(':');
  if (time.minute >= 0 && time.minute < 100) {
    appendTwoDigits(text, time.minute);
  } else {
    appendNumber(text, time.minute);
  }
  text.append(time.half == DayHalf::am ? "am" : "pm");
  return text;
}

bool readDateCell(std::string_view text, Date& date) {
  text = trimmed(text);
  if (text.size() > 5 && (text[0] == 'W' || text[0] == 'w') &&
      equalsIgnoringCase(text.substr(0, 5), "week ")) {
    int week = 0;
    if (!readDigits(trimmed(text.substr(5)), 2, week) || week < 1) return false;
    date = Date{};
    date.kind = DateKind::week;
    date.week = static_cast<std::int16_t>(week);
    return true;
  }
  std::array<int, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t slash = i + 1 < parts.size() ? text.find('/') : text.size();
    if (slash == std::string_view::npos) return false;
    const std::string_view part = text.substr(0, slash);
    if (!readDigits(part, i == 2 ? 4 : 2, parts[i]) || (i == 2 && part.size() == 3)) return false;
    text = slash < text.size() ? text.substr(slash + 1) : std::string_view();
  }
  Date read;
  setCalendar(read, static_cast<std::int16_t>(parts[0]), static_cast<std::int16_t>(parts[1]),
              static_cast<std::int16_t>(parts[2]));
  if (!isRealDate(read)) return false;
  date = read;
  return true;
}

bool readTimeCell(std::string_view text, Time& time) {
  text = trimmed(text);
  if (text.size() < 2) return false;
  const std::string_view halfText = text.substr(text.size() - 2);
  DayHalf half = DayHalf::none;
  if (equalsIgnoringCase(halfText, "am")) half = DayHalf::am;
  if (equalsIgnoringCase(halfText, "pm")) half = DayHalf::pm;
  if (half == DayHalf::none) return false;
  text = trimmed(text.substr(0, text.size() - 2));
  const std::size_t colon = text.find(':');
  int hour = 0;
  int minute = 0;
  if (colon == std::string_view::npos || !readDigits(text.substr(0, colon), 2, hour) ||
      text.size() - colon - 1 != 2 || !readDigits(text.substr(colon + 1), 2, minute)) {
    return false;
  }
  Time read;
  setTime(read, static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute), half);
  if (!isRealTime(read)) return false;
  time = read;
  return true;
}
