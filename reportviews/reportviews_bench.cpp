// For a 100,000-game league, the whole of a Display > Screen command (the writer, the report
// window with its line collection, and one composition of the screen) against loading the same
// league from its file in the same run, timed in turns with it: the Standings window should take
// at most twice the load, the Schedule and the Game Results at most three times it. Last, a
// window of a 1,000,000-line report opened and scrolled to its end.

#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "reports/benchleague.h"
#include "reportviews/reportviewer.h"
#include "reportviews/reportwindow.h"
#include "terminal/memorydriver.h"
#include "tui/application.h"
#include "tui/desktop.h"

namespace {

// Times a Display > Screen command on a headless 80x25 program: the writer, showReport and the
// screen composed with the new window; the window is closed again after each run. Each command
// is timed in turns with loading the league from its file, against which it is measured.
void timeScreenCommands(TApplication& app, const League& bench) {
  std::printf("%-14s %14s %14s %14s %10s %7s\n", "window", "command", "of which view",
              "league load", "x load", "bound");
  withSavedLeague(bench, [&](const std::function<void()>& load) {
    for (const auto& [name, write] : benchWriters()) {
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
}

// A report of a million lines: the window holds them all and Ctrl-PgDn reaches the last.
void timeMillionLines(TApplication& app, MemoryDriver& screen) {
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
  League large;
  buildLeague(large, 100000);
  MemoryDriver screen(80, 25);
  TApplication app(screen);
  timeScreenCommands(app, large);
  timeMillionLines(app, screen);
  return 0;
}
