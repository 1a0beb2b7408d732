// Times every report writer on leagues of 10,000 and 100,000 games and prints the ratio of the two
// times: a writer that is linear in the number of games shows a ratio near 10 (the Standings and
// the Team List do not read the games and stay near 1).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/datetime.h"
#include "model/division.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"
#include "reports/gamereports.h"
#include "reports/standings.h"
#include "reports/teamlist.h"
#include "reports/teamrecord.h"

namespace {

constexpr std::int16_t kTeams = 60;
constexpr int kTeamsPerDivision = 6;
constexpr int kGamesPerDate = 10;
constexpr int kRuns = 9;

struct BenchLeague {
  League league;
  OrderedList<Game> games;
  OrderedList<Team> teams;
};

Date dateOfGame(int game) {
  const int dateIndex = game / kGamesPerDate;
  Date date;
  setCalendar(date, static_cast<std::int16_t>(dateIndex / 28 % 12 + 1),
              static_cast<std::int16_t>(dateIndex % 28 + 1),
              static_cast<std::int16_t>(dateIndex / (28 * 12)));
  return date;
}

// 60 teams in ten divisions, and `gameCount` games inserted in date order, ten a date at
// different times, the first four fifths of them played.
void buildLeague(BenchLeague& bench, int gameCount) {
  setLeagueName(bench.league, "Benchmark League");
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
    addDivision(bench.league, division);
  }
  for (int index = 0; index < gameCount; ++index) {
    Time time;
    setTime(time, static_cast<std::int16_t>(index % kGamesPerDate + 1), 0, DayHalf::pm);
    const auto home = static_cast<std::int16_t>(index % kTeams + 1);
    const auto visitor = static_cast<std::int16_t>((index * 7 + 3) % kTeams + 1);
    Game game(dateOfGame(index), time, home, visitor, "Field", "");
    const bool played = index < gameCount / 5 * 4;
    const auto homeScore = static_cast<std::int16_t>(index % 5);
    const auto visitorScore = static_cast<std::int16_t>(index % 3);
    if (played) setScore(game, homeScore, visitorScore);
    bench.games.insert(game, compareGames);
    if (played) applyResult(bench.teams, home, visitor, homeScore, visitorScore);
  }
}

struct Measurement {
  double milliseconds;
  std::size_t bytes;
};

using Writer = std::function<void(std::ostream&, BenchLeague&)>;

// The fastest of several runs, so that one slow run does not distort the ratio.
Measurement measure(const Writer& write, BenchLeague& bench) {
  Measurement best{1e300, 0};
  for (int run = 0; run < kRuns; ++run) {
    std::ostringstream text;
    const auto start = std::chrono::steady_clock::now();
    write(text, bench);
    const auto stop = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double, std::milli>(stop - start).count();
    best = {std::min(best.milliseconds, elapsed), text.str().size()};
  }
  return best;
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
  return 0;
}
