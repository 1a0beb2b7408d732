#pragma once

#include <span>
#include <string>
#include <string_view>

#include "reports/reporttext.h"
#include "schedule/schedule.h"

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
    help,
    version,
    usageError
  };
  enum class Format { text, csv, json };
  // The text report's encoding; automatic follows the locale's character set (main decides).
  enum class Encoding { automatic, cp437, utf8 };

  Action action = Action::run;
  // The league as given (run: may be empty for none).
  std::string league;
  Report report = Report::standings;
  ReportChoice choice;                      // the date of dateScores, the team of teamRecord
  Format format = Format::text;             // --report
  Encoding encoding = Encoding::automatic;  // --report with the text format
  std::string target;   // publish: the site's folder; importTeams, importGames: the CSV file
  bool dryRun = false;  // importTeams, importGames, generate: check and tell, change nothing
  // generate: every choice but the teams, which the league gives: all of them, those of the
  // division named "CONFERENCE/DIVISION", or each division on its own.
  ScheduleChoices schedule;
  std::string division;
  bool eachDivision = false;
  // For usageError: what was wrong, one line without the program name.
  std::string error;
};

// Reads the arguments after the program name. Never fails: anything it cannot use gives
// Action::usageError with the reason.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The file a league name names: the name as given when it ends in ".LGE" in any case, otherwise
// the name followed by ".LGE".
std::string leaguePath(std::string_view name);
// The league file's base name (as File > Open takes it): the name without a ".LGE" of any case.
std::string leagueBaseName(std::string_view name);
// The extension of that file: the name's own ".LGE" in whatever case it is written, else ".LGE".
std::string leagueExtension(std::string_view name);

// The texts of --help (several lines) and of the short usage printed after an error.
std::string helpText();
std::string usageText();
inline constexpr std::string_view kVersionText = "Tabulon 1.0s";
