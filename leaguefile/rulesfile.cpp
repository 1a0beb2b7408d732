/*
 * Reads a league's rules from TOML, writes them back as TOML, and changes single rules by key. A
 * file's bytes go from readRulesFile through parseRules to leagueRules, which hands each section
 * to its own function; those check keys, types and ranges and throw a Refusal at the first
 * problem. parseRules and setRule catch it and return the problem as text. setRule prints the
 * rules with rulesText, edits the parsed tables and runs leagueRules again, so a value from the
 * command line meets the same checks as one in a file.
 */
#include "leaguefile/rulesfile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <toml++/toml.h>
#include <utility>

#include "leaguefile/leagueformat.h"
#include "leaguefile/safefilewriter.h"
#include "model/text.h"
#include "terminal/codepage437.h"

namespace {

constexpr off_t kMaxRulesBytes = 1L << 20;

// A key or value the rules cannot take, with the line that holds it.
struct Refusal {
  std::uint32_t line;
  std::string reason;
};

// Never returns, so after a failed check the callers need no else branch before they use the
// value.
[[noreturn]] void refuse(const toml::source_region& where, std::string reason) {
  throw Refusal{where.begin.line, std::move(reason)};
}

// Control characters (a quoted key may hold any) shown as '?', so a problem stays one printable
// line.
std::string printable(std::string_view text) {
  // Bytes from 0x80 up are kept, so UTF-8 letters stay readable.
  std::string shown(text);
  std::replace_if(
      shown.begin(), shown.end(),
      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  return shown;
}

// A name from the file between apostrophes.
std::string quoted(std::string_view text) { return "'" + printable(text) + "'"; }

void refuseUnknownKeys(const toml::table& table, std::string_view tableName,
                       std::initializer_list<std::string_view> known) {
  // A misspelt key is thus reported instead of silently leaving the default in force.
  for (auto&& [key, node] : table) {
    if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
      refuse(key.source(), "unknown key " + quoted(key.str()) + " in " + std::string(tableName));
    }
  }
}

const toml::node& required(const toml::table& table, std::string_view tableName,
                           std::string_view key) {
  const toml::node* node = table.get(key);
  // An absent key has no place of its own, so the line of its table is given.
  if (node == nullptr) refuse(table.source(), std::string(tableName) + " needs " + quoted(key));
  return *node;
}

int wholeNumber(const toml::node& node, std::string_view key, int lowest, int highest) {
  // value_exact converts nothing: 2.0 or "2" is refused, not turned into 2.
  const std::optional<std::int64_t> value = node.value_exact<std::int64_t>();
  if (!value) refuse(node.source(), quoted(key) + " must be a whole number");
  // The range is checked in 64 bits before the cast; 4294967297 would otherwise narrow to 1.
  if (*value < lowest || *value > highest) {
    refuse(node.source(), quoted(key) + " must be from " + std::to_string(lowest) + " to " +
                              std::to_string(highest));
  }
  return static_cast<int>(*value);
}

// Whether the bytes are UTF-8 as TOML requires: shortest forms, no surrogates, at most U+10FFFF.
bool isUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length. 0x80 to 0xC1 give 0, being continuation bytes or leads of
    // overlong two-byte forms, and so do leads from 0xF5 up, which would lie beyond U+10FFFF.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return false;
    // The shifted mask leaves the payload bits of the lead: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A3 that is 3, and the loop makes it 3 * 64 + 0x23 = 0xE3.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
      const auto byte = static_cast<unsigned char>(text[at + next]);
      if ((byte & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte & 0x3F);
    }
    // Two-byte forms need no test here, since the lead check has done it. E0 80 80 gives 0 and
    // fails as overlong; F4 90 80 80 gives 0x110000 and fails as too large.
    const bool shortest = length < 3 || code >= (length == 3 ? 0x800U : 0x10000U);
    if (!shortest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
    at += length;
  }
  return true;
}

std::string text(const toml::node& node, std::string_view key) {
  const std::optional<std::string> value = node.value_exact<std::string>();
  if (!value) refuse(node.source(), quoted(key) + " must be a text in quotes");
  // A value set from the command line has not been through the parser's check.
  if (!isUtf8(*value)) refuse(node.source(), quoted(key) + " must be UTF-8 text");
  // A line break or escape in a location would reach the league's texts and the terminal.
  const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
  if (std::any_of(value->begin(), value->end(), control)) {
    refuse(node.source(), quoted(key) + " must hold no control character");
  }
  return *value;
}

