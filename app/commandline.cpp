#include "app/commandline.h"

#include <array>
#include <charconv>
#include <utility>

#include "leaguefile/leagueformat.h"

namespace {

constexpr std::string_view kExtension = kLeagueFileExtension;

bool endsWithExtension(std::string_view name) {
  if (name.size() < kExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c =
        tail[i] >= 'a' && tail[i] <= 'z' ? static_cast<char>(tail[i] - 'a' + 'A') : tail[i];
    if (c != kExtension[i]) return false;
  }
  return true;
}

// A whole decimal number of the 16-bit range, with an optional leading minus.
bool readNumber(std::string_view text, std::int16_t& number) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

// M/D/Y with three numbers, as the Enter Date dialog takes them.
bool readDate(std::string_view text, Date& date) {
  std::array<std::int16_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t slash = i + 1 < parts.size() ? text.find('/') : text.size();
    if (slash == std::string_view::npos || !readNumber(text.substr(0, slash), parts[i])) {
      return false;
    }
    text = slash < text.size() ? text.substr(slash + 1) : std::string_view();
  }
  setCalendar(date, parts[0], parts[1], parts[2]);
  return true;
}

struct ReportName {
  std::string_view name;
  Report report;
};

constexpr std::array<ReportName, 6> kReportNames{{
    {"standings", Report::standings},
    {"schedule", Report::schedule},
    {"results", Report::results},
    {"teamlist", Report::teamList},
    {"datescores", Report::dateScores},
    {"teamrecord", Report::teamRecord},
}};

// before + "'" + text + "'" + after, built by appending (GCC's optimizer warns falsely about
// chains of string additions).
std::string quoted(std::string_view before, std::string_view text, std::string_view after) {
  std::string message;
  message.reserve(before.size() + text.size() + after.size() + 2);
  message.append(before).append(1, '\'').append(text).append(1, '\'').append(after);
  return message;
}

CommandLine usageError(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::usageError;
  line.error = std::move(message);
  return line;
}

CommandLine parseReport(std::span<const std::string_view> rest) {
  if (rest.empty()) return usageError("--report needs a report name and a league");
  const ReportName* found = nullptr;
  for (const ReportName& entry : kReportNames) {
    if (entry.name == rest[0]) found = &entry;
  }
  if (found == nullptr) return usageError(quoted("unknown report ", rest[0], ""));
  CommandLine line;
  line.action = CommandLine::Action::report;
  line.report = found->report;
  const bool needsValue =
      found->report == Report::dateScores || found->report == Report::teamRecord;
  const std::size_t expected = needsValue ? 3 : 2;
  if (rest.size() > expected) {
    return usageError(quoted("unexpected argument ", rest[expected], ""));
  }
  if (rest.size() != expected) {
    std::string message = "--report ";
    message.append(found->name);
    message.append(found->report == Report::dateScores   ? " needs M/D/Y and a league"
                   : found->report == Report::teamRecord ? " needs NUMBER and a league"
                                                         : " needs a league");
    return usageError(std::move(message));
  }
  if (found->report == Report::dateScores && !readDate(rest[1], line.choice.date)) {
    return usageError(quoted("", rest[1], " is no date of the form M/D/Y"));
  }
  if (found->report == Report::teamRecord && !readNumber(rest[1], line.choice.teamNumber)) {
    return usageError(quoted("", rest[1], " is no team number"));
  }
  line.league = std::string(rest[expected - 1]);
  return line;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  if (arguments.empty()) return line;
  const std::string_view first = arguments[0];
  if (first == "--help" || first == "-h") {
    line.action = CommandLine::Action::help;
  } else if (first == "--version") {
    line.action = CommandLine::Action::version;
  } else if (first == "--report") {
    return parseReport(arguments.subspan(1));
  } else if (first == "--check") {
    if (arguments.size() != 2) return usageError("--check needs one league");
    line.action = CommandLine::Action::check;
    line.league = std::string(arguments[1]);
    return line;
  } else if (first.starts_with("-") && first != "-") {
    return usageError(quoted("unknown option ", first, ""));
  } else {
    line.league = std::string(first);
  }
  if (arguments.size() > 1) {
    return usageError(quoted("unexpected argument ", arguments[1], ""));
  }
  return line;
}

std::string leaguePath(std::string_view name) {
  return leagueBaseName(name) + leagueExtension(name);
}

std::string leagueExtension(std::string_view name) {
  return std::string(endsWithExtension(name) ? name.substr(name.size() - kExtension.size())
                                             : kExtension);
}

std::string leagueBaseName(std::string_view name) {
  return std::string(endsWithExtension(name) ? name.substr(0, name.size() - kExtension.size())
                                             : name);
}

std::string usageText() {
  return "usage: tabulon [LEAGUE]\n"
         "       tabulon --report standings|schedule|results|teamlist LEAGUE\n"
         "       tabulon --report datescores M/D/Y LEAGUE\n"
         "       tabulon --report teamrecord NUMBER LEAGUE\n"
         "       tabulon --check LEAGUE\n"
         "       tabulon --help | --version\n";
}

std::string helpText() {
  return "Tabulon keeps the records of a sports league: teams, divisions, games and scores,\n"
         "with standings and schedules on the screen, the printer or in text files.\n\n" +
         usageText() +
         "\n"
         "  LEAGUE            open the league file LEAGUE.LGE (a name ending in .LGE is used\n"
         "                    as it is) once the Version box is closed\n"
         "  --report R ...    write report R of the league to standard output and exit\n"
         "  --check LEAGUE    read the league file and print its teams, games, played games\n"
         "                    and divisions, or where it is damaged\n"
         "  --help            print this text\n"
         "  --version         print the version\n\n"
         "Environment: TABULON_PRINTER (file or device the printer output goes to), COMSPEC and\n"
         "SHELL (the DOS Shell command's interpreter), ESCDELAY, NO_COLOR, TERM.\n"
         "See tabulon(1).\n";
}
