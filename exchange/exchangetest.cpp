/*
 * Test helpers that read a league fixture into memory and write a league back to a string,
 * reporting failures through gtest expectations.
 */
#include "exchange/exchangetest.h"

#include <gtest/gtest.h>

#include "leaguefile/filesystem.h"
#include "leaguefile/leaguefile.h"
#include "leaguefile/leaguewriter.h"

LoadedLeague loadFixture(const std::string& name) {
  LoadedLeague loaded;
  // The path is relative, so tests must run from the directory holding testdata.
  const LoadResult result = loadLeagueFile("testdata/" + name + ".LGE", systemFileSystem(),
                                           loaded.teams, loaded.games, loaded.league);
  // Non-fatal: after a failed load the caller still gets `loaded` and runs on.
  EXPECT_EQ(result.status, kLoaded) << name;
  return loaded;
}

std::string leagueBytes(LoadedLeague& loaded) {
  std::string bytes;
  // The writer's pieces are joined in call order.
  EXPECT_EQ(writeLeague(loaded.teams, loaded.games, loaded.league,
                        [&bytes](std::string_view piece) { bytes.append(piece); }),
            0);
  return bytes;
}
