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
  constexpr int kSteps = 3000;
  std::set<ushort> reached;
  int mostPlayed = 0;
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    const MonkeyReport report = runMonkey(seed, kSteps, TABULON_MONKEY_FIXTURES);
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.steps, kSteps);
    for (const auto& [command, count] : report.commands) reached.insert(command);
    mostPlayed = std::max(mostPlayed, report.mostPlayed);
  }
  for (ushort command : {cmOpen, cmNew, cmSaveAs, cmAddTeam, cmAddGame, cmSetScore, cmChangeScore,
                         cmAddDivision, cmShowStandings, cmPrintStandings, cmSaveSchedule}) {
    SCOPED_TRACE(commandName(command));
    EXPECT_TRUE(reached.count(command));
  }
  EXPECT_GT(mostPlayed, 0);
}

}  // namespace
