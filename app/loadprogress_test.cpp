/*
 * Tests the progress box on a made-up clock, so that no test waits for real time. The fixture
 * loads a league in small pieces while keys and snapshots wait in the script of the test screen.
 * One load is slow enough to bring up the box and one is not; the last test checks boxText()
 * alone, without an application.
 */
#include "app/loadprogress.h"

#include <gtest/gtest.h>

#include <string>

#include "app/apptest_internal.h"
#include "leaguefile/leaguefile.h"
#include "leaguefile/testfilesystem.h"

namespace {

// CITY.LGE read in pieces on a clock that moves `step` at every look.
class LoadProgressTest : public AppTest, public ::testing::Test {
 protected:
  void SetUp() override {
    folder.copyFixture("CITY.LGE");
    pieces_.maxRead = 16;
  }

  LoadResult load(std::chrono::milliseconds step) {
    auto now = LoadProgressBox::Clock::time_point{};
    // The clock is read once in the constructor and once per advance() until the box is up. With a
    // step of 100 ms the fifth advance() sees 500 ms, no longer less than kShowAfter, and shows
    // the box.
    LoadProgressBox box("CITY", [&now, step] { return now += step; });
    return loadLeagueFile("CITY.LGE", pieces_, app.league(), &box);
  }
  bool leagueEmpty() {
    Team team;
    Game game;
    Division division;
    app.teams().reset();
    app.games().reset();
    app.league().divisions.reset();
    return app.teams().next(team) != 0 && app.games().next(game) != 0 &&
           app.league().divisions.next(division) != 0 && app.league().leagueName.empty();
  }

 private:
  TestFileSystem pieces_;
};

TEST_F(LoadProgressTest, ASlowLoadShowsTheBoxAndEscStopsItLeavingTheLeagueEmpty) {
  // The load does not poll the script before the box is up, so the snapshot holds the box and Esc
  // is taken after it.
  snap(TRect(20, 8, 60, 17));
  screen.pushKey(kbEsc);
  const LoadResult result = load(std::chrono::milliseconds(100));
  EXPECT_EQ(result.status, kCancelled);
  EXPECT_TRUE(leagueEmpty());
  ASSERT_EQ(shots.size(), 1U);
  expectPicture(shots[0],
                "╔═[■]══════════ Loading ═══════════════╗\n"
                "║                                      ║\n"
                "║          Reading 'CITY' ...          ║\n"
                "║                                      ║\n"
                "║ ████████████░░░░░░░░░░░░░░░░░░  41%  ║\n"
                "║                                      ║\n"
                "║             Esc Cancels              ║\n"
                "║                                      ║\n"
                "╚══════════════════════════════════════╝\n");
  // The box went with the load.
  EXPECT_FALSE(shows(screen.toString(), "Loading"));
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(LoadProgressTest, AQuickLoadShowsNoBoxAndTakesNoKey) {
  screen.pushKey(kbEsc);
  // With a step of 0 the elapsed time stays 0, so advance() returns before it polls and Esc is
  // still in the script afterwards.
  const LoadResult result = load(std::chrono::milliseconds(0));
  EXPECT_EQ(result.status, kLoaded);
  EXPECT_EQ(app.league().leagueName, "City League");
  EXPECT_FALSE(screen.scriptEmpty());
}

TEST(LoadProgressBoxTest, TheBarShowsTheBytesReadOfTheFileSize) {
  struct Row {
    std::uint64_t done;
    std::uint64_t total;
    int filled;
    const char* percent;
  };
  // Both figures round down: 99 of 100 gives 99 * 30 / 100 = 29 cells. A count beyond the size
  // stays at 100%, a size of 0 gives an empty bar, and 1 << 40 needs 64-bit arithmetic.
  const Row rows[] = {
      {0, 100, 0, "   0%"},
      {50, 100, 15, "  50%"},
      {99, 100, 29, "  99%"},
      {100, 100, 30, " 100%"},
      {300, 100, 30, " 100%"},
      {5, 0, 0, "   0%"},
      {1ULL << 40, 1ULL << 41, 15, "  50%"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.done) + " of " + std::to_string(row.total));
    const std::string bar = std::string(static_cast<std::size_t>(row.filled), '\xdb') +
                            std::string(static_cast<std::size_t>(30 - row.filled), '\xb0');
    EXPECT_EQ(LoadProgressBox::boxText("CITY", row.done, row.total),
              "\x03Reading 'CITY' ...\n\n\x03" + bar + row.percent + "\n\n\x03" + "Esc Cancels");
  }
}

}  // namespace