bool flag(const toml::node& node, std::string_view key) {
  const std::optional<bool> value = node.value_exact<bool>();
  if (!value) refuse(node.source(), quoted(key) + " must be true or false");
  return *value;
}

const toml::array& list(const toml::node& node, std::string_view key, std::string_view example) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    refuse(node.source(), quoted(key) + " must be a list in brackets, such as " +
                              std::string(example));
  }
  return *array;
}

// One number of a date: one or two digits (exactly two for the year).
bool readDatePart(std::string_view& rest, std::int16_t& number, std::size_t minDigits) {
  // Without a slash, as after the year, find gives npos and min turns that into the length of the
  // rest.
  const std::size_t digits = std::min(rest.find('/'), rest.size());
  if (digits < minDigits || digits > 2) return false;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, number);
  // from_chars stops at the first character it cannot use, so "7x" ends early and is refused.
  if (error != std::errc{} || end != rest.data() + digits) return false;
  rest.remove_prefix(digits);
  return true;
}

}  // namespace

bool readRulesDate(std::string_view text, Date& date) {
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t year = 0;
  std::string_view rest = text;
  const auto slash = [&rest] {
    if (rest.empty() || rest.front() != '/') return false;
    rest.remove_prefix(1);
    return true;
  };
  // Each part takes its characters off the front of rest, so the tests must run in the order of
  // the text. "7/04/26" gives 7, 4 and 26 and leaves nothing; "7/04/2026" fails because its last
  // part has four digits.
  if (!readDatePart(rest, month, 1) || !slash() || !readDatePart(rest, day, 1) || !slash() ||
      !readDatePart(rest, year, 2) || !rest.empty()) {
    return false;
  }
  // The date is filled in before it is checked, so after a false return its contents must not be
  // used.
  setCalendar(date, month, day, year);
  return isRealDate(date);
}

std::string rulesDateText(const Date& date) {
  char text[32];
  // The year is padded to two digits because readRulesDate takes no fewer; month 7, day 4, year 26
  // give "7/04/26".
  std::snprintf(text, sizeof text, "%d/%02d/%02d", date.month, date.day, date.year);
  return text;
}

namespace {

std::vector<Date> dates(const toml::node& node, std::string_view key) {
  std::vector<Date> result;
  for (const toml::node& element : list(node, key, "[\"7/04/26\"]")) {
    // An element has no key, so a problem in it names the key of the list.
    const std::string written = text(element, key);
    Date date;
    if (!readRulesDate(written, date)) {
      refuse(element.source(), quoted(written) + " is not a date such as \"7/04/26\"");
    }
    // Dates keep the order of the file, and a repeated one is kept twice.
    result.push_back(date);
  }
  return result;
}

const toml::table& table(const toml::node& node, std::string_view name) {
  const toml::table* found = node.as_table();
  if (found == nullptr) refuse(node.source(), quoted(name) + " must be a table: [" + std::string(name) + "]");
  return *found;
}

const toml::array& tables(const toml::node& node, std::string_view name) {
  const toml::array* found = node.as_array();
  // is_array_of_tables is false for an empty array too, so "closed = []" is refused. Callers rely
  // on each element being a table when they dereference as_table().
  if (found == nullptr || !found->is_array_of_tables()) {
    refuse(node.source(), quoted(name) + " must be tables: [[" + std::string(name) + "]]");
  }
  return *found;
}

TieBreaker tieBreaker(const toml::node& node) {
  const std::string name = text(node, "tiebreakers");
  for (const TieBreaker known : kTieBreakers) {
    if (tieBreakerName(known) == name) return known;
  }
  std::string names;
  for (const TieBreaker known : kTieBreakers) {
    names += (names.empty() ? "" : ", ") + std::string(tieBreakerName(known));
  }
  refuse(node.source(), "unknown tie-breaker " + quoted(name) + "; the tie-breakers are " + names);
}

StandingsRules standingsRules(const toml::table& standings) {
  constexpr std::string_view kName = "[standings]";
  refuseUnknownKeys(standings, kName, {"rank-by", "win", "tie", "loss", "tiebreakers"});
  // Starts from the defaults, so an absent key keeps its default value.
  StandingsRules rules;
  if (const toml::node* node = standings.get("rank-by")) {
    const std::string rankBy = text(*node, "rank-by");
    if (rankBy != "points" && rankBy != "percentage") {
      refuse(node->source(), "'rank-by' must be \"points\" or \"percentage\"");
    }
    rules.rankBy = rankBy == "points" ? RankBy::points : RankBy::percentage;
  }
  // Pairs each key with the field it fills, so the three share one range check of -99 to 99.
  const std::pair<std::string_view, int*> points[] = {
      {"win", &rules.win}, {"tie", &rules.tie}, {"loss", &rules.loss}};
  for (const auto& [key, value] : points) {
    if (const toml::node* node = standings.get(key)) *value = wholeNumber(*node, key, -99, 99);
  }
  if (const toml::node* node = standings.get("tiebreakers")) {
    // A given list replaces the default one whole; an empty list leaves no tie-breakers.
    rules.tieBreakers.clear();
    for (const toml::node& element : list(*node, "tiebreakers", "[\"head-to-head\"]")) {
      const TieBreaker next = tieBreaker(element);
      if (std::find(rules.tieBreakers.begin(), rules.tieBreakers.end(), next) !=
          rules.tieBreakers.end()) {
        refuse(element.source(),
               quoted(tieBreakerName(next)) + " is named twice in 'tiebreakers'");
      }
      rules.tieBreakers.push_back(next);
    }
  }
  return rules;
}

// Tests the form only, not whether such a zone exists. "Europe/Berlin" passes; an empty name, one
// with a blank, one starting with a slash or one holding ".." fails.
bool isTimeZoneName(std::string_view name) {
  const auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '/' || c == '_' || c == '-' || c == '+';
  };
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), allowed) &&
         name.front() != '/' && name.find("..") == std::string_view::npos;
}

