/*
 * Turns the program's arguments into one CommandLine: the chosen action, its checked values and
 * the league's name, or a usage error with its message. The option tables declare the options to
 * CLI11, and parseCommandLine then passes the line by value through a chain of readers, each of
 * which returns it further filled or replaces it with a usage error that ends the chain. Nothing
 * here opens the league, so teams, divisions and places are checked only for their form. The rest
 * builds the usage and help texts and splits a league's name from its extension.
 */
#include "app/commandline.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "exchange/leaguetext.h"
#include "leaguefile/leagueformat.h"
#include "schedule/choicetext.h"

namespace {

// Only the given name is folded to capitals in endsWithExtension, so this constant has to be in
// capitals itself for any name to match; "city.lge" then ends with it just as "CITY.LGE" does.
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
  // from_chars takes neither spaces nor a leading plus, and reports 40000 as out of range instead
  // of wrapping it. The test that it stopped at the end refuses "12x", though `number` already
  // holds 12 by then, so callers must not use it after a false.
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

// M/D/Y with three numbers, as the Enter Date dialog takes them; a year of two digits or
// 2000-2099 (twoDigitYear), which the caller tells apart by namesAnotherCentury.
bool readDate(std::string_view text, Date& date) {
  std::array<std::int16_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The first two parts end at a slash and the last takes all that is left. "5/4/91" gives 5, 4
    // and 91; in "5/4/91/2" the last part is "91/2", which is no number, so a fourth part is
    // refused.
    const std::size_t slash = i + 1 < parts.size() ? text.find('/') : text.size();
    if (slash == std::string_view::npos || !readNumber(text.substr(0, slash), parts[i])) {
      return false;
    }
    text = slash < text.size() ? text.substr(slash + 1) : std::string_view();
  }
  // Only the year is checked here. Month and day go into the date as they were typed, which is why
  // readReport asks isRealDate afterwards.
  const std::optional<std::int16_t> year = twoDigitYear(parts[2]);
  if (!year) return false;
  setCalendar(date, parts[0], parts[1], *year);
  return true;
}

// Starts with a space because quoted puts it directly after the closing quote.
constexpr std::string_view kAnotherCentury = " has a year outside 2000-2099";

struct ReportName {
  std::string_view name;
  Report report;
};

// The names are compared exactly, so "Standings" is unknown. A new report needs its row here, its
// line in usageText and, if it takes a value, its case in readReport.
constexpr std::array<ReportName, 7> kReportNames{{
    {"standings", Report::standings},
    {"table", Report::table},
    {"schedule", Report::schedule},
    {"results", Report::results},
    {"teamlist", Report::teamList},
    {"datescores", Report::dateScores},
    {"teamrecord", Report::teamRecord},
}};

// The options that choose an action, with the message for a missing value where they take one.
struct ActionName {
  // One row serves three places: parseCommandLine declares the option from it, parseFailure takes
  // its message, and actionName takes the name that errors show.
  CommandLine::Action action;
  std::string_view names;
  std::string_view needsValue;  // empty for a flag
};

// An empty message makes the option a flag. --report is one although it needs more words, because
// how many depends on the report: readReport takes them from the arguments left over. The options
// with a message store their value in line.target, except --export, whose value goes to a string
// of its own.
constexpr std::array<ActionName, 13> kActionOptions{{
    {CommandLine::Action::help, "-h,--help", ""},
    {CommandLine::Action::version, "--version", ""},
    {CommandLine::Action::report, "--report", ""},
    {CommandLine::Action::check, "--check", ""},
    {CommandLine::Action::exportLeague, "--export", "--export needs json or ics and a league"},
    {CommandLine::Action::publish, "--publish", "--publish needs a folder and a league"},
    {CommandLine::Action::importTeams, "--import-teams",
     "--import-teams needs a CSV file and a league"},
    {CommandLine::Action::importGames, "--import-games",
     "--import-games needs a CSV file and a league"},
    {CommandLine::Action::generate, "--generate", ""},
    {CommandLine::Action::setRule, "--rules-set", "--rules-set needs KEY=VALUE and a league"},
    {CommandLine::Action::freeSlots, "--free-slots",
     "--free-slots needs HOME,VISITOR and a league"},
    {CommandLine::Action::postpone, "--postpone", "--postpone needs M/D/Y and a league"},
    {CommandLine::Action::deleteGames, "--delete-games", ""},
}};

// The long name of an action's option ("--check").
std::string_view actionName(CommandLine::Action action) {
  // For "-h,--help" the part after the last comma is "--help"; a name without a comma is returned
  // whole. The actions run and usageError have no row and give an empty text.
  for (const ActionName& entry : kActionOptions) {
    if (entry.action == action) {
      const std::size_t comma = entry.names.rfind(',');
      return comma == std::string_view::npos ? entry.names : entry.names.substr(comma + 1);
    }
  }
  return "";
}

// The options that change an action, with the message for a missing value.
struct ValueOption {
  std::string_view name;
  std::string_view needsValue;
};

