/*
 * Checks how a maker's process id is read from a name, and which entries of a real folder are then
 * handed over for removal. The first test is a table of names and expected ids. The second fills a
 * temporary folder with names made from the ids of a dead process, this process and its parent,
 * and collects the paths the callback receives.
 */
#include "leaguefile/leftovers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "leaguefile/testfilesystem.h"

namespace {

TEST(LeftoversTest, TheMakerIsReadFromTheName) {
  struct Row {
    std::string name;
    std::string head;
    std::string tail;
    pid_t maker;
  };
  const std::vector<Row> rows = {
      {".CITY.LGE.1234-5.tmp", ".CITY.LGE.", ".tmp", 1234},
      {"www.new-77-0", "www.new-", "", 77},
      {"www.new-77-", "www.new-", "", 0},
      {"www.new--3", "www.new-", "", 0},
      {"www.new-77", "www.new-", "", 0},
      {"www.new-7x-1", "www.new-", "", 0},
      {"www.new-1234567890-1", "www.new-", "", 0},  // more digits than an id has
      {"www.old-77-0", "www.new-", "", 0},
      {".CITY.LGE.12-3.tmpx", ".CITY.LGE.", ".tmp", 0},
      {".tmp", ".CITY.LGE.", ".tmp", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(leftoverMaker(row.name, row.head, row.tail), row.maker);
  }
}

// Only names of the form whose process is gone are handed over; this process's own and a living
// process's stay, and so does anything else.
TEST(LeftoversTest, OnlyThoseOfGoneProcessesAreRemoved) {
  const TemporaryFolder folder;
  const std::string dead = std::to_string(deadProcess());
  // Only the first two have both a dead maker and the whole form; the fifth lacks the dash and
  // number after the id.
  const std::vector<std::string> names = {"www.new-" + dead + "-0",
                                          "www.new-" + dead + "-9",
                                          "www.new-" + std::to_string(getpid()) + "-0",
                                          "www.new-" + std::to_string(getppid()) + "-0",
                                          "www.new-" + dead,
                                          "www",
                                          "other.new-" + dead + "-0"};
  for (const std::string& name : names) writeWholeFile(folder.path() + "/" + name, "");
  std::set<std::string> removed;
  removeLeftovers(folder.path(), "www.new-", "", [&](const std::string& path, const struct stat&) {
    removed.insert(path.substr(folder.path().size() + 1));
  });
  EXPECT_EQ(removed, (std::set<std::string>{names[0], names[1]}));
  // A folder that cannot be read is left alone.
  removeLeftovers(folder.path() + "/none", "www.new-", "",
                  [&](const std::string&, const struct stat&) { ADD_FAILURE(); });
}

}  // namespace
