#include "exchange/calendar.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <unordered_map>

#include "exchange/calendarzone.h"
#include "terminal/codepage437.h"

namespace {

constexpr std::size_t kLineOctets = 75;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The league's name as it goes into a UID: lower-case ASCII letters and digits, every other run
// of bytes one "-"; "league" for a name without letters or digits.
std::string uidName(std::string_view leagueName) {
  std::string name;
  for (const char c : leagueName) {
    const bool digit = c >= '0' && c <= '9';
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    if (digit || lower || upper) {
      name.push_back(upper ? static_cast<char>(c - 'A' + 'a') : c);
    } else if (!name.empty() && name.back() != '-') {
      name.push_back('-');
    }
  }
  if (!name.empty() && name.back() == '-') name.pop_back();
  return name.empty() ? "league" : name;
}

void appendNumber(std::string& text, int number) {
  char digits[12];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  text.append(digits, end);
}

// The last `width` decimal digits of a number 0 or above, with leading zeros.
void appendDigits(std::string& text, int number, int width) {
  const std::size_t end = text.size() + static_cast<std::size_t>(width);
  text.resize(end);
  for (std::size_t at = end; at > end - static_cast<std::size_t>(width); --at) {
    text[at - 1] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
}

// "20260411" for 4/11/26.
void appendCalendarDate(std::string& text, const Date& date) {
  appendDigits(text, 2000 + date.year, 4);
  appendDigits(text, date.month, 2);
  appendDigits(text, date.day, 2);
}

// "T180000" for 6:00pm.
void appendCalendarTime(std::string& text, const Time& time) {
  text.push_back('T');
  appendDigits(text, time.hour % 12 + (time.half == DayHalf::pm ? 12 : 0), 2);
  appendDigits(text, time.minute, 2);
  text.append("00");
}

// "20260101T120000" and `end` for an instant, as UTC.
void appendDateTime(std::string& text, std::time_t at, const char* end) {
  std::tm utc{};
  gmtime_r(&at, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%dT%H%M%S", &utc);
  text.append(date).append(end);
}

std::string stampText(std::time_t stamp) {
  std::string text;
  appendDateTime(text, stamp, "Z");
  return text;
}

// "+0100", "-0330", or with seconds "+003520".
void appendOffset(std::string& text, long seconds) {
  text.push_back(seconds < 0 ? '-' : '+');
  const long size = seconds < 0 ? -seconds : seconds;
  appendDigits(text, static_cast<int>(size / 3600), 2);
  appendDigits(text, static_cast<int>(size / 60 % 60), 2);
  if (size % 60 != 0) appendDigits(text, static_cast<int>(size % 60), 2);
}

// The midnight UTC that starts a real date.
std::time_t dayStart(const Date& date) {
  std::tm day{};
  day.tm_year = 2000 + date.year - 1900;
  day.tm_mon = date.month - 1;
  day.tm_mday = date.day;
  return timegm(&day);
}

bool isCalendarDay(const Date& date) { return date.kind == DateKind::calendar && isRealDate(date); }

void appendEscaped(std::string& text, char c) {
  switch (c) {
    case '\\':
    case ';':
    case ',':
      text.push_back('\\');
      text.push_back(c);
      break;
    case '\n':
      text.append("\\n");
      break;
    default:
      text.push_back(c);
  }
}

// A text of the league's code page as UTF-8, escaped.
void appendLeagueText(std::string& text, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      appendEscaped(text, c);
    } else {
      appendUtf8(text, cp437ToUnicode(byte));
    }
  }
}

// Folds the content line that starts at `start` of `text` and ends the text, and ends it.
void endLine(std::string& text, std::size_t start) {
  if (text.size() - start > kLineOctets) {
    const std::string line = text.substr(start);
    text.resize(start);
    text.append(foldedCalendarLine(line));
    return;
  }
  text.append("\r\n");
}

void appendLine(std::string& text, std::string_view name, std::string_view value) {
  const std::size_t start = text.size();
  text.append(name).append(1, ':').append(value);
  endLine(text, start);
}

std::string teamName(const Team& team) {
  std::string name;
  if (team.name.empty()) {
    name = "Team " + std::to_string(team.number);
  } else {
    appendLeagueText(name, team.name);
  }
  return name;
}

// The VTIMEZONE of `zone` for the league's games with a real date and time: its changes of
// offset from the last before the first game to the last game; nothing when the database lacks
// the zone; empty when no game needs it.
std::optional<std::string> zoneDefinition(const std::string& zone, const OrderedList<Game>& games) {
  std::optional<Date> first;
  std::optional<Date> last;
  for (const Game& game : games) {
    if (!isCalendarDay(game.date) || !isRealTime(game.time)) continue;
    if (!first || game.date < *first) first = game.date;
    if (!last || game.date > *last) last = game.date;
  }
  constexpr std::time_t kDay = 24 * 60 * 60;
  // A day on each side takes in every offset a local time of those days can have.
  const std::optional<std::vector<ZoneChange>> changes =
      zoneChanges(zone, first ? dayStart(*first) - kDay : 0, last ? dayStart(*last) + 2 * kDay : 0);
  if (!changes) return std::nullopt;
  if (!first) return "";
  std::string text = "BEGIN:VTIMEZONE\r\n";
  appendLine(text, "TZID", zone);
  for (const ZoneChange& change : *changes) {
    const char* kind = change.daylight ? "DAYLIGHT" : "STANDARD";
    text.append("BEGIN:").append(kind).append("\r\nDTSTART:");
    // The local time the change happens at, by the clock before it.
    appendDateTime(text, change.at + change.offsetFrom, "\r\nTZOFFSETFROM:");
    appendOffset(text, change.offsetFrom);
    text.append("\r\nTZOFFSETTO:");
    appendOffset(text, change.offsetTo);
    text.append("\r\n");
    if (!change.name.empty()) appendLine(text, "TZNAME", escapedCalendarText(change.name));
    text.append("END:").append(kind).append("\r\n");
  }
  text.append("END:VTIMEZONE\r\n");
  return text;
}

}  // namespace