// The order matters from --division on: kFirstGenerateOption is that row's index, 5, and
// readGenerateValues unpacks the 7 values that follow by position. An option added before
// --division has to raise the index, and one added after it needs a name in that unpacking too.
constexpr std::array<ValueOption, 12> kValueOptions{{
    {"--format", "--format needs text, csv or json"},
    {"--encoding", "--encoding needs cp437 or utf-8"},
    {"--team", "--team needs a team number"},
    {"--today", "--today needs M/D/Y"},
    {"--logo", "--logo needs a picture file"},
    {"--division", "--division needs CONFERENCE/DIVISION"},
    {"--cycles", "--cycles needs a number from 1 to 4"},
    {"--first", "--first needs M/D/Y"},
    {"--days", "--days needs day names such as sat,sun"},
    {"--skip", "--skip needs M/D/Y,M/D/Y,..."},
    {"--times", "--times needs start times such as 6:00pm,7:30pm"},
    {"--locations", "--locations needs locations such as \"North Park,South Park\""},
}};

// The options that go with --free-slots, --postpone and --delete-games.
constexpr std::array<ValueOption, 5> kMoveOptions{{
    {"--after", "--after needs M/D/Y"},
    {"--count", "--count needs a number from 1 to 999"},
    {"--location", "--location needs a location"},
    {"--from", "--from needs M/D/Y"},
    {"--to", "--to needs M/D/Y"},
}};
using MoveValues = std::array<std::string, kMoveOptions.size()>;

// The values of the options that go with --generate, in kValueOptions' order from --division.
constexpr std::size_t kFirstGenerateOption = 5;
using GenerateValues = std::array<std::string, kValueOptions.size() - kFirstGenerateOption>;

// before + "'" + text + "'" + after, built by appending (GCC's optimizer warns falsely about
// chains of string additions).
std::string quoted(std::string_view before, std::string_view text, std::string_view after) {
  // The 2 extra bytes are the quotes. Spaces around the quoted text are up to the caller, as in
  // "unknown option " before it or " is no team number" after it.
  std::string message;
  message.reserve(before.size() + text.size() + after.size() + 2);
  message.append(before).append(1, '\'').append(text).append(1, '\'').append(after);
  return message;
}

// Starts from a fresh CommandLine, so everything read so far, warnings included, is dropped, and a
// caller can't act on a half-filled line. The message is taken by value so that callers can move a
// line's own error text into it.
CommandLine usageError(std::string message) {
  CommandLine line;
  line.action = CommandLine::Action::usageError;
  line.error = std::move(message);
  return line;
}

// An argument the option parser left that is written as an option: "-" alone names standard
// input's league and "-7" a negative number (the parser takes both as plain arguments too).
bool looksLikeOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' && (argument[1] < '0' || argument[1] > '9');
}

// Checks the arguments left after the options: at most `most` of them, none of those an option.
// Returns the usage error's message, empty when they are fine.
std::string checkArguments(std::span<const std::string> rest, std::size_t most) {
  // The first offending argument is the one named. The position is tested before the form, so an
  // option beyond the limit is reported as an unexpected argument; passing rest.size() as the
  // limit turns the position test off and leaves only the search for unknown options.
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i >= most) return quoted("unexpected argument ", rest[i], "");
    if (looksLikeOption(rest[i])) return quoted("unknown option ", rest[i], "");
  }
  return "";
}

// --report KIND [M/D/Y | NUMBER] LEAGUE: the arguments after the options, in their order.
CommandLine readReport(CommandLine line, std::span<const std::string> rest) {
  if (rest.empty()) return usageError("--report needs a report name and a league");
  const ReportName* found = nullptr;
  for (const ReportName& entry : kReportNames) {
    if (entry.name == rest[0]) found = &entry;
  }
  if (found == nullptr) return usageError(quoted("unknown report ", rest[0], ""));
  line.report = found->report;
  const bool needsValue =
      found->report == Report::dateScores || found->report == Report::teamRecord;
  // Counts the report's name too: datescores, date and league make 3, standings and league make 2.
  // checkArguments below gets the arguments after the name, hence a limit of one less.
  const std::size_t expected = needsValue ? 3 : 2;
  if (std::string problem = checkArguments(rest.subspan(1), expected - 1); !problem.empty()) {
    return usageError(std::move(problem));
  }
  // Too many arguments were refused just above, so a wrong count here means too few. That is why
  // the message only has to say what the report needs.
  if (rest.size() != expected) {
    std::string message = "--report ";
    message.append(found->name);
    message.append(found->report == Report::dateScores   ? " needs M/D/Y and a league"
                   : found->report == Report::teamRecord ? " needs NUMBER and a league"
                                                         : " needs a league");
    return usageError(std::move(message));
  }
  // Three faults get three messages: a text of the wrong form, a year outside the range, and, in
  // the next test, a date that does not exist. "2/30/27" has the right form and a valid year, so
  // only isRealDate can refuse it.
  if (found->report == Report::dateScores && !readDate(rest[1], line.choice.date)) {
    return usageError(
        quoted("", rest[1],
               namesAnotherCentury(rest[1]) ? kAnotherCentury : " is no date of the form M/D/Y"));
  }
  if (found->report == Report::dateScores && !isRealDate(line.choice.date)) {
    return usageError(quoted("", rest[1], " is no real date"));
  }
  // Any 16-bit number passes, "-7" included; whether the league has such a team is not decided
  // here.
  if (found->report == Report::teamRecord && !readNumber(rest[1], line.choice.teamNumber)) {
    return usageError(quoted("", rest[1], " is no team number"));
  }
  line.league = rest[expected - 1];
  return line;
}