ScheduleRules scheduleRules(const toml::table& schedule) {
  refuseUnknownKeys(schedule, "[schedule]", {"once-a-week", "timezone", "game-minutes", "holidays"});
  ScheduleRules rules;
  if (const toml::node* node = schedule.get("once-a-week")) rules.onceAWeek = flag(*node, "once-a-week");
  if (const toml::node* node = schedule.get("timezone")) {
    rules.timezone = text(*node, "timezone");
    if (!isTimeZoneName(rules.timezone)) {
      refuse(node->source(), "'timezone' must name a time zone, such as \"Europe/Berlin\"");
    }
  }
  if (const toml::node* node = schedule.get("game-minutes")) {
    // From one minute to a whole day, 24 * 60 = 1440.
    rules.gameMinutes = wholeNumber(*node, "game-minutes", 1, 1440);
  }
  if (const toml::node* node = schedule.get("holidays")) rules.holidays = dates(*node, "holidays");
  return rules;
}

TeamDates unavailableTeam(const toml::table& entry) {
  constexpr std::string_view kName = "[[unavailable]]";
  refuseUnknownKeys(entry, kName, {"team", "dates"});
  // 32767 is the largest std::int16_t, so the cast loses nothing. Braces evaluate from left to
  // right, so a missing team is reported before a problem with the dates.
  return {static_cast<std::int16_t>(wholeNumber(required(entry, kName, "team"), "team", 1, 32767)),
          dates(required(entry, kName, "dates"), "dates")};
}

// A location as the league's games hold it, in code page 437: a character the code page lacks
// takes its nearest form, as the import takes it (São gives Sao), so that the rule names the
// location the league has; one without a nearest form is refused.
std::string leagueLocation(const toml::node& node, std::string_view utf8) {
  std::string location;
  while (!utf8.empty()) {
    const std::optional<char32_t> c = takeUtf8Character(utf8);
    if (!c) refuse(node.source(), "'location' must be UTF-8 text");
    const std::optional<uchar> byte = unicodeToCp437(*c);
    // A character whose code page byte counts as a control byte is not taken as it stands; it goes
    // on to the nearest form like one the page lacks.
    if (byte && !isControlByte(static_cast<char>(*byte))) {
      location.push_back(static_cast<char>(*byte));
      continue;
    }
    const std::optional<std::string> form = nearestCp437Form(*c);
    if (!form) {
      std::string character;
      appendUtf8(character, *c);
      refuse(node.source(), "'location' holds '" + character + "', which a league cannot keep");
    }
    location += *form;
  }
  return location;
}

