// The exchange formats on the 100,000-game league, each against writing the text report of the
// same kind in the same run: the CSV and the JSON of every report at most three times the text
// report (both into memory); --publish at most three times writing the text reports its pages
// hold (Standings, Schedule, Game Results and every team's Team Record) to their .TXT files, as
// the pages go to theirs; importing the 100,000 games from their CSV file at most three times
// loading the league file of the same games.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/csvimport.h"
#include "exchange/formats.h"
#include "exchange/reportrows.h"
#include "exchange/site.h"
#include "reports/benchleague.h"
#include "reports/reportfile.h"
#include "reports/reporttext.h"

namespace {

constexpr double kBound = 3.0;

void printRatio(const char* what, double milliseconds, double base) {
  const double ratio = milliseconds / base;
  std::printf("%-26s %11.3f ms %11.3f ms %8.2f %6.1f %s\n", what, milliseconds, base, ratio, kBound,
              ratio <= kBound ? "ok" : "OVER");
}

template <typename Format>
double formatTime(BenchLeague& bench, Report report, const ReportChoice& choice) {
  return fastest([&] {
    std::ostringstream out;
    Format format(out);
    writeReportRows(format, report, bench.league, bench.games, bench.teams, choice);
  });
}

double textTime(BenchLeague& bench, Report report, const ReportChoice& choice) {
  return fastest([&] {
    std::ostringstream out;
    writeReportText(out, report, bench.league, bench.games, bench.teams, choice);
  });
}

}  // namespace

int main() {
  BenchLeague bench;
  buildLeague(bench, 100000);
  ReportChoice midSeason;
  midSeason.date = dateOfGame(5000);
  midSeason.teamNumber = 1;
  struct Kind {
    const char* name;
    Report report;
  };
  const std::vector<Kind> kinds = {
      {"Standings", Report::standings},  {"Schedule", Report::schedule},
      {"Game Results", Report::results}, {"Date Scores", Report::dateScores},
      {"Team List", Report::teamList},   {"Team Record", Report::teamRecord}};
  std::printf("100,000-game league\n%-26s %14s %14s %8s %6s\n", "format", "time", "text report",
              "x text", "bound");
  for (const Kind& kind : kinds) {
    const double text = textTime(bench, kind.report, midSeason);
    printRatio((std::string(kind.name) + " CSV").c_str(),
               formatTime<CsvFormat>(bench, kind.report, midSeason), text);
    printRatio((std::string(kind.name) + " JSON").c_str(),
               formatTime<JsonFormat>(bench, kind.report, midSeason), text);
  }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("exchange_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The text reports the pages hold, each written to its .TXT file as Display > File writes it
  // (through the safe file writer, flushed to disk), as the pages are.
  const double pagesText = fastest([&] {
    const auto save = [&](Report report, const ReportChoice& choice, const std::string& name) {
      std::ostringstream out;
      writeReportText(out, report, bench.league, bench.games, bench.teams, choice);
      if (writeReportFile((folder / name).string(), out.str()).status != ReportFileStatus::done) {
        std::exit(1);
      }
    };
    save(Report::standings, {}, "STANDING.TXT");
    save(Report::schedule, {}, "SCHEDULE.TXT");
    save(Report::results, {}, "RESULTS.TXT");
    for (std::int16_t team = 1; team <= 60; ++team) {
      ReportChoice choice;
      choice.teamNumber = team;
      save(Report::teamRecord, choice, "TEAM" + std::to_string(team) + ".TXT");
    }
  });
  const std::string site = (folder / "site").string();
  const double publish = fastest([&] {
    if (publishSite(site, bench.league, bench.games, bench.teams).status != 0) std::exit(1);
  });
  printRatio("--publish", publish, pagesText);

  std::ostringstream csv;
  CsvFormat format(csv);
  writeReportRows(format, Report::schedule, bench.league, bench.games, bench.teams, {});
  const std::string csvPath = (folder / "games.csv").string();
  std::ofstream(csvPath, std::ios::binary) << csv.str();
  const double load = loadTime(bench);
  const double import = fastest([&] {
    std::ifstream in(csvPath, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    BenchLeague empty;
    empty.teams = bench.teams;
    if (importGames(bytes, "games.csv", empty.games, empty.teams).games != 100000) {
      std::exit(1);
    }
  });
  std::printf("%-26s %14s %14s %8s\n", "", "", "league load", "x load");
  printRatio("import of 100,000 games", import, load);
  std::filesystem::remove_all(folder);
  return 0;
}
