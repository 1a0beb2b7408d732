#include "leaguefile/safefilewriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "leaguefile/testfilesystem.h"

namespace {

int save(const std::string& path, const std::vector<std::string>& pieces, FileSystem& fileSystem) {
  SafeFileWriter writer(path, fileSystem);
  if (writer.open() != 0) return 1;
  for (const std::string& piece : pieces) writer.write(piece);
  return writer.commit();
}

class SafeFileWriterTest : public ::testing::Test {
 protected:
  TemporaryFolder folder_;
  std::string path_ = folder_.path() + "/CITY.LGE";
  const std::string oldBytes_ = "old league\r\nE";
  const std::string newBytes_ = "new league\r\nwith more lines\r\nE";

  // The folder holds the league file with these bytes and nothing else.
  void expectOnlyFile(const std::string& bytes) {
    EXPECT_EQ(readWholeFile(path_), bytes);
    EXPECT_EQ(folderEntries(folder_.path()), std::set<std::string>{"CITY.LGE"});
  }
};

TEST_F(SafeFileWriterTest, CreatesANewFileWithTheUsualPermissions) {
  const mode_t mask = umask(022);
  umask(mask);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  expectOnlyFile(newBytes_);
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
}

TEST_F(SafeFileWriterTest, ReplacesAnOldFileAndLeavesNothingElse) {
  writeWholeFile(path_, oldBytes_);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  expectOnlyFile(newBytes_);
}

TEST_F(SafeFileWriterTest, TakesTheTextInPiecesOfAnySize) {
  const std::vector<std::size_t> sizes = {0, 1, 7, 65535, 1, 65536, 200000, 3, 70000};
  std::vector<std::string> pieces;
  std::string whole;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::string piece(sizes[i], '\0');
    for (std::size_t k = 0; k < piece.size(); ++k) piece[k] = static_cast<char>('a' + (i + k) % 26);
    whole += piece;
    pieces.push_back(piece);
  }
  ASSERT_EQ(save(path_, pieces, systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(path_), whole);
}

TEST_F(SafeFileWriterTest, CompletesShortAndInterruptedWrites) {
  const std::string big(300000, 'x');
  TestFileSystem fileSystem;
  fileSystem.maxWrite = 4093;
  fileSystem.interruptEveryOtherWrite = true;
  ASSERT_EQ(save(path_, {newBytes_, big, newBytes_}, fileSystem), 0);
  EXPECT_EQ(readWholeFile(path_), newBytes_ + big + newBytes_);
}

TEST_F(SafeFileWriterTest, RetriesWhenTheTemporaryNameIsTaken) {
  TestFileSystem fileSystem;
  fileSystem.takenTemporaryNames = 3;
  ASSERT_EQ(save(path_, {newBytes_}, fileSystem), 0);
  expectOnlyFile(newBytes_);
}

TEST_F(SafeFileWriterTest, WriterDroppedBeforeCommitKeepsTheOldFile) {
  writeWholeFile(path_, oldBytes_);
  {
    SafeFileWriter writer(path_);
    ASSERT_EQ(writer.open(), 0);
    writer.write(newBytes_);
  }
  expectOnlyFile(oldBytes_);
}

// Fails the 1st, 2nd, 3rd ... file operation of a save in turn until a save
// runs through without meeting its failure. Every failure must be reported;
// up to the rename the old file must be untouched, after it the new file
// must be complete; no temporary file may stay behind.
void sweepFailures(const std::string& folder, const std::string& path, const std::string& oldBytes,
                   const std::string& newBytes, int failure) {
  const bool hadOldFile = !oldBytes.empty();
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing operation " + std::to_string(step));
    if (hadOldFile) writeWholeFile(path, oldBytes);
    TestFileSystem fileSystem;
    fileSystem.failAt = step;
    fileSystem.failure = failure;
    const int status = save(path, {newBytes.substr(0, 5), newBytes.substr(5)}, fileSystem);
    const std::string name = path.substr(path.rfind('/') + 1);
    if (!fileSystem.failed) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(readWholeFile(path), newBytes);
      EXPECT_GT(step, 8);
      break;
    }
    EXPECT_EQ(status, 1) << "after " << fileSystem.failedCall;
    if (fileSystem.renamed) {
      EXPECT_EQ(readWholeFile(path), newBytes);
    } else if (hadOldFile) {
      EXPECT_EQ(readWholeFile(path), oldBytes);
    }
    const std::set<std::string> expected =
        hadOldFile || fileSystem.renamed ? std::set<std::string>{name} : std::set<std::string>{};
    EXPECT_EQ(folderEntries(folder), expected);
    if (!hadOldFile) unlink(path.c_str());
  }
}