// Reads the arguments left after the options for the chosen action.
CommandLine readArguments(CommandLine line, std::span<const std::string> rest) {
  using Action = CommandLine::Action;
  switch (line.action) {
    case Action::report:
      return readReport(std::move(line), rest);
    case Action::check:
    case Action::exportLeague:
    case Action::publish:
    case Action::importTeams:
    case Action::importGames:
    case Action::generate:
    case Action::setRule:
    case Action::freeSlots:
    case Action::postpone:
    case Action::deleteGames:
      // With the whole count as the limit, only unknown options are looked for. So "--check CITY
      // --foo" is answered with the unknown option '--foo', which tells the user more than the
      // complaint about one league that the next test would give.
      if (std::string problem = checkArguments(rest, rest.size()); !problem.empty()) {
        return usageError(std::move(problem));
      }
      if (rest.size() != 1) {
        return usageError(std::string(actionName(line.action)) + " needs one league");
      }
      // Goes on to the common end, where the single argument, already checked, becomes the league.
      break;
    case Action::help:
    case Action::version:
      if (!rest.empty()) return usageError(quoted("unexpected argument ", rest[0], ""));
      return line;
    case Action::run:
    case Action::usageError:
      break;
  }
  // Starting the program without an action takes one league or none. With none, line.league stays
  // as it was, and the caller has to deal with that case.
  if (std::string problem = checkArguments(rest, 1); !problem.empty()) {
    return usageError(std::move(problem));
  }
  if (!rest.empty()) line.league = rest[0];
  return line;
}

// An option that chooses what the program does; at most one may be given.
struct ActionOption {
  // Owned by the parser in parseCommandLine and compared only by address, so an entry is of use
  // only while that parser lives.
  const CLI::Option* option;
  CommandLine::Action action;
};

// The message for an argument list the option parser refused: a missing value in this
// program's words. A flag written with a value
// ("--check=x") is an option this program does not know, as before the parser took it.
std::string parseFailure(const CLI::App& parser, std::span<const std::string_view> arguments,
                         const CLI::ParseError& error) {
  // First looks for a value option that stands last or is followed by something written as an
  // option. {"--team"} gives "--team needs a team number", whereas in "--team 7" a value follows
  // and the search moves on. Since "-" and "-7" do not look like options, they count as values
  // here.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const bool valueFollows = i + 1 < arguments.size() && !looksLikeOption(arguments[i + 1]);
    if (valueFollows) continue;
    for (const ActionName& entry : kActionOptions) {
      if (!entry.needsValue.empty() && actionName(entry.action) == arguments[i]) {
        return std::string(entry.needsValue);
      }
    }
    for (const auto& options : {std::span<const ValueOption>(kValueOptions),
                                std::span<const ValueOption>(kMoveOptions)}) {
      for (const ValueOption& entry : options) {
        if (entry.name == arguments[i]) return std::string(entry.needsValue);
      }
    }
  }
  // Then looks for a flag written with a value. An expected maximum of 0 is how the parser marks
  // an option that takes none, so "--check=x" is named in full as unknown, while "--team=x" is
  // passed over.
  for (const std::string_view argument : arguments) {
    const std::size_t equals = argument.find('=');
    if (!argument.starts_with("--") || equals == std::string_view::npos) continue;
    const CLI::Option* option = parser.get_option_no_throw(std::string(argument.substr(0, equals)));
    if (option != nullptr && option->get_expected_max() == 0) {
      return quoted("unknown option ", argument, "");
    }
  }
  // Whatever neither search explains keeps the library's own words.
  return error.what();
}

