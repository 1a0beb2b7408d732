#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

#include <set>

#include "app/commands.h"

namespace {

// Short runs of the monkey: a few seeds, each for a few thousand inputs. Every invariant holds
// through each run (a failure names its seed and step; `tabulon_monkey --seed S --steps N` plays
// the same run again), and the bias works: together the runs open and make leagues and go deep
// into them.
TEST(MonkeyTest, EveryInvariantHoldsAndTheMonkeyGoesDeep) {
  constexpr int kSteps = 2000;
  std::set<ushort> reached;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const MonkeyReport report = runMonkey(seed, kSteps, TABULON_MONKEY_FIXTURES);
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.steps, kSteps);
    for (const auto& [command, count] : report.commands) reached.insert(command);
  }
  struct Goal {
    const char* what;
    ushort first;
    ushort last;
  };
  const Goal goals[] = {
      {"File > Open", cmOpen, cmOpen},
      {"File > New", cmNew, cmNew},
      {"File > Save As", cmSaveAs, cmSaveAs},
      {"Team > Add Team", cmAddTeam, cmAddTeam},
      {"Game > Add Game", cmAddGame, cmAddGame},
      {"Game > Set Score", cmSetScore, cmSetScore},
      {"League > Add Division", cmAddDivision, cmAddDivision},
      {"League > Undo", cmUndo, cmUndo},
      {"League > Redo", cmRedo, cmRedo},
      {"a report on the screen", cmShowStandings, cmShowTeamRecord},
      {"a report on the printer", cmPrintStandings, cmPrintTeamRecord},
      {"a report to a file", cmSaveStandings, cmSaveTeamRecord},
  };
  for (const Goal& goal : goals) {
    SCOPED_TRACE(goal.what);
    EXPECT_NE(reached.lower_bound(goal.first), reached.upper_bound(goal.last));
  }
}

}  // namespace