// A location named on the command line as the rules hold it, so that "closed.São" names the
// location a file's "São" became; as given when it cannot be held (reading it then says why).
std::string heldLocation(std::string_view given) {
  try {
    // The node is made only to give refuse a source; its line is dropped with the caught Refusal.
    // Going to the code page and back turns "São" into "Sao", the spelling that rulesText writes
    // and setRule compares with.
    return cp437ToUtf8(leagueLocation(toml::value<std::string>(std::string(given)), given));
  } catch (const Refusal&) {
    return std::string(given);
  }
}

LocationDates closedLocation(const toml::table& entry) {
  constexpr std::string_view kName = "[[closed]]";
  refuseUnknownKeys(entry, kName, {"location", "dates"});
  const toml::node& where = required(entry, kName, "location");
  std::string location = leagueLocation(where, text(where, "location"));
  // The length is taken after conversion, in code page bytes, since that is the form the league
  // keeps.
  if (location.empty() || location.size() > kMaxTextLength) {
    refuse(where.source(), "'location' must have 1 to " + std::to_string(kMaxTextLength) +
                               " characters");
  }
  return {std::move(location), dates(required(entry, kName, "dates"), "dates")};
}

LeagueRules leagueRules(const toml::table& root) {
  refuseUnknownKeys(root, "the file", {"standings", "schedule", "unavailable", "closed"});
  // Sections are optional, and one left out keeps its defaults. Two [[unavailable]] tables for the
  // same team, or two [[closed]] ones for the same location, are both kept as separate entries.
  LeagueRules rules;
  if (const toml::node* node = root.get("standings")) {
    rules.standings = standingsRules(table(*node, "standings"));
  }
  if (const toml::node* node = root.get("schedule")) {
    rules.schedule = scheduleRules(table(*node, "schedule"));
  }
  if (const toml::node* node = root.get("unavailable")) {
    for (const toml::node& entry : tables(*node, "unavailable")) {
      rules.unavailable.push_back(unavailableTeam(*entry.as_table()));
    }
  }
  if (const toml::node* node = root.get("closed")) {
    for (const toml::node& entry : tables(*node, "closed")) {
      rules.closed.push_back(closedLocation(*entry.as_table()));
    }
  }
  return rules;
}

// A value as the command line gives it, under the key "value": TOML, else a text; for a list,
// the texts between commas, without the blanks around them.
toml::table givenValue(std::string_view value, bool list) {
  toml::table given;
  try {
    // A bare 3 or true parses as TOML; points without quotes does not, and the handler keeps it as
    // a text.
    given = toml::parse("value = " + std::string(value));
  } catch (const toml::parse_error&) {
    given.insert("value", std::string(value));
  }
  // A value that is already a TOML list is returned as it is, and so is a number, which the later
  // check for a list refuses.
  if (!list || !given.get("value")->is_string()) return given;
  toml::array texts;
  std::string_view rest = given.get("value")->as_string()->get();
  // "7/04/26, 9/01/26" becomes two texts without the blank. An empty value never enters the loop
  // and gives an empty list, which tells setDatesOf to take an entry out.
  while (!rest.empty()) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    std::string_view text = rest.substr(0, comma);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    texts.push_back(std::string(text));
    // The last text has no comma after it, and removing more than is left would be undefined.
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  given.insert_or_assign("value", std::move(texts));
  return given;
}

// Replaces the entry of `entries` whose `key` is `name` by one with the dates `given` holds, or
// takes it out when they are an empty list.
template <typename T>
void setDatesOf(toml::array& entries, std::string_view key, const T& name, toml::table& given) {
  toml::array others;
  for (toml::node& entry : entries) {
    const toml::node* own = entry.as_table()->get(key);
    // Each entry of that name is dropped, so two tables for one team end up as one. A key of
    // another type gives an empty optional, which is unequal to the name, so that entry stays.
    if (own == nullptr || own->value_exact<T>() != name) others.push_back(std::move(entry));
  }
  entries = std::move(others);
  toml::node& dates = *given.get("value");
  if (dates.is_array() && dates.as_array()->empty()) return;
  // A value that is no list is still stored here; leagueRules refuses it afterwards.
  toml::table entry;
  entry.insert(key, name);
  entry.insert("dates", std::move(dates));
  entries.push_back(std::move(entry));
}

