#include "terminal/terminalinputcheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The fuzzer's corpus, replayed: the sequences of the terminals we know, mouse reports, text in
// both settings and every input that once broke the parser keep passing the fuzzer's check.
TEST(TerminalInputCheckTest, EveryCorpusFilePassesTheFuzzersCheck) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("testdata/inputcorpus")) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(checkTerminalInput(readBytes(entry.path())), "");
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
