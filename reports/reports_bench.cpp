// Times every report writer on leagues of 10,000 and 100,000 games and prints the ratio of the two
// times: a writer that is linear in the number of games shows a ratio near 10 (the Standings and
// the Team List do not read the games and stay near 1).
//
// Then, for the 100,000-game league, the whole of a Display > Screen command (the writer, the
// report window with its line collection, and one composition of the screen) against loading the
// same league from its file in the same run, timed in turns with it: the Standings window should
// take at most twice the load, the Schedule and the Game Results at most three times it. Last, a
// window of a 1,000,000-line report opened and scrolled to its end.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "leaguefile/leaguefile.h"
#include "model/datetime.h"
#include "model/division.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"
#include "reports/benchleague.h"
#include "reports/gamereports.h"
#include "reports/reportviewer.h"
#include "reports/reportwindow.h"
#include "reports/standings.h"
#include "reports/teamlist.h"
#include "reports/teamrecord.h"
#include "terminal/memorydriver.h"
#include "tui/application.h"
#include "tui/desktop.h"

namespace {

struct Measurement {
  double milliseconds;
  std::size_t bytes;
};

using Writer = std::function<void(std::ostream&, BenchLeague&)>;

// The fastest of several runs, so that one slow run does not distort the ratio.
Measurement measure(const Writer& write, BenchLeague& bench) {
  std::size_t bytes = 0;
  const double milliseconds = fastest([&] {
    std::ostringstream text;
    write(text, bench);
    bytes = static_cast<std::size_t>(text.tellp());
  });
  return {milliseconds, bytes};
}

// Times a Display > Screen command on a headless 80x25 program: the writer, showReport and the
// screen composed with the new window; the window is closed again after each run. Each command
// is timed in turns with loading the league from its file, against which it is measured.
void timeScreenCommands(const std::vector<std::pair<const char*, Writer>>& writers,
                        BenchLeague& bench) {
  std::printf("\n%-14s %14s %14s %14s %10s %7s\n", "window", "command", "of which view",
              "league load", "x load", "bound");
  MemoryDriver screen(80, 25);
  TApplication app(screen);
  withSavedLeague(bench, [&](const std::function<void()>& load) {
    for (const auto& [name, write] : writers) {
      double viewMs = 0;
      const auto [commandMs, loadMs] = fastestInTurns(
          [&] {
            std::ostringstream text;
            write(text, bench);
            const auto start = std::chrono::steady_clock::now();
            showReport(*TProgram::deskTop, "BENCH", text.str(), name);
            app.updateScreen();
            viewMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            TProgram::deskTop->destroy(TProgram::deskTop->current);
          },
          load);
      const double ratio = commandMs / loadMs;
      const std::string_view window(name);
      const double bound = window == "Standings" ? 2.0 : 3.0;
      std::printf("%-14s %11.3f ms %11.3f ms %11.3f ms %10.2f", name, commandMs, viewMs, loadMs,
                  ratio);
      if (window == "Standings" || window == "Schedule" || window == "Game Results") {
        std::printf(" %7.1f %s", bound, ratio <= bound ? "ok" : "OVER");
      }
      std::printf("\n");
    }
  });

  // A report of a million lines: the window holds them all and Ctrl-PgDn reaches the last.
  constexpr int kLines = 1000000;
  std::string text;
  for (int line = 0; line < kLines; ++line) text += "line " + std::to_string(line) + "\n";
  int lastShown = -1;
  const double millionMs = fastest([&] {
    showReport(*TProgram::deskTop, "BENCH", text, "Lines");
    app.updateScreen();
    screen.pushKey(kbCtrlPgDn);
    app.stepAll();
    lastShown =
        TProgram::deskTop->current != nullptr
            ? static_cast<TReportWindow*>(TProgram::deskTop->current)->viewer()->delta.y + 21
            : -1;
    TProgram::deskTop->destroy(TProgram::deskTop->current);
  });
  std::printf(
      "window of %d lines, opened and scrolled to its end: %.3f ms, last line shown %d "
      "(bound %d) %s\n",
      kLines, millionMs, lastShown, kLines, lastShown == kLines ? "ok" : "OVER");
}

}  // namespace

int main() {
  const Date midSeason = dateOfGame(5000);
  const std::vector<std::pair<const char*, Writer>> writers = {
      {"Standings",
       [](std::ostream& text, BenchLeague& b) { writeStandings(text, b.league, b.teams); }},
      {"Schedule",
       [](std::ostream& text, BenchLeague& b) { writeSchedule(text, b.games, b.teams); }},
      {"Game Results",
       [](std::ostream& text, BenchLeague& b) { writeResults(text, b.games, b.teams); }},
      {"Date Scores",
       [midSeason](std::ostream& text, BenchLeague& b) {
         writeDateScores(text, b.games, b.teams, midSeason);
       }},
      {"Team Record",
       [](std::ostream& text, BenchLeague& b) { writeTeamRecord(text, b.games, b.teams, 1); }},
      {"Team List",
       [](std::ostream& text, BenchLeague& b) { writeTeamList(text, b.league, b.teams); }},
  };

  BenchLeague small;
  BenchLeague large;
  buildLeague(small, 10000);
  buildLeague(large, 100000);

  std::printf("%-14s %14s %14s %8s %14s\n", "report", "10,000 games", "100,000 games", "ratio",
              "bytes (100k)");
  for (const auto& [name, write] : writers) {
    const Measurement a = measure(write, small);
    const Measurement b = measure(write, large);
    std::printf("%-14s %11.3f ms %11.3f ms %8.2f %14zu\n", name, a.milliseconds, b.milliseconds,
                b.milliseconds / a.milliseconds, b.bytes);
  }
  timeScreenCommands(writers, large);
  return 0;
}
