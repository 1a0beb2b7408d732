/*
 * Checks how a list of arguments becomes a CommandLine, or a usage error with its exact text, and
 * tests the helpers for help, printed encoding and league file names. Most tests are tables: a
 * loop hands the row's arguments to parse and compares the fields of the result with the row.
 * SCOPED_TRACE names the row, since a failed expectation would otherwise point to a line that all
 * rows share. Refused lines are compared by their whole message, so a new wording in the parser
 * needs the same wording here. A new option usually wants a row that accepts it and one that
 * refuses it beside the wrong action.
 */
#include "app/commandline.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Takes a vector so that a test can write its arguments as a braced list. The program's name is
// not among them. The vector ends with this call, but the views point to string literals, which
// live on.
CommandLine parse(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

TEST(CommandLineTest, ValidLines) {
  using Action = CommandLine::Action;
  // The report is stated for every row, so a line without --report must leave it at standings.
  struct Row {
    std::vector<std::string_view> arguments;
    Action action;
    std::string league;
    Report report;
  };
  // With no arguments the program runs without a league. A lone "-" counts as a league name, not
  // as an option, and "-7" after teamrecord is taken as the value although it starts like an
  // option.
  const std::vector<Row> rows = {
      {{}, Action::run, "", Report::standings},
      {{"CITY"}, Action::run, "CITY", Report::standings},
      {{"city.lge"}, Action::run, "city.lge", Report::standings},
      {{"-"}, Action::run, "-", Report::standings},
      {{"--help"}, Action::help, "", Report::standings},
      {{"-h"}, Action::help, "", Report::standings},
      {{"--version"}, Action::version, "", Report::standings},
      {{"--check", "CITY"}, Action::check, "CITY", Report::standings},
      {{"--report", "standings", "CITY"}, Action::report, "CITY", Report::standings},
      {{"--report", "schedule", "A.LGE"}, Action::report, "A.LGE", Report::schedule},
      {{"--report", "results", "CITY"}, Action::report, "CITY", Report::results},
      {{"--report", "teamlist", "CITY"}, Action::report, "CITY", Report::teamList},
      {{"--report", "datescores", "3/5/92", "CITY"}, Action::report, "CITY", Report::dateScores},
      {{"--report", "teamrecord", "-7", "CITY"}, Action::report, "CITY", Report::teamRecord},
  };
  for (const Row& row : rows) {
    // The whole line is joined because the first argument would not tell the --report rows apart,
    // and the empty row has no first argument.
    std::string joined;
    for (std::string_view a : row.arguments) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = parse(row.arguments);
    // The parser's message is printed on a failure, which tells why a line that should be valid
    // was refused.
    EXPECT_EQ(line.action, row.action) << line.error;
    EXPECT_EQ(line.league, row.league);
    EXPECT_EQ(line.report, row.report);
  }
}

TEST(CommandLineTest, ReportValues) {
  // The year is held as two digits: 2092 becomes 92. Years outside 2000-2099 are refused, as the
  // rows of InvalidLines show, so two digits are enough to tell the century.
  const CommandLine dates = parse({"--report", "datescores", "12/31/2092", "CITY"});
  EXPECT_EQ(dates.choice.date.kind, DateKind::calendar);
  EXPECT_EQ(dates.choice.date.month, 12);
  EXPECT_EQ(dates.choice.date.day, 31);
  EXPECT_EQ(dates.choice.date.year, 92);

  // 32767 is the largest signed 16-bit number and must still be accepted; 40000, beyond it, is
  // refused in InvalidLines.
  const CommandLine record = parse({"--report", "teamrecord", "32767", "CITY"});
  EXPECT_EQ(record.choice.teamNumber, 32767);
}

// Fixes which message wins when a line has more than one fault. An unknown option goes before a
// missing league: "--check -x" reports -x. A year out of range goes before a day that does not
// exist: 2/29/1900 is reported for its year, though 1900 was no leap year either.
TEST(CommandLineTest, InvalidLines) {
  struct Row {
    std::vector<std::string_view> arguments;
    std::string error;
  };
  // The date rows break the form one way at a time: too few parts, too many, an empty part, a
  // letter. The same bad day gives a longer text after --today than after datescores, so the two
  // cannot share an expected message.
  const std::vector<Row> rows = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x", "CITY"}, "unknown option '-x'"},
      {{"CITY", "RIVER"}, "unexpected argument 'RIVER'"},
      {{"--help", "CITY"}, "unexpected argument 'CITY'"},
      {{"--check"}, "--check needs one league"},
      {{"--check", "A", "B"}, "--check needs one league"},
      {{"--report"}, "--report needs a report name and a league"},
      {{"--report", "bogus", "CITY"}, "unknown report 'bogus'"},
      {{"--report", "standings"}, "--report standings needs a league"},
      {{"--report", "standings", "A", "B"}, "unexpected argument 'B'"},
      {{"--report", "datescores", "CITY"}, "--report datescores needs M/D/Y and a league"},
      {{"--report", "datescores", "3/5", "CITY"}, "'3/5' is no date of the form M/D/Y"},
      {{"--report", "datescores", "3/5/92/1", "CITY"}, "'3/5/92/1' is no date of the form M/D/Y"},
      {{"--report", "datescores", "3//92", "CITY"}, "'3//92' is no date of the form M/D/Y"},
      {{"--report", "datescores", "a/5/92", "CITY"}, "'a/5/92' is no date of the form M/D/Y"},
      {{"--report", "teamrecord", "CITY"}, "--report teamrecord needs NUMBER and a league"},
      {{"--report", "teamrecord", "x1", "CITY"}, "'x1' is no team number"},
      {{"--report", "teamrecord", "40000", "CITY"}, "'40000' is no team number"},
      {{"--report", "teamrecord", "", "CITY"}, "'' is no team number"},
      // Lines an option parser reads differently from a word-by-word reading.
      {{"--"}, "unknown option '--'"},
      {{"--check=x", "CITY"}, "unknown option '--check=x'"},
      {{"--report=standings", "CITY"}, "unknown option '--report=standings'"},
      {{"--help", "--version"}, "unexpected argument '--version'"},
      {{"--check", "--check", "CITY"}, "unexpected argument '--check'"},
      {{"CITY", "-x"}, "unexpected argument '-x'"},
      {{"--check", "-x"}, "unknown option '-x'"},
      {{"--report", "standings", "-x"}, "unknown option '-x'"},
      {{"-abc"}, "unknown option '-abc'"},
      // The exchange options.
      {{"--report", "datescores", "2/30/92", "CITY"}, "'2/30/92' is no real date"},
      {{"--report", "datescores", "3/1/2125", "CITY"}, "'3/1/2125' has a year outside 2000-2099"},
      {{"--report", "datescores", "1/1/1850", "CITY"}, "'1/1/1850' has a year outside 2000-2099"},
      {{"--report", "datescores", "2/29/1900", "CITY"}, "'2/29/1900' has a year outside 2000-2099"},
      {{"--report", "datescores", "0/0/0", "CITY"}, "'0/0/0' is no real date"},
      {{"--report", "standings", "--format", "xml", "CITY"}, "unknown format 'xml'"},
      {{"--report", "standings", "CITY", "--format"}, "--format needs text, csv or json"},
      {{"--format", "csv", "--check", "CITY"}, "--format goes with --report"},
      {{"--report", "standings", "--encoding", "latin1", "CITY"}, "unknown encoding 'latin1'"},
      {{"--report", "standings", "--format", "csv", "--encoding", "utf-8", "CITY"},
       "--encoding goes with a text report or --generate --dry-run"},
      {{"--check", "--encoding", "utf-8", "CITY"},
       "--encoding goes with a text report or --generate --dry-run"},
      {{"--generate", "--weeks", "--times", "6pm", "--encoding", "cp437", "CITY"},
       "--encoding goes with a text report or --generate --dry-run"},
      {{"--encoding"}, "--encoding needs cp437 or utf-8"},
      {{"--export", "csv", "CITY"}, "unknown export format 'csv'"},
      {{"--export"}, "--export needs json or ics and a league"},
      {{"--export", "ics"}, "--export needs one league"},
      {{"--export", "ics", "CITY", "--team"}, "--team needs a team number"},
      {{"--export", "ics", "--team", "x", "CITY"}, "'x' is no team number"},
      {{"--export", "ics", "--team", "40000", "CITY"}, "'40000' is no team number"},
      {{"--export", "json", "--team", "3", "CITY"}, "--team goes with --export ics"},
      {{"--team", "3", "--report", "schedule", "CITY"}, "--team goes with --export ics"},
      {{"--export", "json"}, "--export needs one league"},
      {{"--publish", "--check", "CITY"}, "--publish needs a folder and a league"},
      {{"--publish", "site", "A", "B"}, "--publish needs one league"},
      {{"--import-teams"}, "--import-teams needs a CSV file and a league"},
      {{"--import-games", "g.csv"}, "--import-games needs one league"},
      {{"--import-games", "g.csv", "--import-teams", "t.csv", "CITY"},
       "unexpected argument '--import-teams'"},
      {{"--dry-run", "--check", "CITY"},
       "--dry-run goes with --import-teams, --import-games, --generate, --postpone or "
       "--delete-games"},
      {{"--import-teams", "t.csv", "--allow-clashes", "CITY"},
       "--allow-clashes goes with --import-games"},
      {{"--allow-clashes", "CITY"}, "--allow-clashes goes with --import-games"},
      {{"--publish", "site", "-x", "CITY"}, "unknown option '-x'"},
      {{"--rules-set"}, "--rules-set needs KEY=VALUE and a league"},
      {{"--rules-set", "standings.win=3"}, "--rules-set needs one league"},
      {{"--rules-set", "standings.win", "CITY"}, "'standings.win' is no KEY=VALUE"},
      {{"--publish", "site", "--today", "2/30/26", "CITY"},
       "'2/30/26' is no real date of the form M/D/Y"},
      {{"--publish", "site", "--today", "4/11/2126", "CITY"},
       "'4/11/2126' has a year outside 2000-2099"},
      {{"--publish", "site", "CITY", "--today"}, "--today needs M/D/Y"},
      {{"--report", "standings", "--today", "4/11/26", "CITY"}, "--today goes with --publish"},
      {{"--publish", "site", "CITY", "--logo"}, "--logo needs a picture file"},
      {{"--publish", "site", "--logo", "", "CITY"}, "--logo needs a picture file"},
      {{"--check", "--logo", "logo.png", "CITY"}, "--logo goes with --publish"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    const CommandLine line = parse(row.arguments);
    // The action is checked as well as the text, so that a line with a message cannot pass while
    // still asking for work to be done.
    EXPECT_EQ(line.action, CommandLine::Action::usageError);
    EXPECT_EQ(line.error, row.error);
  }
}

TEST(CommandLineTest, CalendarExport) {
  const struct {
    std::vector<std::string_view> arguments;
    CommandLine::ExportFormat format;
    // Empty means that no --team was given, which is different from every team number.
    std::optional<std::int16_t> team;
  } rows[] = {
      {{"--export", "json", "CITY"}, CommandLine::ExportFormat::json, std::nullopt},
      {{"--export", "ics", "CITY"}, CommandLine::ExportFormat::ics, std::nullopt},
      {{"--team", "7", "--export", "ics", "CITY"}, CommandLine::ExportFormat::ics, 7},
      {{"--export", "ics", "--team=12", "CITY"}, CommandLine::ExportFormat::ics, 12},
  };
  // The rows also place --team before the action and join its value with "=". That form works
  // here, while "--report=standings" is an unknown option in InvalidLines.
  for (const auto& row : rows) {
    const CommandLine line = parse(row.arguments);
    // front() needs at least one argument, so a row with an empty list must not be added here.
    SCOPED_TRACE(row.arguments.front());
    EXPECT_EQ(line.action, CommandLine::Action::exportLeague) << line.error;
    EXPECT_EQ(line.exportFormat, row.format);
    EXPECT_EQ(line.team, row.team);
    EXPECT_EQ(line.league, "CITY");
  }
}

TEST(CommandLineTest, ExchangeOptions) {
  using Action = CommandLine::Action;
  using Format = CommandLine::Format;
  struct Row {
    std::vector<std::string_view> arguments;
    Action action;
    Format format;
    // Empty means that no --encoding was given; it is not the same as cp437 asked for by name.
    std::optional<TextEncoding> encoding;
    // The value that belongs to the action: the folder to publish to, the CSV file to import or
    // the KEY=VALUE text of a rule. It stays empty for reports, exports and --generate.
    std::string target;
    bool dryRun;
  };
  // "--export json" leaves format at text, because its json goes to exportFormat instead.
  // --generate may carry --encoding here because --dry-run is there too; InvalidLines refuses it
  // without. The rule's text must arrive whole, with its blank and its "=", not yet split into key
  // and value.
  const std::vector<Row> rows = {
      {{"--report", "standings", "--format", "csv", "CITY"},
       Action::report,
       Format::csv,
       std::nullopt,
       "",
       false},
      {{"--format", "json", "--report", "teamrecord", "-7", "CITY"},
       Action::report,
       Format::json,
       std::nullopt,
       "",
       false},
      {{"--report", "schedule", "--format=text", "--encoding", "utf-8", "CITY"},
       Action::report,
       Format::text,
       TextEncoding::utf8,
       "",
       false},
      {{"--encoding", "cp437", "--report", "teamlist", "CITY"},
       Action::report,
       Format::text,
       TextEncoding::cp437,
       "",
       false},
      {{"--export", "json", "CITY"}, Action::exportLeague, Format::text, std::nullopt, "", false},
      {{"--publish", "www/site", "CITY"},
       Action::publish,
       Format::text,
       std::nullopt,
       "www/site",
       false},
      {{"--import-teams", "teams.csv", "CITY"},
       Action::importTeams,
       Format::text,
       std::nullopt,
       "teams.csv",
       false},
      {{"--import-games", "games.csv", "--dry-run", "CITY"},
       Action::importGames,
       Format::text,
       std::nullopt,
       "games.csv",
       true},
      {{"--generate", "--weeks", "--times", "6pm", "--dry-run", "--encoding", "utf-8", "CITY"},
       Action::generate,
       Format::text,
       TextEncoding::utf8,
       "",
       true},
      {{"--rules-set", "closed.North Fld=6/06/26", "CITY"},
       Action::setRule,
       Format::text,
       std::nullopt,
       "closed.North Fld=6/06/26",
       false},
  };
  for (const Row& row : rows) {
    const CommandLine line = parse(row.arguments);
    SCOPED_TRACE(row.arguments.front());
    EXPECT_EQ(line.action, row.action) << line.error;
    EXPECT_EQ(line.league, "CITY");
    EXPECT_EQ(line.format, row.format);
    EXPECT_EQ(line.encoding, row.encoding);
    EXPECT_EQ(line.target, row.target);
    EXPECT_EQ(line.dryRun, row.dryRun);
  }
}

TEST(CommandLineTest, AllowClashesGoesWithTheGamesImport) {
  EXPECT_FALSE(parse({"--import-games", "games.csv", "CITY"}).allowClashes);
  // The flag stands between the file and the league to show that it takes no value: CITY must
  // still be read as the league.
  const CommandLine line = parse({"--import-games", "games.csv", "--allow-clashes", "CITY"});
  EXPECT_EQ(line.action, CommandLine::Action::importGames) << line.error;
  EXPECT_TRUE(line.allowClashes);
  EXPECT_EQ(line.target, "games.csv");
  EXPECT_EQ(line.league, "CITY");
}

TEST(CommandLineTest, TodayAndLogoGoWithThePublish) {
  const CommandLine plain = parse({"--publish", "site", "CITY"});
  EXPECT_EQ(plain.today, std::nullopt);
  EXPECT_EQ(plain.logo, "");
  const CommandLine line =
      parse({"--publish", "site", "--today", "4/11/2026", "--logo", "../art/logo.png", "CITY"});
  ASSERT_EQ(line.action, CommandLine::Action::publish) << line.error;
  // An assertion that ends the test, since reading an empty optional below would be undefined.
  ASSERT_TRUE(line.today.has_value());
  EXPECT_EQ(dateText(*line.today), "4/11/26");
  EXPECT_EQ(line.logo, "../art/logo.png");
  EXPECT_EQ(line.target, "site");
  EXPECT_EQ(line.league, "CITY");
}

// The help describes each option once: an entry is a line that starts with two blanks and the
// option, with its value, before two blanks more ("--export json", "--publish DIR").
TEST(CommandLineTest, TheHelpDescribesEachOptionOnce) {
  // The key includes the option's value, so "--export json" and "--export ics" count as two
  // entries, not as one described twice.
  std::map<std::string, int> entries;
  std::istringstream help(helpText());
  for (std::string line; std::getline(help, line);) {
    if (!line.starts_with("  --")) continue;
    // The search starts at 2 to pass over the leading blanks, which would match at once. For "
    // --publish DIR  ..." the gap is at 15, and the 13 characters from 2 give "--publish DIR".
    // Without a gap the rest of the line is the entry.
    const std::size_t gap = line.find("  ", 2);
    ++entries[line.substr(2, gap == std::string::npos ? std::string::npos : gap - 2)];
  }
  // Without this lower bound the test would pass on a help text in which no line has the expected
  // form, as the loop below would have nothing to check.
  EXPECT_GE(entries.size(), 15U);
  for (const auto& [option, count] : entries) EXPECT_EQ(count, 1) << option;
}

TEST(CommandLineTest, AUsageErrorIsOneLineAndWhereToLook) {
  EXPECT_EQ(usageErrorText("unknown option '-x'"),
            "tabulon: unknown option '-x'\nTry 'tabulon --help'.\n");
}

TEST(CommandLineTest, PrintedTextFollowsTheLinesEncoding) {
  CommandLine line;
  // Byte 81 is ü in code page 437, and C3 BC is the same letter in UTF-8. With no encoding set,
  // the bytes pass unchanged, just as with cp437. The escapes end properly because "l" is no
  // hexadecimal digit; a letter from a to f there would be read into the escape.
  EXPECT_EQ(printedText("M\x81ller\n", line), "M\x81ller\n");
  line.encoding = TextEncoding::utf8;
  EXPECT_EQ(printedText("M\x81ller\n", line), "M\xC3\xBCller\n");
  line.encoding = TextEncoding::cp437;
  EXPECT_EQ(printedText("M\x81ller\n", line), "M\x81ller\n");
}

TEST(CommandLineTest, LeagueNames) {
  struct Row {
    std::string_view name;
    std::string path;
    std::string base;
  };
  // The extension is recognised in any case and keeps the case it was typed in; otherwise ".LGE"
  // is added. "A.B" therefore becomes "A.B.LGE", and "LGE", having no dot, is a plain name.
  const std::vector<Row> rows = {
      {"CITY", "CITY.LGE", "CITY"},     {"CITY.LGE", "CITY.LGE", "CITY"},
      {"city.lge", "city.lge", "city"}, {"dir/River.Lge", "dir/River.Lge", "dir/River"},
      {"A.B", "A.B.LGE", "A.B"},        {".LGE", ".LGE", ""},
      {"LGE", "LGE.LGE", "LGE"},        {"", ".LGE", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(leagueBaseName(row.name) + leagueExtension(row.name), row.path);
    // Checked apart from the joined path, which would come out right even if the name were split
    // in the wrong place.
    EXPECT_EQ(leagueBaseName(row.name), row.base);
  }
}

}  // namespace
