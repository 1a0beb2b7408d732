#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/reporttext.h"
#include "schedule/schedule.h"
#include "terminal/textencoding.h"

// What the command line asks for. Without arguments the program runs as usual; with a league
// name it runs and opens that league once the Version box is closed.
struct CommandLine {
  enum class Action {
    run,
    report,
    check,
    exportLeague,
    publish,
    importTeams,
    importGames,
    generate,
    setRule,
    freeSlots,
    postpone,
    deleteGames,
    help,
    version,
    usageError
  };
  enum class Format { text, csv, json };
  enum class ExportFormat { json, ics };

  Action action = Action::run;
  // The league as given (run: may be empty for none).
  std::string league;
  Report report = Report::standings;
  ReportChoice choice;           // the date of dateScores, the team of teamRecord
  Format format = Format::text;  // --report
  ExportFormat exportFormat = ExportFormat::json;
  std::optional<std::int16_t> team;  // --export ics: only this team's games
  // --report with the text format, --generate --dry-run: the encoding of the report printed;
  // none given, outputEncoding() (main decides).
  std::optional<TextEncoding> encoding;
  // publish: the site's folder; importTeams, importGames: the CSV file; setRule: KEY=VALUE
  std::string target;
  // publish: the day the site is built around (--today; none: this day) and its logo (--logo).
  std::optional<Date> today;
  std::string logo;
  // importTeams, importGames, generate, postpone, deleteGames: check and tell, change nothing
  bool dryRun = false;
  bool allowClashes = false;  // importGames: rows that clash are added, each with a warning
  // generate: every choice but the teams, which the league gives: all of them, those of the
  // division named "CONFERENCE/DIVISION", or each division on its own.
  // Their texts (the locations, the division's names) in the league's code page, read in the
  // arguments' encoding through leagueText.
  ScheduleChoices schedule;
  // generate, deleteGames: "CONFERENCE/DIVISION" (in the league's code page), empty for none.
  std::string division;
  bool eachDivision = false;
  // freeSlots: the two teams, the slots after `after` (none: after today), at most `count`.
  std::int16_t home = 0;
  std::int16_t visitor = 0;
  std::optional<Date> after;
  std::size_t count = 10;
  // postpone: the date, and the location (league code page) when only its games move.
  Date date;
  std::string location;
  // deleteGames: the games from `from` to `to` (calendar dates), unplayed only with
  // `unplayedOnly`, of `division` when it is not empty.
  std::optional<Date> from;
  std::optional<Date> to;
  bool unplayedOnly = false;
  // A line for each text kept in its nearest form: "--locations 'São' kept as 'Sao'".
  std::vector<std::string> warnings;
  TextEncoding argumentEncoding = TextEncoding::utf8;  // as parseCommandLine was told
  // For usageError: what was wrong, one line without the program name.
  std::string error;
};

// Reads the arguments after the program name, whose texts are written in `encoding` (main: the
// locale's, localeIsUtf8). Never fails: anything it cannot use gives Action::usageError with the
// reason.
CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             TextEncoding encoding = TextEncoding::utf8);

// A report of the league's bytes as the command line prints it: in the line's encoding, the
// league's own bytes when it has none.
std::string printedText(std::string_view leagueBytes, const CommandLine& commandLine);

// The league file's base name (as File > Open takes it): the name without a ".LGE" of any case.
std::string leagueBaseName(std::string_view name);
// The extension of the file the name names: its own ".LGE" in whatever case it is written, else
// ".LGE".
std::string leagueExtension(std::string_view name);

// The texts of --help (several lines) and of its usage part.
std::string helpText();
std::string usageText();
// What a usage error prints on standard error: "tabulon: ERROR" and, on a line of its own,
// "Try 'tabulon --help'." (the error stays on a small screen; the help is one option away).
std::string usageErrorText(std::string_view error);
inline constexpr std::string_view kVersionText = "Tabulon 1.0s";
