// Speed of Undo and Redo of Generate Schedule: 60 teams playing 4 round robins (7,080 games) on
// Saturdays and Sundays, four start times at four locations, generated into a league as the
// command does it (one LeagueChange, one step of the history), then taken back and made again;
// into a league of those 60 teams alone, into one that already holds 100,000 games of the same
// teams, and into one of 1,000,000; and Undo of Delete Games of 7,080 games at the front of those
// leagues. The fastest of several runs of each, beside the bound of 50 ms.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editing/benchseason.h"
#include "editing/stepname.h"
#include "model/undohistory.h"
#include "reports/benchleague.h"
#include "schedule/schedule.h"
#include "schedule/teamgroups.h"

namespace {

constexpr int kTeams = 60;
constexpr int kRuns = 7;
constexpr double kBound = 50.0;

ScheduleChoices seasonChoices() {
  std::vector<std::int16_t> numbers;
  for (int number = 1; number <= kTeams; ++number) {
    numbers.push_back(static_cast<std::int16_t>(number));
  }
  return benchSeason(std::move(numbers));
}

double milliseconds(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void report(const char* what, double took) {
  std::printf("%-52s %10.2f ms  (bound %4.1f ms)  %s\n", what, took, kBound,
              took <= kBound ? "ok" : "OVER");
}

// Generates the season into the league as one step, then times Undo and Redo of it.
void timeUndoAndRedo(League& league, const char* undoWhat, const char* redoWhat) {
  const Schedule schedule = generateSchedule(seasonChoices(), allGames(league.games), league.rules);
  if (schedule.games.size() != 7080) std::abort();
  const std::size_t before = league.games.size();
  UndoHistory history;
  LeagueChange change;
  change.insertAll(league, schedule.games, compareGames);
  history.record({scheduleStepName(schedule.games.size()), std::move(change)});
  double undoing = 1e300;
  double redoing = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    undoing = std::min(undoing, milliseconds([&] { history.undo(league); }));
    if (league.games.size() != before) std::abort();
    redoing = std::min(redoing, milliseconds([&] { history.redo(league); }));
    if (league.games.size() != before + 7080) std::abort();
  }
  report(undoWhat, undoing);
  report(redoWhat, redoing);
}

// Deletes the league's first 7,080 games as one step (Delete Games), then times Undo of it.
void timeUndoOfDelete(League& league, const char* what) {
  const std::vector<Game> chosen(league.games.begin(), league.games.begin() + 7080);
  const std::size_t before = league.games.size();
  UndoHistory history;
  LeagueChange change;
  change.removeAll(league, std::span<const Game>(chosen), compareGames);
  history.record({"Delete Games (7080 games)", std::move(change)});
  double undoing = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    undoing = std::min(undoing, milliseconds([&] { history.undo(league); }));
    if (league.games.size() != before) std::abort();
    history.redo(league);
  }
  report(what, undoing);
}

}  // namespace

int main() {
  {
    League league;
    for (int number = 1; number <= kTeams; ++number) {
      league.teams.insert(Team(static_cast<std::int16_t>(number), "Team " + std::to_string(number),
                               "Coach", "555-0100", ""),
                          compareTeams);
    }
    timeUndoAndRedo(league, "undo Generate Schedule (7080 games)",
                    "redo Generate Schedule (7080 games)");
  }
  {
    League league;
    buildLeague(league, 100000);
    timeUndoAndRedo(league, "undo Generate Schedule (7080) among 100000 games",
                    "redo Generate Schedule (7080) among 100000 games");
    timeUndoOfDelete(league, "undo Delete Games (7080) of 107080 games");
  }
  {
    League league;
    buildLeague(league, 1000000, 40);
    timeUndoAndRedo(league, "undo Generate Schedule (7080) among 1000000 games",
                    "redo Generate Schedule (7080) among 1000000 games");
    timeUndoOfDelete(league, "undo Delete Games (7080) of 1007080 games");
  }
  return 0;
}