TEST_F(SafeFileWriterTest, EveryFailedOperationKeepsTheOldFile) {
  for (const int failure : {EIO, ENOSPC, EACCES}) {
    SCOPED_TRACE("errno " + std::to_string(failure));
    sweepFailures(folder_.path(), path_, oldBytes_, newBytes_, failure);
  }
}

TEST_F(SafeFileWriterTest, EveryFailedOperationLeavesNoNewFileBehind) {
  sweepFailures(folder_.path(), path_, "", newBytes_, EIO);
}

TEST_F(SafeFileWriterTest, AFullDiskIsAWriteThatTakesNothing) {
  writeWholeFile(path_, oldBytes_);
  TestFileSystem fileSystem;
  fileSystem.maxWrite = 0;
  EXPECT_EQ(save(path_, {newBytes_}, fileSystem), 1);
  expectOnlyFile(oldBytes_);
}

TEST_F(SafeFileWriterTest, ReplacesTheFinalTargetOfALinkAndKeepsTheLink) {
  ASSERT_EQ(mkdir((folder_.path() + "/data").c_str(), 0755), 0);
  const std::string target = folder_.path() + "/data/REAL.LGE";
  writeWholeFile(target, oldBytes_);
  ASSERT_EQ(symlink("data/REAL.LGE", (folder_.path() + "/MIDDLE.LGE").c_str()), 0);
  ASSERT_EQ(symlink("MIDDLE.LGE", path_.c_str()), 0);

  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);

  EXPECT_EQ(readWholeFile(target), newBytes_);
  struct stat status {};
  ASSERT_EQ(lstat(path_.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(lstat((folder_.path() + "/MIDDLE.LGE").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(folderEntries(folder_.path() + "/data"), std::set<std::string>{"REAL.LGE"});
  EXPECT_EQ(folderEntries(folder_.path()),
            (std::set<std::string>{"CITY.LGE", "MIDDLE.LGE", "data"}));
}

TEST_F(SafeFileWriterTest, ALinkToNothingCreatesItsTarget) {
  ASSERT_EQ(symlink("NEW.LGE", path_.c_str()), 0);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(folder_.path() + "/NEW.LGE"), newBytes_);
  struct stat status {};
  ASSERT_EQ(lstat(path_.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST_F(SafeFileWriterTest, ALoopOfLinksIsRefused) {
  ASSERT_EQ(symlink("CITY.LGE", path_.c_str()), 0);
  EXPECT_EQ(save(path_, {newBytes_}, systemFileSystem()), 1);
  EXPECT_EQ(folderEntries(folder_.path()), std::set<std::string>{"CITY.LGE"});
}

TEST_F(SafeFileWriterTest, RefusesANameThatIsNotARegularFile) {
  struct Case {
    const char* what;
    int (*make)(const char*);
  };
  const Case cases[] = {
      {"folder", [](const char* path) { return mkdir(path, 0755); }},
      {"named pipe", [](const char* path) { return mkfifo(path, 0644); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.make(path_.c_str()), 0);
    EXPECT_EQ(save(path_, {newBytes_}, systemFileSystem()), 1);
    struct stat status {};
    ASSERT_EQ(lstat(path_.c_str(), &status), 0);
    EXPECT_FALSE(S_ISREG(status.st_mode));
    EXPECT_EQ(folderEntries(folder_.path()), std::set<std::string>{"CITY.LGE"});
    ASSERT_EQ(remove(path_.c_str()), 0);
  }
}

TEST_F(SafeFileWriterTest, KeepsThePermissionBitsOfTheOldFile) {
  for (const mode_t mode : {0600, 0640, 0444, 02750}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    writeWholeFile(path_, oldBytes_);
    ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
    struct stat status {};
    ASSERT_EQ(stat(path_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode);
    ASSERT_EQ(unlink(path_.c_str()), 0);
  }
}

TEST_F(SafeFileWriterTest, GivesTheOwnerBeforeThePermissionBits) {
  writeWholeFile(path_, oldBytes_);
  ASSERT_EQ(chmod(path_.c_str(), 02640), 0);
  TestFileSystem fileSystem;
  ASSERT_EQ(save(path_, {newBytes_}, fileSystem), 0);
  const std::vector<std::string>& calls = fileSystem.calls;
  const auto owner = std::find(calls.begin(), calls.end(), "fchown");
  const auto mode = std::find(calls.begin(), calls.end(), "fchmod");
  ASSERT_NE(owner, calls.end());
  ASSERT_NE(mode, calls.end());
  EXPECT_LT(owner, mode);
}

TEST_F(SafeFileWriterTest, KeepsTheOwnerOfTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another owner";
  writeWholeFile(path_, oldBytes_);
  ASSERT_EQ(chown(path_.c_str(), 4321, 8765), 0);
  ASSERT_EQ(chmod(path_.c_str(), 02664), 0);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
  EXPECT_EQ(status.st_mode & 07777, 02664u);
}

}  // namespace
