// Times the command-line rescheduling on a season of 60 teams, each pair meeting twice (3,540
// games, every team on every Saturday and Sunday, 30 games a day at 6 start times on 5 fields):
// `tabulon --free-slots` of two teams and `tabulon --postpone` of a 30-game date, each the whole
// action as main runs it (reading the league file, the search, for --postpone writing the file),
// the median of several runs beside its bound.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch.h"
#include "leaguefile/leaguefile.h"
#include "model/datetime.h"

namespace {

constexpr std::int16_t kTeams = 60;
constexpr int kCycles = 2;
constexpr int kRuns = 7;
constexpr double kBoundMilliseconds = 100.0;

// The circle method: round r of n teams (n even), pair p.
std::pair<std::int16_t, std::int16_t> pairing(int round, int pair) {
  const int n = kTeams;
  const auto at = [&](int place) { return place == 0 ? 0 : (place - 1 + round) % (n - 1) + 1; };
  return {static_cast<std::int16_t>(at(pair) + 1), static_cast<std::int16_t>(at(n - 1 - pair) + 1)};
}

// Writes the season as SEASON.LGE; the first day is Saturday 1/03/26.
void writeSeason() {
  League league;
  setLeagueName(league, "Bench Season");
  for (std::int16_t number = 1; number <= kTeams; ++number) {
    league.teams.insert(Team(number, "Team " + std::to_string(number), "", "", ""), compareTeams);
  }
  Date day;
  setCalendar(day, 1, 3, 26);
  std::vector<Game> games;
  for (int round = 0; round < kCycles * (kTeams - 1); ++round) {
    for (int pair = 0; pair < kTeams / 2; ++pair) {
      auto [home, visitor] = pairing(round % (kTeams - 1), pair);
      if (round >= kTeams - 1) std::swap(home, visitor);
      Time time;
      setTime(time, static_cast<std::int16_t>(pair / 5 + 1), 0, DayHalf::pm);
      games.emplace_back(day, time, home, visitor, "Field " + std::to_string(pair % 5 + 1), "");
    }
    // Saturday, Sunday, then the next Saturday.
    day = nextDay(day);
    if (weekday(day) == 1) {
      for (int skip = 0; skip < 5; ++skip) day = nextDay(day);
    }
  }
  league.games.insertAll(std::move(games), compareGames);
  LeagueFile file;
  file.setFileName("SEASON");
  if (file.save(league).status != 0) std::fprintf(stderr, "cannot write SEASON.LGE\n");
}

// The median time of `arguments` run as main runs them, in milliseconds; `prepare` runs first,
// untimed. The status and the lines of the last run are kept.
double timeOf(const std::vector<std::string_view>& arguments, const std::function<void()>& prepare,
              int& status, std::string& out) {
  const CommandLine commandLine = parseCommandLine(arguments);
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    prepare();
    std::ostringstream lines;
    std::ostringstream problems;
    const auto start = std::chrono::steady_clock::now();
    status = runBatch(commandLine, lines, problems);
    const auto stop = std::chrono::steady_clock::now();
    runs.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    out = lines.str() + problems.str();
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

void report(const char* what, double milliseconds, int status, const std::string& out) {
  const auto lines = std::count(out.begin(), out.end(), '\n');
  std::printf("reschedule_bench: %-38s %7.1f ms (bound %.0f ms) %s  [status %d, %ld lines]\n", what,
              milliseconds, kBoundMilliseconds,
              milliseconds <= kBoundMilliseconds && status == 0 ? "ok" : "OVER", status,
              static_cast<long>(lines));
}

}  // namespace

int main() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error) /
                                       ("tabulon-reschedule-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder, error);
  std::filesystem::current_path(folder, error);
  writeSeason();
  std::filesystem::copy_file("SEASON.LGE", "SEASON.orig", error);

  int status = 0;
  std::string out;
  const double slots = timeOf({"--free-slots", "1,2", "--after", "1/03/26", "--count", "10",
                               "SEASON"},
                              [] {}, status, out);
  report("--free-slots, 60 teams (3540 games)", slots, status, out);

  // A day in the middle of the season: its 30 games go after the season's last day.
  const double postpone = timeOf(
      {"--postpone", "6/06/26", "SEASON"},
      [&error] {
        std::filesystem::copy_file("SEASON.orig", "SEASON.LGE",
                                   std::filesystem::copy_options::overwrite_existing, error);
      },
      status, out);
  report("--postpone of a 30-game date", postpone, status, out);

  std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
  std::filesystem::remove_all(folder, error);
  return 0;
}
