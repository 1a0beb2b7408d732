// Times every report writer on leagues of 10,000 and 100,000 games and prints the ratio of the two
// times: a writer that is linear in the number of games shows a ratio near 10 (the Standings and
// the Team List do not read the games and stay near 1).

#include <cstddef>
#include <cstdio>
#include <optional>
#include <sstream>
#include <utility>

#include "reports/benchleague.h"
#include "reports/standings.h"
#include "reports/table.h"

namespace {

struct Measurement {
  double milliseconds;
  std::size_t bytes;
};

// The fastest of several runs, so that one slow run does not distort the ratio.
Measurement measure(const BenchWriter& write, const League& bench) {
  std::size_t bytes = 0;
  const double milliseconds = fastest([&] {
    std::ostringstream text;
    write(text, bench);
    bytes = static_cast<std::size_t>(text.tellp());
  });
  return {milliseconds, bytes};
}

// The Table of 100,000 games within 3x the Standings, by today's order (no game walked) and by
// a soccer league's rules (every game walked for head-to-head).
void compareTableWithStandings(League& league) {
  constexpr double kBound = 3.0;
  LeagueRules soccer;
  soccer.standings.rankBy = RankBy::points;
  soccer.standings.tieBreakers = {TieBreaker::headToHead, TieBreaker::headToHeadDifference,
                                  TieBreaker::difference};
  for (const auto& [name, rules] :
       {std::pair{"Table, no rules", std::optional<LeagueRules>{}},
        std::pair{"Table, head-to-head", std::optional<LeagueRules>{soccer}}}) {
    league.rules = rules;
    const auto [standings, table] = fastestInTurns(
        [&] {
          std::ostringstream text;
          writeStandings(text, league);
        },
        [&] {
          std::ostringstream text;
          writeTable(text, league);
        });
    std::printf("%-20s %9.3f ms, Standings %9.3f ms: %5.2fx (bound %.0fx)%s\n", name, table,
                standings, table / standings, kBound, table <= kBound * standings ? "" : " OVER");
  }
  league.rules.reset();
}

}  // namespace

int main() {
  League small;
  League large;
  buildLeague(small, 10000);
  buildLeague(large, 100000);

  std::printf("%-14s %14s %14s %8s %14s\n", "report", "10,000 games", "100,000 games", "ratio",
              "bytes (100k)");
  for (const auto& [name, write] : benchWriters()) {
    const Measurement a = measure(write, small);
    const Measurement b = measure(write, large);
    std::printf("%-14s %11.3f ms %11.3f ms %8.2f %14zu\n", name, a.milliseconds, b.milliseconds,
                b.milliseconds / a.milliseconds, b.bytes);
  }
  compareTableWithStandings(large);
  return 0;
}
