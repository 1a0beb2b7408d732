/*
 * Builds small terminfo trees in a scratch folder and asks for names in them, then checks the
 * message given when no terminal is attached.
 */
#include "app/terminalcheck.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/testsupport.h"

namespace {

TEST(TerminalCheckTest, FindsEntriesWhereTerminfoKeepsThem) {
  const ScratchFolder folder;
  const std::filesystem::path root = folder.path();
  std::filesystem::create_directories(root / "own/x");
  // 79 is the hexadecimal code of 'y', so "yhex" can be found only through the second folder
  // layout.
  std::filesystem::create_directories(root / "home/.terminfo/79");
  std::filesystem::create_directories(root / "listed/z");
  std::filesystem::create_directories(root / "own/q/quirk");
  writeFile(root / "own/x/xlocal", "entry");
  writeFile(root / "home/.terminfo/79/yhex", "entry");
  writeFile(root / "listed/z/zlisted", "entry");

  const std::string own = (root / "own").string();
  const std::string home = (root / "home").string();
  // The missing first folder shows that the search goes on to the piece after the colon.
  const std::string dirs = "/nonexistent:" + (root / "listed").string();
  struct Row {
    std::string term;
    bool known;
  };
  // The system folders are searched as well, so a name expected to be unknown must not exist there
  // either. "quirk" lies at the right place but is a directory, which the regular-file test
  // rejects.
  const std::vector<Row> rows = {
      {"xlocal", true}, {"yhex", true},      {"zlisted", true}, {"no-such-term", false},
      {"", false},      {"x/xlocal", false}, {"quirk", false},  // a folder, not an entry
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.term);
    EXPECT_EQ(terminfoKnows(row.term, own, home, dirs), row.known);
  }
  // Without the folder list the same name is unknown, which shows that the list was what found it
  // above.
  EXPECT_FALSE(terminfoKnows("zlisted", own, home, ""));
}

// Skipped only when both streams are terminals, since one that is not is enough to produce this
// message.
TEST(TerminalCheckTest, WithoutATerminalTheProblemNamesTheFix) {
  // The test runner's standard input is no terminal under ctest.
  if (isatty(0) != 0 && isatty(1) != 0) GTEST_SKIP() << "running on a terminal";
  EXPECT_EQ(terminalProblem(),
            "tabulon: no terminal: run it in a terminal window (or use --report or --check)");
}

}  // namespace