// Checks the values of the options that change an action and that they go with it.
CommandLine readOptionValues(CommandLine line, const CLI::App& parser,
                             const std::string& exportFormat, const std::string& format,
                             const std::string& encoding, const std::string& team) {
  using Action = CommandLine::Action;
  // The option parser gives a value option the next argument whatever it is.
  for (const ActionName& entry : kActionOptions) {
    // Refuses a value such as "--foo" that was in truth the next option, with the same message as
    // a value that is missing altogether. For --export the text to look at is exportFormat,
    // because its value never reaches line.target.
    if (entry.action == line.action && !entry.needsValue.empty() &&
        looksLikeOption(line.action == Action::exportLeague ? exportFormat : line.target)) {
      return usageError(std::string(entry.needsValue));
    }
  }
  // Only the equals sign is required here; the key and the value themselves are not judged.
  if (line.action == Action::setRule && line.target.find('=') == std::string::npos) {
    return usageError(quoted("", line.target, " is no KEY=VALUE"));
  }
  // "json" passes without an assignment, which leaves line.exportFormat at its initial value. The
  // --team test below relies on this block having run, since it reads that field.
  if (line.action == Action::exportLeague) {
    if (exportFormat == "ics") {
      line.exportFormat = CommandLine::ExportFormat::ics;
    } else if (exportFormat != "json") {
      return usageError(quoted("unknown export format ", exportFormat, ""));
    }
  }
  // The parser's count, not an empty string, tells whether an option was given: --team with an
  // empty value is still given, and has to fail as no team number. The same holds for the other
  // options tested this way.
  if (parser.count("--team") > 0) {
    std::int16_t number = 0;
    if (!readNumber(team, number)) return usageError(quoted("", team, " is no team number"));
    if (line.exportFormat != CommandLine::ExportFormat::ics) {
      return usageError("--team goes with --export ics");
    }
    line.team = number;
  }
  if (parser.count("--format") > 0) {
    if (format == "text") {
      line.format = CommandLine::Format::text;
    } else if (format == "csv") {
      line.format = CommandLine::Format::csv;
    } else if (format == "json") {
      line.format = CommandLine::Format::json;
    } else {
      return usageError(quoted("unknown format ", format, ""));
    }
    // The value is judged before the action, so "--check --format xml CITY" complains about the
    // unknown format and not about --format being out of place.
    if (line.action != Action::report) return usageError("--format goes with --report");
  }
  if (parser.count("--encoding") > 0) {
    if (encoding == "cp437") {
      line.encoding = TextEncoding::cp437;
    } else if (encoding == "utf-8") {
      line.encoding = TextEncoding::utf8;
    } else {
      return usageError(quoted("unknown encoding ", encoding, ""));
    }
    // Depends on line.format, so the --format block has to come first. A csv or json report takes
    // no --encoding, and --generate takes it only with --dry-run, when it prints the games.
    const bool printsReport =
        (line.action == Action::report && line.format == CommandLine::Format::text) ||
        (line.action == Action::generate && line.dryRun);
    if (!printsReport) {
      return usageError("--encoding goes with a text report or --generate --dry-run");
    }
  }
  // The parser set dryRun and allowClashes directly on the line, so here it only remains to refuse
  // them with an action they do not belong to.
  if (line.dryRun && line.action != Action::importTeams && line.action != Action::importGames &&
      line.action != Action::generate && line.action != Action::postpone &&
      line.action != Action::deleteGames) {
    return usageError(
        "--dry-run goes with --import-teams, --import-games, --generate, --postpone or "
        "--delete-games");
  }
  if (line.allowClashes && line.action != Action::importGames) {
    return usageError("--allow-clashes goes with --import-games");
  }
  return line;
}

// A repeated start time or location is one the generator counts once: it is kept once, before the
// "at most 4" count.
// "'2/29/2100' has a year outside 2000-2099", or that the text is no date.
std::string calendarDateProblem(std::string_view text) {
  return quoted("", text,
                namesAnotherCentury(text) ? kAnotherCentury : " is no real date of the form M/D/Y");
}

// --today and --logo, which go with --publish.
CommandLine readPublishValues(CommandLine line, const CLI::App& parser, const std::string& today,
                              const std::string& logo) {
  // Both options are tested before either value is read, so one given with the wrong action is
  // reported as such even when its value is bad too.
  for (const char* option : {"--today", "--logo"}) {
    if (parser.count(option) > 0 && line.action != CommandLine::Action::publish) {
      return usageError(std::string(option) + " goes with --publish");
    }
  }
  if (parser.count("--today") > 0) {
    Date day;
    // Reads into a local date first; line.today changes only when the text is a valid date, and
    // without --today it is left as it was.
    if (!readCalendarDate(today, day)) return usageError(calendarDateProblem(today));
    line.today = day;
  }
  if (parser.count("--logo") > 0) {
    // The parser may have handed over the next option as the file name. The file itself is not
    // looked at here, so a missing or unsuitable picture is not found at this point.
    if (logo.empty() || looksLikeOption(logo)) return usageError("--logo needs a picture file");
    line.logo = logo;
  }
  return line;
}

// A text of an option in the league's code page (leagueText, in the line's encoding); nothing,
// with the usage error in `line.error`, when it cannot be kept. A text kept in its nearest form
// adds a warning.
std::optional<std::string> readText(CommandLine& line, std::string_view option,
                                    std::string_view given, std::size_t longest) {
  // A refusal only fills line.error and leaves line.action alone, so each caller must test the
  // result and turn the error into a usage error itself. `longest` is the limit of the field the
  // text is meant for.
  const LeagueText kept = leagueText(given, line.argumentEncoding, longest);
  std::string name(option);
  if (kept.refusal == LeagueText::Refusal::tooLong) {
    line.error = name + " " + kept.problem;
    return std::nullopt;
  }
  if (kept.refusal != LeagueText::Refusal::none) {
    line.error = quoted(name + " ", given, " " + kept.problem);
    return std::nullopt;
  }
  // A text that had to be altered is still accepted, and the warning travels with the line. If a
  // later reader finds a usage error, the warning is dropped along with the rest.
  if (kept.changed)
    line.warnings.push_back(name + " " + keptAsText(given, kept, line.argumentEncoding));
  return kept.text;
}

