// The exchange formats on the 100,000-game league, each against writing the text report of the
// same kind in the same run: the CSV and the JSON of every report at most three times the text
// report (both into memory, through the same kind of stream); --publish at most three times writing
// the text reports its pages hold (Standings, Schedule, Game Results and every team's Team Record)
// to their .TXT files, as the pages go to theirs; importing the 100,000 games from their CSV file
// at most three times loading the league file of the same games; --export ics, the calendar of
// the 100,000 games in the rules' time zone, at most three times the Schedule text report.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/calendar.h"
#include "exchange/csvimport.h"
#include "exchange/formats.h"
#include "exchange/reportrows.h"
#include "exchange/site.h"
#include "leaguefile/leaguefile.h"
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

// The memory both the formats and the text reports write to: a stream buffer whose bytes are
// emptied for each run but keep their storage, so that every run after the first writes into
// memory that is there. (A new ostringstream per run makes each run pay for growing a string to
// the size of the output, and what that costs depends on the allocator's history, not on the
// bytes: past glibc's mmap threshold every run maps and faults in fresh pages, and the JSON of
// the 100,000 games, over twice the bytes of the text report, is timed now at twice, now at four
// times the text report for the same work.)
class MemoryOutput : public std::streambuf {
 public:
  void clear() { bytes_.clear(); }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    bytes_.append(bytes, static_cast<std::size_t>(count));
    return count;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      bytes_.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }

 private:
  std::string bytes_;
};

// The fastest of several runs of each action, in milliseconds, the actions run by turns (one run
// of each, then the next round), so that the figures compared with each other see the same load
// of a shared machine.
std::vector<double> fastestByTurns(const std::vector<std::function<void()>>& actions) {
  constexpr int kRounds = 9;
  std::vector<double> best(actions.size(), 1e300);
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      actions[i]();
      const auto stop = std::chrono::steady_clock::now();
      best[i] = std::min(best[i], std::chrono::duration<double, std::milli>(stop - start).count());
    }
  }
  return best;
}

// Writing the report as text, as CSV and as JSON, each into its own memory.
std::vector<double> reportTimes(const League& bench, Report report, const ReportChoice& choice) {
  MemoryOutput textMemory;
  MemoryOutput csvMemory;
  MemoryOutput jsonMemory;
  return fastestByTurns({[&] {
                           textMemory.clear();
                           std::ostream out(&textMemory);
                           writeReportText(out, report, bench, choice);
                         },
                         [&] {
                           csvMemory.clear();
                           std::ostream out(&csvMemory);
                           CsvFormat format(out);
                           writeReportRows(format, report, bench, choice);
                         },
                         [&] {
                           jsonMemory.clear();
                           std::ostream out(&jsonMemory);
                           JsonFormat format(out);
                           writeReportRows(format, report, bench, choice);
                         }});
}

// --import-games of 2,000 games into a league of a million, as the command runs it: the league
// file read, the CSV imported, the file written. The games go into the season's dates at an hour
// none of its games has (on days their teams play: clashes allowed, as the command's
// --allow-clashes takes them); the fastest of three runs, the file written anew before each.
void timeImportIntoMillion(const std::filesystem::path& folder) {
  constexpr int kGames = 1000000;
  constexpr int kGamesPerDate = 40;
  constexpr int kImported = 2000;
  constexpr double kBoundMs = 1000.0;
  League million;
  buildLeague(million, kGames, kGamesPerDate);
  League imported;
  imported.teams = million.teams;
  for (int index = 0; index < kImported; ++index) {
    Time time;
    setTime(time, 11, 30, DayHalf::pm);
    imported.games.insert(Game(dateOfGame(index * (kGames / kImported), kGamesPerDate), time,
                               static_cast<std::int16_t>(index % 60 + 1),
                               static_cast<std::int16_t>((index + 1) % 60 + 1)),
                          compareGames);
  }
  std::ostringstream csv;
  CsvFormat format(csv);
  writeReportRows(format, Report::schedule, imported, {});
  const std::string bytes = csv.str();
  LeagueFile file;
  file.setFileName((folder / "MILLION").string());
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    if (file.save(million).status != 0) std::exit(1);
    const auto start = std::chrono::steady_clock::now();
    League league;
    if (file.load(league).status != kLoaded) std::exit(1);
    if (importGames(bytes, "games.csv", league, true).games != kImported) std::exit(1);
    if (file.save(league).status != 0) std::exit(1);
    best = std::min(
        best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count());
  }
  std::printf("%-26s %11.3f ms  (bound %.0f ms) %s\n", "import of 2,000 into 1,000,000", best,
              kBoundMs, best <= kBoundMs ? "ok" : "OVER");
}

}  // namespace

int main() {
  League bench;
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
    const std::vector<double> times = reportTimes(bench, kind.report, midSeason);
    printRatio((std::string(kind.name) + " CSV").c_str(), times[1], times[0]);
    printRatio((std::string(kind.name) + " JSON").c_str(), times[2], times[0]);
  }

  // The calendar of every game, each with a time zone, a location and (once played) a score.
  bench.rules.emplace().schedule.timezone = "Europe/Berlin";
  MemoryOutput scheduleMemory;
  MemoryOutput calendarMemory;
  const std::vector<double> calendarTimes = fastestByTurns(
      {[&] {
         scheduleMemory.clear();
         std::ostream out(&scheduleMemory);
         writeReportText(out, Report::schedule, bench, {});
       },
       [&] {
         calendarMemory.clear();
         std::ostream out(&calendarMemory);
         CalendarWriter(bench, 1767268800).write(out, std::nullopt);
       }});
  std::printf("%-26s %14s %14s %8s\n", "", "", "Schedule", "x text");
  printRatio("--export ics", calendarTimes[1], calendarTimes[0]);
  bench.rules.reset();

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("exchange_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The text reports the pages hold, each written to its .TXT file as Display > File writes it
  // (through the safe file writer, flushed to disk), as the pages are.
  const std::string site = (folder / "site").string();
  const std::vector<double> publishTimes = fastestByTurns(
      {[&] {
         const auto save = [&](Report report, const ReportChoice& choice, const std::string& name) {
           std::ostringstream out;
           writeReportText(out, report, bench, choice);
           if (writeReportFile((folder / name).string(), out.str()).status !=
               ReportFileStatus::done) {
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
       },
       [&] {
         if (publishSite(site, bench, {}).status != 0) std::exit(1);
       }});
  printRatio("--publish", publishTimes[1], publishTimes[0]);

  std::ostringstream csv;
  CsvFormat format(csv);
  writeReportRows(format, Report::schedule, bench, {});
  const std::string csvPath = (folder / "games.csv").string();
  std::ofstream(csvPath, std::ios::binary) << csv.str();
  // Loading the league file of the same games, as File > Open does, by turns with the import.
  LeagueFile file;
  file.setFileName((folder / "BENCH").string());
  if (file.save(bench).status != 0) std::exit(1);
  const std::vector<double> times =
      fastestByTurns({[&] {
                        League loaded;
                        if (file.load(loaded).status != kLoaded) std::exit(1);
                      },
                      [&] {
                        std::ifstream in(csvPath, std::ios::binary | std::ios::ate);
                        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
                        in.seekg(0);
                        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                        League empty;
                        empty.teams = bench.teams;
                        if (importGames(bytes, "games.csv", empty, true).games != 100000) {
                          std::exit(1);
                        }
                      }});
  std::printf("%-26s %14s %14s %8s\n", "", "", "league load", "x load");
  printRatio("import of 100,000 games", times[1], times[0]);
  timeImportIntoMillion(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
