/*
 * Reads fixture leagues through the real file system and turns leagues into bytes in memory,
 * reporting failures as gtest expectations.
 */
#include "exchange/exchangetest.h"

#include <gtest/gtest.h>

#include "leaguefile/filesystem.h"
#include "leaguefile/leaguefile.h"
#include "leaguefile/leaguewriter.h"

League loadFixture(const std::string& name) {
  League league;
  const LoadResult result = loadLeagueFile("testdata/" + name + ".LGE", systemFileSystem(), league);
  // A failed expectation does not stop the test: the caller still gets the league as the load left
  // it.
  EXPECT_EQ(result.status, kLoaded) << name;
  return league;
}

std::string leagueBytes(const League& league) {
  std::string bytes;
  EXPECT_EQ(writeLeague(league, [&bytes](std::string_view piece) { bytes.append(piece); }), 0);
  return bytes;
}