// Keeps the order in which values were first given. The comparison is on the value as read, not as
// typed, so for start times the equality of Time decides and not the spelling.
template <typename T>
void addOnce(std::vector<T>& values, const T& value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

// Reads the options of --generate into the schedule's choices; each value is checked here, the
// teams and the division when the league is read.
CommandLine readGenerateValues(CommandLine line, const CLI::App& parser,
                               const GenerateValues& values, bool weeks) {
  const bool generate = line.action == CommandLine::Action::generate;
  const bool deleteGames = line.action == CommandLine::Action::deleteGames;
  // Goes through all seven options and refuses those given without --generate. --division is let
  // through for --delete-games, which uses it to choose games by their teams.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string name(kValueOptions[kFirstGenerateOption + i].name);
    if (name == "--division" && deleteGames) continue;
    if (parser.count(name) > 0 && !generate) return usageError(name + " goes with --generate");
  }
  for (const char* flag : {"--each-division", "--weeks"}) {
    if (parser.count(flag) > 0 && !generate) {
      return usageError(std::string(flag) + " goes with --generate");
    }
  }
  // Unpacked by position, so these names must follow the order of kValueOptions from --division
  // on.
  const auto& [division, cycles, first, days, skip, times, locations] = values;
  // Read before the return for other actions because --delete-games needs it as well. For an
  // action that takes no --division, the loop above has already refused it.
  if (parser.count("--division") > 0) {
    if (division.find('/') == std::string::npos) {
      return usageError(quoted("", division, " is no CONFERENCE/DIVISION"));
    }
    // Two names and the slash between them, each as long as the Division dialog takes.
    const std::optional<std::string> names =
        readText(line, "--division", division, 2 * kDivisionNameLength + 1);
    if (!names) return usageError(std::move(line.error));
    line.division = *names;
  }
  if (!generate) return line;
  ScheduleChoices& choices = line.schedule;
  line.eachDivision = parser.count("--each-division") > 0;
  // One names a single division and the other asks for each of them, so together they would leave
  // the choice open.
  if (line.eachDivision && parser.count("--division") > 0) {
    return usageError("--division and --each-division exclude each other");
  }
  if (parser.count("--cycles") > 0) {
    // Exactly one character from '1' to '4' is accepted, so "04" and "+2" are refused, and the
    // subtraction below turns '3' into 3 without any further range check.
    if (cycles.size() != 1 || cycles[0] < '1' || cycles[0] > '4') {
      return usageError(quoted("", cycles, " is no number of cycles from 1 to 4"));
    }
    choices.cycles = cycles[0] - '0';
  }
  choices.weeks = weeks;
  // Only a schedule by dates needs a first day and weekdays. With --weeks, --first and --days are
  // not asked for, and these two and --skip are not read.
  if (!weeks) {
    if (parser.count("--first") == 0)
      return usageError("--generate needs --first M/D/Y or --weeks");
    if (!readCalendarDate(first, choices.first)) return usageError(calendarDateProblem(first));
    if (parser.count("--days") == 0) return usageError("--generate needs --days or --weeks");
    for (const std::string& name : splitList(days, false)) {
      int day = 0;
      if (!readDayName(name, day)) {
        return usageError(quoted("", name, " is no day name (sun, mon, tue, wed, thu, fri, sat)"));
      }
      // Each weekday is a switch, so "sat,sat" does the same as "sat", and the order of the names
      // has no effect. `day` is used as the index and has to lie within playDays.
      choices.playDays[static_cast<std::size_t>(day)] = true;
    }
    for (const std::string& text : splitList(skip, false)) {
      Date date;
      if (!readCalendarDate(text, date)) return usageError(calendarDateProblem(text));
      choices.skipDates.push_back(date);
    }
  }
  // Start times are needed in both forms, by dates and by weeks, so this test stands outside the
  // block above.
  if (parser.count("--times") == 0) return usageError("--generate needs --times");
  for (const std::string& text : splitList(times, false)) {
    Time time;
    if (!readClockTime(text, time)) {
      return usageError(quoted("", text, " is no start time such as 6:00pm"));
    }
    addOnce(choices.times, time);
  }
  for (const std::string& text : splitList(locations, false)) {
    // As the Game dialog takes a location.
    const std::optional<std::string> location =
        readText(line, "--locations", text, kGameLocationLength);
    // readText has put its message in line.error; moving it out before `line` is given up keeps
    // the text that names the refused location.
    if (!location) return usageError(std::move(line.error));
    addOnce(choices.locations, *location);
  }
  // Counted after the loops, when repeats are gone: "6pm,6pm,7pm,8pm,9pm" is five entries but four
  // times, and passes. Testing the length of the typed list instead would refuse it.
  if (choices.times.size() > kMostStartTimes) return usageError("--times takes at most 4 times");
  if (choices.locations.size() > kMostLocations) {
    return usageError("--locations takes at most 4 locations");
  }
  return line;
}

// A date of an option, or the usage error's message in `problem`.
std::optional<Date> readOptionDate(std::string_view text, std::string& problem) {
  // `problem` is written only on failure. readMoveValues depends on that, since it takes an empty
  // `problem` to mean that every date so far was good.
  Date date;
  if (readCalendarDate(text, date)) return date;
  problem = calendarDateProblem(text);
  return std::nullopt;
}

// HOME,VISITOR of --free-slots: two team numbers, not the same.
CommandLine readTeamPair(CommandLine line) {
  const std::vector<std::string> teams = splitList(line.target, false);
  // The size is tested first because the two elements are read right after it. "11,12" sets home
  // to 11 and visitor to 12; "11", "11,12,13" and "11,x" all get the same message.
  if (teams.size() != 2 || !readNumber(teams[0], line.home) ||
      !readNumber(teams[1], line.visitor)) {
    return usageError(quoted("", line.target, " is no HOME,VISITOR pair of team numbers"));
  }
  // Compares the numbers and not the texts, so "7,07" is refused too.
  if (line.home == line.visitor)
    return usageError(quoted("", line.target, ": a team cannot play itself"));
  return line;
}

