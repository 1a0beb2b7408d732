/*
 * Turns typed dates, times, day names and lists into values. The date and time readers cut the
 * text into number fields, pass each through readDigits, check rough limits, and build a local
 * value that is assigned to the caller's only once it proves real, so a failure at any step leaves
 * the result untouched. The functions share no state and may be called in any order.
 */
#include "schedule/choicetext.h"

#include <array>
#include <cctype>
#include <charconv>

namespace {

// Strips spaces only, not tabs. The result is a view into the caller's text and lives no longer
// than that text.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Digits only (after trimming), at most four of them.
bool readDigits(std::string_view text, int& number) {
  text = trimmed(text);
  if (text.empty() || text.size() > 4) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // With one to four digits the number is at most 9999, so the conversion cannot fail or overflow,
  // and the callers' casts to 16 bits lose nothing.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return true;
}

// The cast comes first because tolower is undefined for a negative char, which a code page byte
// may be.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

bool readCalendarDate(std::string_view text, Date& date) {
  std::array<int, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The first two numbers must end at a slash and the third takes all the rest, so "1/3/26/5"
    // fails on "26/5", which is not digits only.
    const std::size_t slash = i + 1 < parts.size() ? text.find('/') : text.size();
    if (slash == std::string_view::npos || !readDigits(text.substr(0, slash), parts[i])) {
      return false;
    }
    text = slash < text.size() ? text.substr(slash + 1) : std::string_view();
  }
  const std::optional<std::int16_t> year = twoDigitYear(parts[2]);
  if (!year || parts[0] > 12 || parts[1] > 31) return false;
  Date read;
  setCalendar(read, static_cast<std::int16_t>(parts[0]), static_cast<std::int16_t>(parts[1]),
              *year);
  if (!isRealDate(read)) return false;
  date = read;
  return true;
}

bool readClockTime(std::string_view text, Time& time) {
  text = trimmed(text);
  if (text.size() < 2) return false;
  const std::string_view half = text.substr(text.size() - 2);
  DayHalf dayHalf = DayHalf::none;
  if (lower(half[1]) == 'm' && lower(half[0]) == 'a') dayHalf = DayHalf::am;
  if (lower(half[1]) == 'm' && lower(half[0]) == 'p') dayHalf = DayHalf::pm;
  if (dayHalf == DayHalf::none) return false;
  text.remove_suffix(2);
  const std::size_t colon = text.find(':');
  int hour = 0;
  int minute = 0;
  if (colon == std::string_view::npos) {
    if (!readDigits(text, hour)) return false;
  } else {
    // Exactly two minute digits are required: "6:05pm" is read and "6:5pm" is refused.
    const std::string_view minutes = trimmed(text.substr(colon + 1));
    if (!readDigits(text.substr(0, colon), hour) || minutes.size() != 2 ||
        !readDigits(minutes, minute)) {
      return false;
    }
  }
  if (hour > 12 || minute > 59) return false;
  Time read;
  setTime(read, static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute), dayHalf);
  if (!isRealTime(read)) return false;
  time = read;
  return true;
}

bool readDayName(std::string_view text, int& day) {
  constexpr std::array<std::string_view, 7> kNames = {"sun", "mon", "tue", "wed",
                                                      "thu", "fri", "sat"};
  text = trimmed(text);
  if (text.size() != 3) return false;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (lower(text[0]) == kNames[i][0] && lower(text[1]) == kNames[i][1] &&
        lower(text[2]) == kNames[i][2]) {
      day = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

std::vector<std::string> splitList(std::string_view text, bool blanksSeparate) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // The loop goes one step past the last character so that the end of the text closes the last
  // item too.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',' || (blanksSeparate && text[i] == ' ')) {
      const std::string_view item = trimmed(text.substr(start, i - start));
      if (!item.empty()) items.emplace_back(item);
      start = i + 1;
    }
  }
  return items;
}
