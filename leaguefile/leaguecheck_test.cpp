#include "leaguefile/leaguecheck.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "leaguefile/testfilesystem.h"

namespace {

// The fuzzer's corpus, replayed: every file in it, the real league files and
// every input that once broke the reader, keeps passing the fuzzer's check.
TEST(LeagueCheckTest, EveryCorpusFilePassesTheFuzzersCheck) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("testdata/corpus")) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(checkLeagueBytes(readWholeFile(entry.path().string())), "");
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