// Reads the options of --free-slots, --postpone and --delete-games; each goes with its action
// only. The teams, the division and the location are looked up when the league is read.
CommandLine readMoveValues(CommandLine line, const CLI::App& parser, const MoveValues& values) {
  using Action = CommandLine::Action;
  // Unpacked by position, in the order of kMoveOptions.
  const auto& [after, count, location, from, to] = values;
  const struct {
    const char* name;
    Action action;
  } owners[] = {{"--after", Action::freeSlots},   {"--count", Action::freeSlots},
                {"--location", Action::postpone}, {"--from", Action::deleteGames},
                {"--to", Action::deleteGames},    {"--unplayed", Action::deleteGames}};
  // Each option here has exactly one action, whose name the message takes from the action table.
  // --division is not in the list because readGenerateValues, which runs earlier, has already
  // judged it.
  for (const auto& owner : owners) {
    if (parser.count(owner.name) > 0 && line.action != owner.action) {
      return usageError(std::string(owner.name) + " goes with " +
                        std::string(actionName(owner.action)));
    }
  }
  std::string problem;
  // An option that was not given leaves its date empty and counts as success. Once a date has
  // failed, `problem` stays filled and later calls return false as well.
  const auto dateOf = [&](const char* name, const std::string& text, std::optional<Date>& date) {
    if (parser.count(name) > 0) date = readOptionDate(text, problem);
    return problem.empty();
  };
  switch (line.action) {
    case Action::freeSlots:
      if (!dateOf("--after", after, line.after)) return usageError(std::move(problem));
      if (parser.count("--count") > 0) {
        std::int16_t number = 0;
        // readNumber has already refused what does not fit in 16 bits, such as 70000, so the range
        // test sees the true number: 0 and 1000 fail, 1 and 999 pass.
        if (!readNumber(count, number) || number < 1 || number > 999) {
          return usageError(quoted("", count, " is no number of slots from 1 to 999"));
        }
        line.count = static_cast<std::size_t>(number);
      }
      return readTeamPair(std::move(line));
    case Action::postpone: {
      // The date is the action's own value, not an option, so here it must be present and valid.
      const std::optional<Date> date = readOptionDate(line.target, problem);
      if (!date) return usageError(std::move(problem));
      line.date = *date;
      if (parser.count("--location") > 0) {
        // A filter on the games' locations, which a league file may hold longer than typed.
        const std::optional<std::string> place =
            readText(line, "--location", location, kMaxTextLength);
        if (!place) return usageError(std::move(line.error));
        // A text of nothing but spaces and tabs would be a filter that names no place, so it is
        // refused. Leaving --location out is the way to ask for games at any location.
        if (place->find_first_not_of(" \t") == std::string::npos) {
          return usageError("--location needs a location");
        }
        line.location = *place;
      }
      return line;
    }
    case Action::deleteGames:
      // --to is read only if --from was good, so with two bad dates the message is about --from.
      if (!dateOf("--from", from, line.from) || !dateOf("--to", to, line.to)) {
        return usageError(std::move(problem));
      }
      // The order matters only when both ends are given. Equal dates are allowed and ask for a
      // single day.
      if (line.from && line.to && *line.to < *line.from) {
        // The inner call builds " comes after --to 'B'" and the outer one puts "--from 'A'" before
        // it; both show the dates as they were typed.
        return usageError(quoted("--from ", from, quoted(" comes after --to ", to, "")));
      }
      line.unplayedOnly = parser.count("--unplayed") > 0;
      return line;
    // The other actions take none of these options, and the loop above has refused any that were
    // given.
    default:
      return line;
  }
}

}  // namespace

