// tabulon_monkey: the monkey for a long run (make fuzz). Runs seed after seed, each for --steps
// inputs, until --seconds have passed (the run in progress is finished first), or only --seed.
// --first-seed S starts the seeds at S instead of a fresh one (a reproducible timed run, as CI's).
// Prints the steps, the runs and the commands reached; on a failure its seed and step, and exits 1.
//
//   tabulon_monkey [--seconds N] [--seed S | --first-seed S] [--steps N] [--fixtures FOLDER]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "tests/monkey/monkey.h"

int main(int argc, char** argv) {
  long seconds = 60;
  long steps = 5000;
  long seed = -1;
  long firstSeed = -1;
  std::string fixtures = TABULON_MONKEY_FIXTURES;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::atol(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--steps") == 0) {
      steps = std::atol(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      seed = std::atol(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--first-seed") == 0) {
      firstSeed = std::atol(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--fixtures") == 0) {
      fixtures = argv[i + 1];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--seconds N] [--seed S | --first-seed S] [--steps N] [--fixtures "
                   "FOLDER]\n",
                   argv[0]);
      return 2;
    }
  }
  if (steps < 1) steps = 1;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::seconds(seconds);
  // A fresh first seed for each long run unless one is given, so that runs add up.
  const long given = seed >= 0 ? seed : firstSeed;
  std::uint32_t next =
      given >= 0
          ? static_cast<std::uint32_t>(given)
          : static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::map<ushort, int> commands;
  std::map<std::string, int> dialogs;
  long totalSteps = 0;
  int runs = 0;
  int seeds = 0;
  int mostTeams = 0;
  int mostGames = 0;
  int mostPlayed = 0;
  int reportFiles = 0;
  int leagueFiles = 0;
  long printerBytes = 0;
  std::printf("monkey: first seed %u, %ld steps a seed\n", next, steps);
  std::fflush(stdout);
  do {
    const MonkeyReport report = runMonkey(next, static_cast<int>(steps), fixtures);
    ++seeds;
    totalSteps += report.steps;
    runs += report.runs;
    for (const auto& [command, count] : report.commands) commands[command] += count;
    for (const auto& [title, count] : report.dialogs) dialogs[title] += count;
    mostTeams = std::max(mostTeams, report.mostTeams);
    mostGames = std::max(mostGames, report.mostGames);
    mostPlayed = std::max(mostPlayed, report.mostPlayed);
    reportFiles += report.reportFiles;
    leagueFiles += report.leagueFiles;
    printerBytes += report.printerBytes;
    if (!report.failure.empty()) {
      // The check that failed ran as the program waited for the next input.
      std::printf("monkey: FAILED at %s\nreplay: %s --seed %u --steps %d\n", report.failure.c_str(),
                  argv[0], report.seed, report.steps + 1);
      return 1;
    }
    ++next;
  } while (seed < 0 && std::chrono::steady_clock::now() < deadline);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int reached = 0;
  for (const auto& [command, name] : reachableCommands())
    reached += commands.count(command) ? 1 : 0;
  std::printf("monkey: %ld steps in %d seeds (%d program runs) in %.0f s, all invariants held\n",
              totalSteps, seeds, runs, elapsed);
  std::printf(
      "monkey: %d of %zu commands reached; at most %d teams, %d games, %d played; "
      "%d league files, %d report files, %ld printer bytes\n",
      reached, reachableCommands().size(), mostTeams, mostGames, mostPlayed, leagueFiles,
      reportFiles, printerBytes);
  for (const auto& [command, name] : reachableCommands()) {
    const auto found = commands.find(command);
    std::printf("  %7d  %s\n", found == commands.end() ? 0 : found->second, name.c_str());
  }
  std::printf("monkey: %zu dialogs and boxes reached (gestures made in each):\n", dialogs.size());
  for (const auto& [title, count] : dialogs) {
    std::printf("  %7d  %s\n", count, title.empty() ? "(untitled)" : title.c_str());
  }
  return 0;
}
