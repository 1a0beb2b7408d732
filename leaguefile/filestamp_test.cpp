/*
 * Takes stamps of real files in a temporary folder, alters or spares the file, and asks
 * changedSince about the same path. The first two tests go through the real file system, where
 * inode, size and times can tell the change. The last two use a TestFileSystem with frozen times,
 * so that stamps carry a hash and the bytes have to decide.
 */
#include "leaguefile/filestamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "leaguefile/testfilesystem.h"

namespace {

// Writes bytes over the start of a file without replacing it.
void overwriteInPlace(const std::string& path, const std::string& bytes) {
  // Without O_TRUNC the inode and the bytes past the written ones stay: "new" over "old bytes"
  // leaves "new bytes", still nine long.
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

class FileStampTest : public ::testing::Test {
 protected:
  TemporaryFolder folder_;
  std::string path_ = folder_.path() + "/CITY.LGE";
};

// What another program may do to the file after the stamp, and whether it counts as a change.
TEST_F(FileStampTest, TellsEveryChangeOfAnotherProgram) {
  struct Case {
    const char* what;
    void (*change)(const std::string& path);
    bool changed;
  };
  const Case cases[] = {
      {"nothing", [](const std::string&) {}, false},
      {"read it", [](const std::string& path) { readWholeFile(path); }, false},
      {"replaced it by a rename",
       [](const std::string& path) {
         // Both files exist at once, so the new one has another inode although its bytes are the
         // same.
         writeWholeFile(path + ".new", "old bytes");
         ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
       },
       true},
      {"wrote the same number of bytes in place",
       [](const std::string& path) { overwriteInPlace(path, "new"); }, true},
      {"made it longer",
       [](const std::string& path) { writeWholeFile(path, "old bytes and more"); }, true},
      {"changed its permissions", [](const std::string& path) { chmod(path.c_str(), 0600); }, true},
      {"removed it", [](const std::string& path) { unlink(path.c_str()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(path_, "old bytes");
    const FileStamp stamp = takeFileStamp(systemFileSystem(), path_);
    ASSERT_TRUE(stamp.exists);
    // An ASSERT that fails inside the lambda leaves only the lambda; the expectation below still
    // runs.
    c.change(path_);
    EXPECT_EQ(changedSince(systemFileSystem(), path_, stamp), c.changed);
  }
}

TEST_F(FileStampTest, AFileWhereNoneWasIsAChange) {
  const FileStamp none = takeFileStamp(systemFileSystem(), path_);
  EXPECT_FALSE(none.exists);
  EXPECT_FALSE(changedSince(systemFileSystem(), path_, none));
  writeWholeFile(path_, "another program's league");
  EXPECT_TRUE(changedSince(systemFileSystem(), path_, none));
}

// Within one tick of the file system's clock a write leaves size and times as they were; the
// bytes themselves tell.
TEST_F(FileStampTest, WithinOneTickTheBytesTell) {
  TestFileSystem frozen;
  frozen.freezeTimes = true;
  writeWholeFile(path_, "old bytes");
  const FileStamp stamp = takeFileStamp(frozen, path_);
  EXPECT_TRUE(stamp.hashed);
  overwriteInPlace(path_, "old bytes");
  EXPECT_FALSE(changedSince(frozen, path_, stamp));
  overwriteInPlace(path_, "new");
  EXPECT_TRUE(changedSince(frozen, path_, stamp));
}

// The hash depends on the bytes alone, however the reads cut them.
TEST_F(FileStampTest, TheHashIsTheSameForEveryCuttingOfTheReads) {
  std::string bytes;
  // 70000 bytes exceed the 64 KiB read buffer, so even the uncut hash needs more than one read:
  // 65536 bytes, then 4464.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 + i / 300);
  writeWholeFile(path_, bytes);
  TestFileSystem whole;
  whole.freezeTimes = true;
  const FileStamp expected = takeFileStamp(whole, path_);
  ASSERT_TRUE(expected.hashed);
  // 1, 3 and 13 leave words unfinished between reads; 8 and 4096 end each full read on a word
  // boundary.
  for (const std::size_t piece : {1, 3, 8, 13, 4096}) {
    SCOPED_TRACE("reads of " + std::to_string(piece));
    TestFileSystem cut;
    cut.freezeTimes = true;
    cut.maxRead = piece;
    EXPECT_EQ(takeFileStamp(cut, path_).hash, expected.hash);
  }
  // One bit of the last byte, so the size alone would not show the difference.
  bytes[69999] ^= 1;
  writeWholeFile(path_, bytes);
  EXPECT_NE(takeFileStamp(whole, path_).hash, expected.hash);
}

}  // namespace
