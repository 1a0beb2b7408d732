// Speed of generating a season: 60 teams playing 4 round robins (7,080 games) on Saturdays and
// Sundays, four start times at four locations, generated into a league of 60 teams through the
// game list's insert, against loading a league file that holds the same teams and games. One
// line with both figures, their ratio, the bound and "ok" or "OVER"; the bench ends with status
// 0 so that the benchmarks after it still run. A second line: the same season under the rules of
// a league that plays once a week, with every team away on one weekend, a holiday and a location
// closed twice (the cycles cannot be replayed; the slots are balanced season-wide), against
// kRulesBound.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "editing/benchseason.h"
#include "leaguefile/leaguefile.h"
#include "schedule/schedule.h"
#include "schedule/teamgroups.h"

namespace {

constexpr int kTeams = 60;
constexpr int kRuns = 11;
constexpr double kBound = 2.0;
// Milliseconds, as for the free slots and a postponement: Generate Schedule answers at once.
constexpr double kRulesBound = 100.0;

void addTeams(League& parts) {
  for (int number = 1; number <= kTeams; ++number) {
    parts.teams.insert(Team(static_cast<std::int16_t>(number), "Team " + std::to_string(number),
                            "Coach", "555-0100", ""),
                       compareTeams);
  }
}

ScheduleChoices seasonChoices(const League& parts) {
  return benchSeason(allTeams(parts.teams));
}

Date calendar(std::int16_t month, std::int16_t day) {
  Date date;
  setCalendar(date, month, day, 27);
  return date;
}

// Team n away on the weekend n weeks after the first, a holiday, the Park closed twice.
LeagueRules seasonRules() {
  LeagueRules rules;
  rules.schedule.onceAWeek = true;
  rules.schedule.holidays = {calendar(7, 4)};
  Date saturday = calendar(1, 2);
  for (int number = 1; number <= kTeams; ++number) {
    for (int day = 0; day < 7; ++day) saturday = nextDay(saturday);
    rules.unavailable.push_back(
        {static_cast<std::int16_t>(number), {saturday, nextDay(saturday)}});
  }
  rules.closed = {{"Park", {calendar(3, 6), calendar(3, 7)}}};
  return rules;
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
  double ruled = 1e300;
  std::size_t ruledGames = 0;
  for (int run = 0; run < 3; ++run) {
    League parts;
    addTeams(parts);
    parts.rules = seasonRules();
    ruled = std::min(ruled, timeOnce([&] { ruledGames = generateInto(parts); }));
  }
  std::filesystem::remove_all(folder);
  const double ratio = generating / loading;
  std::printf("%-40s %10.2f ms vs %-28s %10.2f ms  ratio %6.2f  (bound %4.1f)  %s\n",
              "generate 60 teams x 4 cycles (7080)", generating, "load a file of those games",
              loading, ratio, kBound, ratio <= kBound ? "ok" : "OVER");
  std::printf("%-40s %10.2f ms (bound %.0f ms)  %s  [%zu games]\n",
              "the same under the league's rules", ruled, kRulesBound,
              ruled <= kRulesBound && ruledGames == 7080 ? "ok" : "OVER", ruledGames);
  return 0;
}