RulesReading refused(std::string problem) {
  return {RulesReading::Status::refused, {}, std::move(problem)};
}

toml::array datesArray(const std::vector<Date>& dates) {
  toml::array array;
  for (const Date& date : dates) array.push_back(rulesDateText(date));
  return array;
}

// One table (or array of tables) under its name, as its own text.
std::string section(std::string_view name, toml::node&& contents) {
  // toml++ keeps a table's keys sorted, so one root for all sections would print closed first. A
  // root per section lets rulesText set the order, and wrapping the contents gives them their
  // [name] or [[name]] heading.
  toml::table root;
  root.insert(name, std::move(contents));
  std::ostringstream text;
  text << toml::toml_formatter{root} << '\n';
  return text.str();
}

}  // namespace

std::string rulesFileName(std::string_view baseName) { return std::string(baseName) + ".toml"; }

RulesReading parseRules(std::string_view text, std::string_view fileName) {
  const auto where = [fileName](std::uint32_t line) {
    return std::string(fileName) + ":" + std::to_string(line) + ": ";
  };
  try {
    const toml::table root = toml::parse(text, fileName);
    return {RulesReading::Status::read, leagueRules(root), {}};
  } catch (const toml::parse_error& error) {
    // The parser's description may quote bytes of the text, so it is made printable.
    return refused(where(error.source().begin.line) + printable(error.description()));
  } catch (const Refusal& refusal) {
    return refused(where(refusal.line) + refusal.reason);
  }
}