std::string escapedCalendarText(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) appendEscaped(escaped, c);
  return escaped;
}

std::string foldedCalendarLine(std::string_view line) {
  std::string folded;
  folded.reserve(line.size() + line.size() / (kLineOctets - 1) * 3 + 2);
  std::size_t room = kLineOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && isContinuationByte(line[cut])) --cut;
    // A "character" of more continuation bytes than a line holds is cut where the line is full.
    if (cut == 0) cut = room;
    folded.append(line.substr(0, cut)).append("\r\n ");
    line.remove_prefix(cut);
    room = kLineOctets - 1;
  }
  folded.append(line).append("\r\n");
  return folded;
}

std::time_t calendarStamp() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr) {
    const std::string_view text(epoch);
    long long seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error == std::errc() && end == text.data() + text.size() && seconds >= 0) {
      return static_cast<std::time_t>(seconds);
    }
  }
  return std::time(nullptr);
}

namespace {

// The counts of games of each home and visitor so far, for the UIDs.
class PairCounter {
 public:
  int next(std::int16_t home, std::int16_t visitor) {
    if (home >= 0 && home < kSmall && visitor >= 0 && visitor < kSmall) {
      return ++small_[static_cast<std::size_t>(home * kSmall + visitor)];
    }
    const auto pair = static_cast<std::uint32_t>(static_cast<std::uint16_t>(home)) << 16 |
                      static_cast<std::uint16_t>(visitor);
    return ++others_[pair];
  }

 private:
  // Team numbers of 0 to 127, which every league the dialogs make keeps to, counted in place.
  static constexpr int kSmall = 128;
  std::vector<int> small_ = std::vector<int>(kSmall * kSmall, 0);
  std::unordered_map<std::uint32_t, int> others_;
};

}  // namespace

// One calendar being written: its text so far, sent to `out` in pieces.
class CalendarWriter::Calendar {
 public:
  Calendar(const CalendarWriter& writer, std::ostream& out, std::optional<std::int16_t> team);
  void add(const Game& game);
  // Ends the calendar; the games left out.
  std::size_t finish();

 private:
  void appendName(std::int16_t number);

  const CalendarWriter& writer_;
  std::ostream& out_;
  std::string text_;
  PairCounter pairs_;
  std::size_t leftOut_ = 0;
};

CalendarWriter::Calendar::Calendar(const CalendarWriter& writer, std::ostream& out,
                                   std::optional<std::int16_t> team)
    : writer_(writer), out_(out) {
  text_ =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tabulon//Tabulon//EN\r\n"
      "CALSCALE:GREGORIAN\r\n";
  const std::size_t line = text_.size();
  text_.append("X-WR-CALNAME:");
  const std::string& leagueName = writer.league_.leagueName;
  if (leagueName.empty()) {
    text_.append("Tabulon");
  } else {
    appendLeagueText(text_, leagueName);
  }
  if (team) {
    text_.append(": ");
    appendName(*team);
  }
  endLine(text_, line);
  if (!writer.zone_.empty()) {
    appendLine(text_, "X-WR-TIMEZONE", writer.league_.rules->schedule.timezone);
    text_.append(writer.zone_);
  }
}

