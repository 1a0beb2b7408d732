// Speed of generating a season: 60 teams playing 4 round robins (7,080 games) on Saturdays and
// Sundays, four start times at four locations, generated into a league of 60 teams through the
// game list's insert, against loading a league file that holds the same teams and games. One
// line with both figures, their ratio, the bound and "ok" or "OVER"; the bench ends with status
// 0 so that the benchmarks after it still run.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "leaguefile/leaguefile.h"
#include "schedule/schedule.h"
#include "schedule/teamgroups.h"

namespace {

constexpr int kTeams = 60;
constexpr int kRuns = 11;
constexpr double kBound = 2.0;

void addTeams(League& parts) {
  for (int number = 1; number <= kTeams; ++number) {
    parts.teams.insert(Team(static_cast<std::int16_t>(number), "Team " + std::to_string(number),
                            "Coach", "555-0100", ""),
                       compareTeams);
  }
}

ScheduleChoices seasonChoices(const League& parts) {
  ScheduleChoices choices;
  choices.groups = {allTeams(parts.teams)};
  choices.cycles = 4;
  setCalendar(choices.first, 1, 2, 27);
  choices.playDays[0] = true;
  choices.playDays[6] = true;
  for (std::int16_t hour : {9, 11, 1, 3}) {
    Time time;
    setTime(time, hour, 0, hour >= 9 ? DayHalf::am : DayHalf::pm);
    choices.times.push_back(time);
  }
  choices.locations = {"North", "South", "Park", "Gym"};
  return choices;
}

// Generates the season into the league's game list; the number of games it added.
std::size_t generateInto(League& parts) {
  const Schedule schedule = generateSchedule(seasonChoices(parts), allGames(parts.games), parts.rules);
  return schedule.games.size() - parts.games.insertAll(schedule.games, compareGames);
}

double timeOnce(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tabulon-schedule-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string base = (folder / "SEASON").string();
  {
    League parts;
    addTeams(parts);
    if (generateInto(parts) != 7080) std::abort();
    LeagueFile file;
    file.setFileName(base);
    if (file.save(parts).status != 0) std::abort();
  }
  double generating = 1e300;
  double loading = 1e300;
  for (int run = 0; run < kRuns; ++run) {
    {
      League parts;
      LeagueFile file;
      file.setFileName(base);
      loading = std::min(loading, timeOnce([&] {
                           if (file.load(parts).status != kLoaded) {
                             std::abort();
                           }
                         }));
    }
    {
      League parts;
      addTeams(parts);
      generating = std::min(generating, timeOnce([&] { generateInto(parts); }));
    }
  }
  std::filesystem::remove_all(folder);
  const double ratio = generating / loading;
  std::printf("%-40s %10.2f ms vs %-28s %10.2f ms  ratio %6.2f  (bound %4.1f)  %s\n",
              "generate 60 teams x 4 cycles (7080)", generating, "load a file of those games",
              loading, ratio, kBound, ratio <= kBound ? "ok" : "OVER");
  return 0;
}