RulesReading readRulesFile(const std::string& path, FileSystem& fileSystem) {
  // A missing file is not refused; a default reading comes back before anything is opened.
  if (!nameExists(fileSystem, path)) return {};
  // Taken before the open, so it is not later than the status it is paired with.
  const timespec moment = stampMoment();
  // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer; the check for
  // a regular file then refuses it.
  const int fd = fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  // Holds the first error. Later steps run only while it is 0, so failures share the close after
  // the loop.
  int error = fd < 0 ? errno : 0;
  struct stat status {};
  if (error == 0 && fileSystem.fstat(fd, &status) != 0) error = errno;
  if (error == 0 && !S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? EISDIR : kNotARegularFile;
  }
  FileStamp stamp;
  if (error == 0) stamp = stampOfStatus(status, moment);
  std::string bytes;
  if (error == 0 && status.st_size > kMaxRulesBytes) {
    fileSystem.close(fd);
    RulesReading reading = refused(quoted(path) + " is larger than 1 MiB");
    // Its bytes are not read, so its size and times alone tell a later change.
    stamp.hashed = false;
    reading.stamp = stamp;
    return reading;
  }
  char buffer[4096];
  while (error == 0) {
    const ssize_t count = fileSystem.read(fd, buffer, sizeof buffer);
    // A signal can interrupt a read before a byte arrives; the read is then repeated.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0 || bytes.size() > static_cast<std::size_t>(kMaxRulesBytes)) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  if (fd >= 0) fileSystem.close(fd);
  if (error != 0) return refused(fileProblem(path, error));
  // The hash covers the same bytes that are parsed, so stamp and rules describe one content.
  if (stamp.hashed) {
    ContentHash hash;
    hash.add(bytes.data(), bytes.size());
    stamp.hash = hash.value();
  }
  RulesReading reading = parseRules(bytes, path);
  // Set even when the text was refused, so a later change to a refused file can be noticed.
  reading.stamp = stamp;
  return reading;
}

std::string rulesText(const LeagueRules& rules) {
  const StandingsRules& standings = rules.standings;
  toml::array tieBreakers;
  for (const TieBreaker tieBreaker : standings.tieBreakers) {
    tieBreakers.push_back(std::string(tieBreakerName(tieBreaker)));
  }
  // Standings and schedule are written even when they hold only defaults; setRule relies on both
  // tables being there.
  std::string text = section(
      "standings",
      toml::table{{"rank-by", standings.rankBy == RankBy::points ? "points" : "percentage"},
                  {"win", standings.win},
                  {"tie", standings.tie},
                  {"loss", standings.loss},
                  {"tiebreakers", std::move(tieBreakers)}});
  const ScheduleRules& schedule = rules.schedule;
  toml::table scheduleTable{{"once-a-week", schedule.onceAWeek},
                            {"game-minutes", schedule.gameMinutes},
                            {"holidays", datesArray(schedule.holidays)}};
  // An empty zone is left out, as isTimeZoneName would refuse it on reading.
  if (!schedule.timezone.empty()) scheduleTable.insert("timezone", schedule.timezone);
  text += "\n" + section("schedule", std::move(scheduleTable));
  // Left out when empty, since an empty array does not read back as tables.
  if (!rules.unavailable.empty()) {
    toml::array unavailable;
    for (const TeamDates& team : rules.unavailable) {
      unavailable.push_back(toml::table{{"team", team.team}, {"dates", datesArray(team.dates)}});
    }
    text += "\n" + section("unavailable", std::move(unavailable));
  }
  if (!rules.closed.empty()) {
    toml::array closed;
    for (const LocationDates& location : rules.closed) {
      // Locations are held in code page 437, while TOML is UTF-8.
      closed.push_back(toml::table{{"location", cp437ToUtf8(location.location)},
                                   {"dates", datesArray(location.dates)}});
    }
    text += "\n" + section("closed", std::move(closed));
  }
  return text;
}

std::string setRule(LeagueRules& rules, std::string_view key, std::string_view value) {
  // Only the first dot splits, so "closed.St. Mary" names the location "St. Mary". Without a dot
  // the name is empty and the key is refused as unknown below.
  const std::size_t dot = key.find('.');
  const std::string_view section = key.substr(0, dot);
  const std::string_view name = dot == std::string_view::npos ? "" : key.substr(dot + 1);
  toml::table root = toml::parse(rulesText(rules));
  const bool named = section == "unavailable" || section == "closed";
  const bool list = named || name == "tiebreakers" || name == "holidays";
  toml::table given = givenValue(value, list);
  if ((section == "standings" || section == "schedule") && !name.empty()) {
    // An unknown name is put in as well; the key check in leagueRules then refuses it.
    root[section].as_table()->insert_or_assign(name, std::move(*given.get("value")));
  } else if (named && !name.empty()) {
    if (!root.contains(section)) root.insert(section, toml::array{});
    toml::array& entries = *root[section].as_array();
    if (section == "closed") {
      setDatesOf(entries, "location", heldLocation(name), given);
    } else {
      // TOML integers have 64 bits, and setDatesOf compares by this exact type. The range from 1
      // to 32767 is checked when unavailableTeam reads the new entry.
      std::int64_t team = 0;
      const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), team);
      // "4x" stops before its end and is refused with the rules untouched.
      if (error != std::errc{} || end != name.data() + name.size()) {
        return quoted(key) + " needs a team number after 'unavailable.'";
      }
      setDatesOf(entries, "team", team, given);
    }
    // The last one taken out leaves no tables, which an empty list is not.
    if (entries.empty()) root.erase(section);
  } else {
    return "unknown key " + quoted(key) +
           "; the keys are standings.KEY, schedule.KEY, unavailable.TEAM and closed.LOCATION";
  }
  try {
    // The assignment happens only once the checks have passed, so a refusal leaves the rules as
    // they were. Its line is not reported, as the table was built here and not read from the
    // user's file.
    rules = leagueRules(root);
  } catch (const Refusal& refusal) {
    return refusal.reason;
  }
  return "";
}

int writeRulesFile(const std::string& path, const LeagueRules& rules, FileSystem& fileSystem,
                   FileStamp* written) {
  // A file that already holds equal rules is not rewritten, which keeps its own comments and
  // layout. One that is missing or refused is written anew.
  const RulesReading current = readRulesFile(path, fileSystem);
  if (current.status == RulesReading::Status::read && current.rules == rules) {
    if (written != nullptr) *written = current.stamp;
    return 0;
  }
  SafeFileWriter writer(path, fileSystem);
  if (writer.open() != 0) return writer.error();
  writer.write(rulesText(rules));
  if (writer.commit() != 0) return writer.error();
  // Set only after the commit, so on failure the caller's stamp stays as it was.
  if (written != nullptr) *written = writer.stamp();
  return 0;
}