void CalendarWriter::Calendar::appendName(std::int16_t number) {
  const auto& names = writer_.names_;
  const auto found =
      std::lower_bound(names.begin(), names.end(), number,
                       [](const auto& entry, std::int16_t wanted) { return entry.first < wanted; });
  if (found != names.end() && found->first == number) {
    text_.append(found->second);
  } else {
    text_.append("Team ");
    appendNumber(text_, number);
  }
}

void CalendarWriter::Calendar::add(const Game& game) {
  // Every game counts towards its pair's places, those left out too.
  const int ordinal = pairs_.next(game.home, game.visitor);
  if (!isCalendarDay(game.date)) {
    ++leftOut_;
    return;
  }
  text_.append("BEGIN:VEVENT\r\n");
  std::size_t line = text_.size();
  text_.append("UID:game-");
  appendNumber(text_, game.home);
  text_.push_back('-');
  appendNumber(text_, game.visitor);
  text_.push_back('-');
  appendNumber(text_, ordinal);
  text_.append(1, '.').append(writer_.uidName_).append("@tabulon");
  endLine(text_, line);
  text_.append("DTSTAMP:").append(writer_.stamp_).append("\r\n");
  if (isRealTime(game.time)) {
    text_.append(writer_.start_);
    appendCalendarDate(text_, game.date);
    appendCalendarTime(text_, game.time);
    text_.append("\r\n").append(writer_.duration_);
  } else {
    text_.append("DTSTART;VALUE=DATE:");
    appendCalendarDate(text_, game.date);
    text_.append("\r\n");
  }
  line = text_.size();
  text_.append("SUMMARY:");
  appendName(game.home);
  text_.append(" v ");
  appendName(game.visitor);
  endLine(text_, line);
  if (!game.location.empty()) {
    line = text_.size();
    appendLeagueText(text_.append("LOCATION:"), game.location);
    endLine(text_, line);
  }
  if (game.played == 1 || !game.comment.empty()) {
    line = text_.size();
    text_.append("DESCRIPTION:");
    if (game.played == 1) {
      appendName(game.home);
      text_.push_back(' ');
      appendNumber(text_, game.homeScore);
      text_.append("\\, ");
      appendName(game.visitor);
      text_.push_back(' ');
      appendNumber(text_, game.visitorScore);
      if (!game.comment.empty()) text_.append("\\n");
    }
    appendLeagueText(text_, game.comment);
    endLine(text_, line);
  }
  text_.append("END:VEVENT\r\n");
  if (text_.size() > 1 << 16) {
    out_ << text_;
    text_.clear();
  }
}

std::size_t CalendarWriter::Calendar::finish() {
  text_.append("END:VCALENDAR\r\n");
  out_ << text_;
  return leftOut_;
}

CalendarWriter::CalendarWriter(const League& league, std::time_t stamp)
    : league_(league), stamp_(stampText(stamp)), uidName_(uidName(league.leagueName)) {
  const ScheduleRules rules = league.rules ? league.rules->schedule : ScheduleRules{};
  start_ = "DTSTART:";
  if (!rules.timezone.empty()) {
    if (std::optional<std::string> zone = zoneDefinition(rules.timezone, league.games)) {
      zone_ = std::move(*zone);
      start_ = "DTSTART;TZID=" + rules.timezone + ":";
    } else {
      unknownZone_ = rules.timezone;
    }
  }
  duration_ = "DURATION:PT" + std::to_string(rules.gameMinutes) + "M\r\n";
  for (const Team& team : league.teams) names_.emplace_back(team.number, teamName(team));
  std::stable_sort(names_.begin(), names_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::size_t CalendarWriter::write(std::ostream& out, std::optional<std::int16_t> team) const {
  Calendar calendar(*this, out, team);
  for (const Game& game : league_.games) {
    if (!team || game.home == *team || game.visitor == *team) calendar.add(game);
  }
  return calendar.finish();
}

std::size_t CalendarWriter::writeTeam(std::ostream& out, std::int16_t team,
                                      std::span<const Game* const> games) const {
  Calendar calendar(*this, out, team);
  for (const Game* game : games) calendar.add(*game);
  return calendar.finish();
}
