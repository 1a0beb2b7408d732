#include "exchange/csvcheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "leaguefile/testfilesystem.h"

namespace {

// The fuzzer's corpus, replayed: every file in it, exported leagues, spreadsheets' files and
// every input that once broke the check, keeps passing it.
TEST(CsvCheckTest, EveryCorpusFilePassesTheFuzzersCheck) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("testdata/csvcorpus")) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(checkCsvBytes(readWholeFile(entry.path().string())), "");
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
