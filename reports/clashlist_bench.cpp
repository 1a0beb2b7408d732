// Times the clash checks on the benchmark league of 1,000,000 games (60 teams, ten games a date):
// the league check's pass over every game (writeClashList, as --check runs it), against loading
// the same league from its file in the same run, and the check of one hand-made game against the
// whole league (what Add Game and Modify Game do before storing): the duplicate's search and the
// one scan of firstClash.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <tuple>

#include "model/clash.h"
#include "reports/benchleague.h"
#include "reports/clashlist.h"

namespace {

constexpr int kGames = 1000000;
// Bounds: the whole check within twice the league's load; one game's check within 50 ms, far
// below what a user waiting on a dialog's button notices.
constexpr double kCheckTimesLoad = 2.0;
constexpr double kHandEditMs = 50.0;

}  // namespace

int main() {
  League league;
  buildLeague(league, kGames);
  std::size_t clashes = 0;
  double checkMs = 0;
  double loadMs = 0;
  withSavedLeague(league, [&](const std::function<void()>& load) {
    std::tie(checkMs, loadMs) = fastestInTurns(
        [&] {
          std::ostringstream out;
          clashes = writeClashList(out, league);
        },
        load);
  });
  // A game on the league's last date, in its last hour, of a team that plays that day.
  Game typed = *(league.games.end() - 1);
  typed.time.minute = 30;
  Clash found;
  const double editMs = fastest([&] {
    Game same = typed;
    if (league.games.find(same, compareGames) == 0) std::abort();
    found = firstClash(typed, league.games);
  });
  std::printf("%-34s %10s %10s %10s\n", "1,000,000 games", "ms", "bound", "");
  std::printf("%-34s %10.1f %10.1f %10s\n", "check of every game (--check)", checkMs,
              kCheckTimesLoad * loadMs, "2 x load");
  std::printf("%-34s %10.1f %10s %10zu clashes\n", "league load", loadMs, "", clashes);
  std::printf("%-34s %10.2f %10.1f %10s\n", "check of one typed game", editMs, kHandEditMs,
              found.kind == ClashKind::teamPlays ? "(clash)" : "(none?)");
  const bool within = checkMs <= kCheckTimesLoad * loadMs && editMs <= kHandEditMs;
  std::printf("%s\n", within ? "within the bounds" : "OVER A BOUND");
  return 0;
}