// The options are declared to CLI11 here: an action option in kActionOptions (with its value,
// where it takes one, bound to the CommandLine being filled), an option that changes an action
// below with its value checked in readOptionValues. Arguments that are not options stay, in their
// order, for readArguments; unknown options stay with them (allow_extras) so that they are
// reported in this program's own words.
CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             TextEncoding argumentEncoding) {
  using Action = CommandLine::Action;
  // The parser keeps references to this line's fields and to the strings below and fills them
  // during parse. They must therefore outlive the parser's work, and `line` may be moved on only
  // after parse has returned.
  CommandLine line;
  line.argumentEncoding = argumentEncoding;
  CLI::App parser;
  // Without arguments this removes the library's own help option, so that -h and --help can be
  // declared from the table like any other action and answered with this program's text.
  parser.set_help_flag();
  parser.allow_extras();
  std::string exportFormat;
  std::vector<ActionOption> actions;
  for (const ActionName& entry : kActionOptions) {
    const std::string names(entry.names);
    CLI::Option* option = nullptr;
    if (entry.needsValue.empty()) {
      // Disabling the override makes the parser refuse "--check=x", which parseFailure then
      // reports as an unknown option.
      option = parser.add_flag(names)->disable_flag_override();
    } else {
      // Several actions share line.target. That works because the loop after the parse refuses a
      // second action, so no value written over another is ever used.
      option = parser.add_option(names,
                                 entry.action == Action::exportLeague ? exportFormat : line.target);
    }
    actions.push_back({option, entry.action});
  }
  std::string format;
  std::string encoding;
  std::string team;
  parser.add_option("--format", format);
  parser.add_option("--encoding", encoding);
  parser.add_option("--team", team);
  std::string today;
  std::string logo;
  parser.add_option("--today", today);
  parser.add_option("--logo", logo);
  parser.add_flag("--dry-run", line.dryRun)->disable_flag_override();
  parser.add_flag("--allow-clashes", line.allowClashes)->disable_flag_override();
  GenerateValues generateValues;
  // The index shift pairs generateValues[0] with --division; readGenerateValues uses the same
  // shift to find the names again.
  for (std::size_t i = 0; i < generateValues.size(); ++i) {
    parser.add_option(std::string(kValueOptions[kFirstGenerateOption + i].name), generateValues[i]);
  }
  MoveValues moveValues;
  for (std::size_t i = 0; i < moveValues.size(); ++i) {
    parser.add_option(std::string(kMoveOptions[i].name), moveValues[i]);
  }
  parser.add_flag("--unplayed")->disable_flag_override();
  bool weeks = false;
  parser.add_flag("--each-division")->disable_flag_override();
  parser.add_flag("--weeks", weeks)->disable_flag_override();

  // This form of CLI11's parse takes its arguments from the back of the vector, so the first one
  // has to stand last.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    parser.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // The one place where the library's exceptions end: they become a usage error.
    return usageError(parseFailure(parser, arguments, error));
  }
  // Goes through the options in the order they were given, so of two actions the first is kept and
  // the second is the one named in the error. Options that are not actions are skipped.
  for (const CLI::Option* given : parser.parse_order()) {
    const auto chosen = std::find_if(actions.begin(), actions.end(),
                                     [given](const ActionOption& a) { return a.option == given; });
    if (chosen == actions.end()) continue;
    // run stands for no action chosen yet, so any other value means that an action option came
    // before.
    if (line.action != Action::run) {
      return usageError(quoted("unexpected argument ", given->get_name(), ""));
    }
    line.action = chosen->action;
  }
  line = readOptionValues(std::move(line), parser, exportFormat, format, encoding, team);
  // The chain has to stop at an error. The next reader would see an action that is neither
  // --generate nor any other and could replace the real message with one such as "--cycles goes
  // with --generate".
  if (line.action == Action::usageError) return line;
  line = readGenerateValues(std::move(line), parser, generateValues, weeks);
  if (line.action == Action::usageError) return line;
  line = readMoveValues(std::move(line), parser, moveValues);
  if (line.action == Action::usageError) return line;
  line = readPublishValues(std::move(line), parser, today, logo);
  if (line.action == Action::usageError) return line;
  // The plain arguments come last, so a misplaced or bad known option is reported before an
  // unknown one or a missing league. The list from remaining() is a temporary that lives until the
  // call ends; what is kept of it is copied into the line.
  return readArguments(std::move(line), parser.remaining());
}

// parseCommandLine sets the encoding only when --encoding was given. A caller that wants another
// default than code page 437 has to set it in the line before calling this.
std::string printedText(std::string_view leagueBytes, const CommandLine& commandLine) {
  return encodedText(leagueBytes, commandLine.encoding.value_or(TextEncoding::cp437));
}

// Together with leagueBaseName this splits a name so that the two parts joined give the file's
// name: "city.lge" gives "city" and ".lge", keeping the typed case, and "CITY" gives "CITY" and
// the standard extension.
std::string leagueExtension(std::string_view name) {
  return std::string(endsWithExtension(name) ? name.substr(name.size() - kExtension.size())
                                             : kExtension);
}

// Only one extension is taken off, and a name that consists of nothing but the extension gives an
// empty base.
std::string leagueBaseName(std::string_view name) {
  return std::string(endsWithExtension(name) ? name.substr(0, name.size() - kExtension.size())
                                             : name);
}

std::string usageText() {
  // Also part of helpText. Nothing ties these lines to the option tables, so a changed option has
  // to be changed here by hand.
  return "usage: tabulon [LEAGUE]\n"
         "       tabulon --report standings|table|schedule|results|teamlist LEAGUE\n"
         "       tabulon --report datescores M/D/Y LEAGUE\n"
         "       tabulon --report teamrecord NUMBER LEAGUE\n"
         "       tabulon --check LEAGUE\n"
         "       tabulon --report ... --format text|csv|json [--encoding cp437|utf-8] LEAGUE\n"
         "       tabulon --export json LEAGUE\n"
         "       tabulon --export ics [--team NUMBER] LEAGUE\n"
         "       tabulon --publish DIR [--today M/D/Y] [--logo FILE] LEAGUE\n"
         "       tabulon --import-teams|--import-games FILE.csv [--dry-run] LEAGUE\n"
         "       tabulon --import-games FILE.csv --allow-clashes [--dry-run] LEAGUE\n"
         "       tabulon --rules-set KEY=VALUE LEAGUE\n"
         "       tabulon --generate [--division CONFERENCE/DIVISION | --each-division]\n"
         "               [--cycles K] --first M/D/Y --days sat,sun [--skip M/D/Y,...]\n"
         "               --times 6:00pm,7:30pm [--locations \"North Park,South Park\"]\n"
         "               [--weeks] [--dry-run [--encoding cp437|utf-8]] LEAGUE\n"
         "       tabulon --free-slots HOME,VISITOR [--after M/D/Y] [--count N] LEAGUE\n"
         "       tabulon --postpone M/D/Y [--location L] [--dry-run] LEAGUE\n"
         "       tabulon --delete-games [--from M/D/Y] [--to M/D/Y] [--division C/D]\n"
         "               [--unplayed] [--dry-run] LEAGUE\n"
         "       tabulon --help | --version\n";
}

