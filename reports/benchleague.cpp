/*
 * Builds a repeatable league of any number of games and times actions on it. Teams, times,
 * pairings and scores follow from a game's index by plain arithmetic, so two builds with the same
 * arguments give the same league. Timings keep the fastest run, the one least disturbed by the
 * rest of the machine. For load times the league is first saved to a temporary folder that lives
 * only as long as the callback using it.
 */
#include "reports/benchleague.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "leaguefile/leaguefile.h"
#include "reports/gamereports.h"
#include "reports/standings.h"
#include "reports/teamlist.h"
#include "reports/teamrecord.h"

namespace {

constexpr std::int16_t kTeams = 60;
constexpr int kTeamsPerDivision = 6;
constexpr int kRuns = 9;

}  // namespace

Date dateOfGame(int game, int gamesPerDate) {
  // Months count as 28 days, so each date exists in every month. Game 5000 at ten a date has index
  // 500: 500 / 28 is 17, which gives month 6, day 500 % 28 + 1 = 25, and year 500 / 336 = 1.
  const int dateIndex = game / gamesPerDate;
  Date date;
  setCalendar(date, static_cast<std::int16_t>(dateIndex / 28 % 12 + 1),
              static_cast<std::int16_t>(dateIndex % 28 + 1),
              static_cast<std::int16_t>(dateIndex / (28 * 12)));
  return date;
}

const std::vector<std::pair<const char*, BenchWriter>>& benchWriters() {
  static const std::vector<std::pair<const char*, BenchWriter>> writers = {
      {"Standings", [](std::ostream& text, const League& b) { writeStandings(text, b); }},
      {"Schedule", [](std::ostream& text, const League& b) { writeSchedule(text, b); }},
      {"Game Results", [](std::ostream& text, const League& b) { writeResults(text, b); }},
      {"Date Scores",
       [](std::ostream& text, const League& b) { writeDateScores(text, b, dateOfGame(5000)); }},
      {"Team Record", [](std::ostream& text, const League& b) { writeTeamRecord(text, b, 1); }},
      {"Team List", [](std::ostream& text, const League& b) { writeTeamList(text, b); }},
  };
  return writers;
}

void buildLeague(League& bench, int gameCount, int gamesPerDate) {
  setLeagueName(bench, "Benchmark League");
  for (std::int16_t number = 1; number <= kTeams; ++number) {
    bench.teams.insert(Team(number, "Team " + std::to_string(number), "Coach", "555-0000", ""),
                       compareTeams);
  }
  for (int first = 1; first <= kTeams; first += kTeamsPerDivision) {
    Division division("Conference " + std::to_string(first % 2),
                      "Division " + std::to_string(first));
    for (int number = first; number < first + kTeamsPerDivision; ++number) {
      addTeamNumber(division, static_cast<std::int16_t>(number));
    }
    addDivision(bench, division);
  }
  for (int index = 0; index < gameCount; ++index) {
    Time time;
    // Spreads a date's games over hours 1 to 10. With ten a date each has its own hour; with
    // forty, places 0 to 3 get hour 1 and 36 to 39 get hour 10.
    setTime(time, static_cast<std::int16_t>(index % gamesPerDate * 10 / gamesPerDate + 1), 0,
            DayHalf::pm);
    const auto home = static_cast<std::int16_t>(index % kTeams + 1);
    // The two teams always differ: they could meet only if index * 6 + 3 were a multiple of 60,
    // and that number is odd. Game 0 is team 1 against team 4.
    const auto visitor = static_cast<std::int16_t>((index * 7 + 3) % kTeams + 1);
    Game game(dateOfGame(index, gamesPerDate), time, home, visitor, "Field", "");
    // Divides first, so the count is rounded down to a multiple of five: of 12 games the first 8
    // are played.
    const bool played = index < gameCount / 5 * 4;
    const auto homeScore = static_cast<std::int16_t>(index % 5);
    const auto visitorScore = static_cast<std::int16_t>(index % 3);
    if (played) setScore(game, homeScore, visitorScore);
    bench.games.insert(game, compareGames);
    // The teams were inserted above, before any game, so that each result finds them.
    if (played) applyResult(bench.teams, home, visitor, homeScore, visitorScore);
  }
}

namespace {

double fastestOf(const std::function<void()>& action, int runs) {
  // Larger than any real run, so the first one replaces it.
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    action();
    const auto stop = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
  }
  return best;
}

}  // namespace

double fastest(const std::function<void()>& action) { return fastestOf(action, kRuns); }

std::pair<double, double> fastestInTurns(const std::function<void()>& first,
                                         const std::function<void()>& second) {
  std::pair<double, double> best{1e300, 1e300};
  for (int run = 0; run < kRuns; ++run) {
    // One run of each per round, so a slow spell of the machine falls on both.
    best.first = std::min(best.first, fastestOf(first, 1));
    best.second = std::min(best.second, fastestOf(second, 1));
  }
  return best;
}

void withSavedLeague(const League& bench,
                     const std::function<void(const std::function<void()>& load)>& use) {
  // The process id keeps benchmarks running at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("reports_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  LeagueFile file;
  file.setFileName((folder / "BENCH").string());
  if (file.save(bench).status != 0) {
    std::fprintf(stderr, "could not save the benchmark league in %s\n", folder.c_str());
    std::exit(1);
  }
  // The action refers to the local file, so it may be called only while use runs. A failed load
  // ends the program, as its short time would otherwise count as the fastest.
  use([&file] {
    League loaded;
    if (file.load(loaded).status != kLoaded) std::exit(1);
  });
  std::filesystem::remove_all(folder);
}

double loadTime(const League& bench) {
  double milliseconds = 0;
  withSavedLeague(
      bench, [&milliseconds](const std::function<void()>& load) { milliseconds = fastest(load); });
  return milliseconds;
}
