// Times the clash checks on the benchmark league of 1,000,000 games (60 teams, ten games a date):
// the league check's pass over every game (writeClashList, as --check runs it), against loading
// the same league from its file in the same run, and the check of one hand-made game against the
// whole league (what Add Game and Modify Game do before storing): the duplicate's search and the
// one scan of firstClash. Then the list of the games against the league's rules
// (writeRuleBreakList, as --check runs it beside the clashes) under rules of a holiday, every
// team away on a date and the field closed on one, and the search for the breaks of once a week
// too, each within the bound of the clash check.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

#include "model/clash.h"
#include "model/rulebreaks.h"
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
  league.rules = LeagueRules{};
  const Date day = (league.games.end() - 1)->date;
  league.rules->schedule.holidays = {day};
  for (std::int16_t team = 1; team <= 60; ++team) league.rules->unavailable.push_back({team, {day}});
  league.rules->closed = {{"field", {day}}};
  std::size_t breaks = 0;
  const double rulesMs = fastest([&] {
    std::ostringstream out;
    breaks = writeRuleBreakList(out, league);
  });
  std::printf("%-34s %10.1f %10.1f %10zu breaks\n", "rules of every game (--check)", rulesMs,
              kCheckTimesLoad * loadMs, breaks);
  // Once a week on a league that plays every day: the pass over each week's games, its breaks
  // found but not written (their lines cost what the clash lines do).
  league.rules->schedule.onceAWeek = true;
  std::vector<const Game*> places;
  places.reserve(league.games.size());
  for (const Game& game : league.games) places.push_back(&game);
  const RuleCheck check(league.rules);
  const double weeksMs = fastest([&] { breaks = findRuleBreaks(check, places).size(); });
  std::printf("%-34s %10.1f %10.1f %10zu breaks\n", "once a week too (findRuleBreaks)", weeksMs,
              kCheckTimesLoad * loadMs, breaks);
  const bool within = checkMs <= kCheckTimesLoad * loadMs && editMs <= kHandEditMs &&
                      rulesMs <= kCheckTimesLoad * loadMs && weeksMs <= kCheckTimesLoad * loadMs;
  std::printf("%s\n", within ? "within the bounds" : "OVER A BOUND");
  return 0;
}