std::string usageErrorText(std::string_view error) {
  std::string text = "tabulon: ";
  // Expects the message without the program's name and without a line end; both are added here.
  text.append(error).append("\nTry 'tabulon --help'.\n");
  return text;
}

std::string helpText() {
  // The literals on either side of usageText() are joined by the compiler first, and the
  // std::string between them is what makes the two additions possible. Defaults and limits named
  // in the text, such as 10 slots, are plain words that do not follow the code when it changes.
  return "Tabulon keeps the records of a sports league: teams, divisions, games and scores,\n"
         "with standings and schedules on the screen, the printer or in text files.\n\n" +
         usageText() +
         "\n"
         "  LEAGUE            open the league file LEAGUE.LGE (a name ending in .LGE is used\n"
         "                    as it is) once the Version box is closed; found in any case\n"
         "                    when no file has the name as given and only one matches; with\n"
         "                    no such file, a new, empty league of that name (written by the\n"
         "                    first Save)\n"
         "  --report R ...    write report R of the league to standard output and exit\n"
         "  --check LEAGUE    read the league file and print its teams, games, played games\n"
         "                    and divisions, every clash and each team with games in no\n"
         "                    division, or where it is damaged\n"
         "  --format F        with --report: text, csv or json (UTF-8)\n"
         "  --encoding E      with a text report: cp437 or utf-8 (default: the locale's)\n"
         "  --export json     write the whole league as JSON to standard output\n"
         "  --export ics      write the league's games as an iCalendar calendar (RFC 5545)\n"
         "                    to standard output, in the time zone of the league's rules\n"
         "  --team NUMBER     with --export ics: only that team's games\n"
         "  --publish DIR     write the league as a static web site into the folder DIR,\n"
         "                    with league.ics and a calendar per team\n"
         "  --today M/D/Y     with --publish: build the site around that day (default:\n"
         "                    today): its next games and the schedule from its week on\n"
         "  --logo FILE       with --publish: show the picture FILE (PNG, JPEG, GIF or\n"
         "                    WebP, at most 5 MB) at the top of every page\n"
         "  --import-teams FILE, --import-games FILE\n"
         "                    add the teams or games of a CSV file to the league, all or\n"
         "                    nothing; every bad row is named with its line, a game that\n"
         "                    clashes with another (one field at one time, a team twice\n"
         "                    on a date) too\n"
         "  --allow-clashes   with --import-games: add the games that clash all the same\n"
         "  --dry-run         with an import: check and say what would be added; with\n"
         "                    --generate: print the games and write nothing; with\n"
         "                    --postpone or --delete-games: print and write nothing\n"
         "  --generate ...    add a season of round robins to the league (each pair of its\n"
         "                    teams meets K times, 1 by default) on the days, start times\n"
         "                    and locations given, and write the league file; --weeks for\n"
         "                    Week 1, 2, ... instead of dates; --dry-run prints the games as\n"
         "                    the Schedule report would and writes nothing\n"
         "  --free-slots HOME,VISITOR\n"
         "                    print the free slots for a game of the two teams (numbers),\n"
         "                    nearest first, one a line (M/D/YY TIME LOCATION): later days\n"
         "                    on the weekdays the league plays, at its start times and\n"
         "                    locations, where neither team plays that day, the field is\n"
         "                    free and the league's rules allow it; after --after M/D/Y\n"
         "                    (default today), at most --count N (default 10)\n"
         "  --postpone M/D/Y  move every unplayed game of the date (with --location L, at L\n"
         "                    only) to the nearest free slot, the fairest there to its\n"
         "                    teams' times and fields, print each move (OLD -> NEW) and\n"
         "                    write the league; when a game finds no slot, nothing moves\n"
         "  --delete-games    delete the games --from M/D/Y --to M/D/Y (either may be left\n"
         "                    out), between the teams of --division C/D, --unplayed ones\n"
         "                    only; print each and write the league\n"
         "  --help            print this text\n"
         "  --version         print the version\n\n"
         "Environment: TABULON_PRINTER (file or device the printer output goes to, or\n"
         "|COMMAND to run), TABULON_ENCODING (cp437 or utf-8: what is printed and the\n"
         ".TXT files; by default the locale's), SOURCE_DATE_EPOCH (the calendars' stamp),\n"
         "COMSPEC and SHELL (the DOS Shell command's interpreter), ESCDELAY, NO_COLOR,\n"
         "TERM.\n"
         "The full help: press F1 in the program; tabulon(1) holds it too (section HELP).\n";
}
