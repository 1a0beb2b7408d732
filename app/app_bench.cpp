// Times, for a league file of 60 teams in eight divisions and 100,000 played games: reading it
// with LeagueFile::load, opening it through File > Open of the running application, and showing
// the Standings window of the open league, and one change of the league with four report windows
// open (Standings, Schedule, Game Results, Team List), which are all made again, against opening
// those windows anew. Each figure is the median of several runs, printed
// with its ratio to the load time and the bound of that ratio.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/leagueapp.h"
#include "leaguefile/leaguefile.h"
#include "model/datetime.h"
#include "model/division.h"
#include "reportviews/reportwindow.h"
#include "terminal/memorydriver.h"
#include "tui/desktop.h"

namespace {

constexpr std::int16_t kTeams = 60;
constexpr int kDivisions = 8;
constexpr int kGames = 100000;
constexpr int kGamesPerDate = 20;
constexpr int kRuns = 5;
constexpr double kBound = 2.0;
// A change with report windows open against opening those windows anew.
constexpr double kRemakeBound = 1.5;

// Writes the league as BENCH.LGE in the current folder.
void writeBenchLeague() {
  League league;
  setLeagueName(league, "Benchmark League");
  for (std::int16_t number = 1; number <= kTeams; ++number) {
    league.teams.insert(Team(number, "Team " + std::to_string(number), "Coach", "555-0000", ""),
                        compareTeams);
  }
  for (int d = 0; d < kDivisions; ++d) {
    Division division("Conference " + std::to_string(d % 2), "Division " + std::to_string(d));
    for (int number = d + 1; number <= kTeams; number += kDivisions) {
      addTeamNumber(division, static_cast<std::int16_t>(number));
    }
    addDivision(league, division);
  }
  for (int g = 0; g < kGames; ++g) {
    const int dateIndex = g / kGamesPerDate;
    const int slot = g % kGamesPerDate;
    Date date;
    setCalendar(date, static_cast<std::int16_t>(dateIndex / 28 % 12 + 1),
                static_cast<std::int16_t>(dateIndex % 28 + 1),
                static_cast<std::int16_t>(dateIndex / (28 * 12)));
    Time time;
    setTime(time, static_cast<std::int16_t>(slot / 2 + 1), 0, DayHalf::pm);
    const auto home = static_cast<std::int16_t>((g * 7) % kTeams + 1);
    const auto visitor = static_cast<std::int16_t>((g * 7 + 1 + slot) % kTeams + 1);
    Game game(date, time, home, visitor, "Field", "");
    setScore(game, static_cast<std::int16_t>(g % 40), static_cast<std::int16_t>(g % 31));
    league.games.insert(game, compareGames);
  }
  LeagueFile file;
  file.setFileName("BENCH");
  if (file.save(league).status != 0) std::fprintf(stderr, "cannot write BENCH.LGE\n");
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The time of `measured` alone, in milliseconds; `prepare` runs first, untimed.
double timeOf(const std::function<void()>& prepare, const std::function<void()>& measured) {
  std::vector<double> runs;
  for (int run = 0; run < kRuns; ++run) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    measured();
    const auto stop = std::chrono::steady_clock::now();
    runs.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  return median(runs);
}

void pushCommand(MemoryDriver& screen, ushort command) {
  TEvent event;
  event.what = evCommand;
  event.message.command = command;
  screen.pushEvent(event);
}

void play(TLeagueApp& app, MemoryDriver& screen) {
  do {
    app.stepAll();
  } while (!screen.scriptEmpty());
}

void report(const char* what, double milliseconds, double loadMilliseconds) {
  const double ratio = milliseconds / loadMilliseconds;
  std::printf("app_bench: %-34s %8.1f ms  ratio %.2f to load (bound %.1f) %s\n", what, milliseconds,
              ratio, kBound, ratio <= kBound ? "ok" : "OVER");
}

}  // namespace

int main() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error) /
                                       ("tabulon-app-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder, error);
  std::filesystem::current_path(folder, error);
  writeBenchLeague();

  League league;
  LeagueFile file;
  file.setFileName("BENCH");
  const double load = timeOf([&] { clearLeague(league); }, [&] { file.load(league); });
  std::printf("app_bench: %-34s %8.1f ms  (%d games, %lld bytes)\n", "load", load, kGames,
              static_cast<long long>(std::filesystem::file_size("BENCH.LGE", error)));

  MemoryDriver screen(80, 25);
  TLeagueApp app(screen);
  screen.pushKey(kbEnter);
  play(app, screen);
  const double open = timeOf(
      [&] {
        app.closeLeague();
        pushCommand(screen, cmOpen);
        screen.pushText("BENCH");
        screen.pushKey(kbEnter);
      },
      [&] { play(app, screen); });
  report("open from the File menu", open, load);

  const double standings =
      timeOf([&] { pushCommand(screen, cmShowStandings); }, [&] { play(app, screen); });
  report("Standings window", standings, load);

  // What one change of the league costs with four report windows open: each is made again, so
  // a change may cost what opening those windows costs, not more.
  const std::vector<ushort> windows = {cmShowStandings, cmShowSchedule, cmShowResults,
                                       cmShowTeamList};
  const double showFour = timeOf([&] { closeReports(*TProgram::deskTop); },
                                 [&] {
                                   for (const ushort command : windows)
                                     pushCommand(screen, command);
                                   play(app, screen);
                                 });
  std::printf("app_bench: %-34s %8.1f ms  (what the next figure is measured against)\n",
              "opening 4 report windows", showFour);
  const double change = timeOf(
      [&] {
        app.leagueFile().setModified(true);
        screen.pushKey('z');  // any event: the windows follow the league after it
      },
      [&] { play(app, screen); });
  const double ratio = change / showFour;
  std::printf("app_bench: %-34s %8.1f ms  ratio %.2f to opening them (bound %.1f) %s\n",
              "a change, 4 report windows open", change, ratio, kRemakeBound,
              ratio <= kRemakeBound ? "ok" : "OVER");

  // Add Game of one game in the middle of the season (6/15/05 at 7:1x pm, teams 1 and 2), the
  // report windows closed; each run a minute later, so that none is a repeat.
  int minute = 10;
  const double addGame = timeOf(
      [&] {
        closeReports(*TProgram::deskTop);
        pushCommand(screen, cmAddGame);
        for (const std::string& field : {std::string("6"), std::string("15"), std::string("05"),
                                         std::string("7"), std::to_string(minute++)}) {
          screen.pushText(field);
          screen.pushKey(kbTab);
        }
        screen.pushKey(kbTab);
        for (const char* field : {"1", "2"}) {
          screen.pushText(field);
          screen.pushKey(kbTab);
        }
        screen.pushText("Park");
        screen.pushKey(kbEnter);
        screen.pushKey(kbEnter);  // Yes to the warning: teams 1 and 2 play other games that day
        screen.pushKey(kbEsc);
      },
      [&] { play(app, screen); });
  const int added = static_cast<int>(app.games().size()) - kGames;
  report("Add Game into the league", addGame, load);
  std::printf("app_bench: %-34s %8d (of %d runs)\n", "games added", added, kRuns);

  std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
  std::filesystem::remove_all(folder, error);
  return 0;
}
