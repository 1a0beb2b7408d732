#include "leaguefile/backupfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "leaguefile/testfilesystem.h"

namespace {

// The copy is the old file byte for byte, in pieces of any size; no file leaves the backup as it
// was; a backup name that is a link is refused and nothing is written through it; a league name
// that is no regular file is not read.
TEST(BackupFileTest, TheCopyIsTheOldFileAndAnUnusableNameIsRefused) {
  const TemporaryFolder folder;
  const std::string league = folder.path() + "/CITY.LGE";
  const std::string backup = folder.path() + "/CITY.BAK";
  TestFileSystem fileSystem;
  EXPECT_EQ(copyToBackup(league, backup, fileSystem), 0);
  EXPECT_EQ(folderEntries(folder.path()).count("CITY.BAK"), 0U);

  std::string bytes;
  for (int line = 0; line < 20000; ++line) bytes += "G N  3/12/92 10:00am 2 1 Field||\r\n";
  writeWholeFile(league, bytes);
  fileSystem.maxRead = 1000;
  EXPECT_EQ(copyToBackup(league, backup, fileSystem), 0);
  EXPECT_EQ(readWholeFile(backup), bytes);

  writeWholeFile(league, "new");
  const std::string elsewhere = folder.path() + "/ELSEWHERE";
  writeWholeFile(elsewhere, "kept");
  ASSERT_EQ(unlink(backup.c_str()), 0);
  ASSERT_EQ(symlink(elsewhere.c_str(), backup.c_str()), 0);
  EXPECT_EQ(copyToBackup(league, backup, fileSystem), kLinkRefused);
  EXPECT_EQ(readWholeFile(elsewhere), "kept");
  ASSERT_EQ(unlink(backup.c_str()), 0);
  const std::string notAFile = folder.path() + "/FIFO.LGE";
  ASSERT_EQ(mkfifo(notAFile.c_str(), 0600), 0);
  EXPECT_EQ(copyToBackup(notAFile, backup, fileSystem), kNotARegularFile);
  EXPECT_EQ(folderEntries(folder.path()).count("CITY.BAK"), 0U);
}

}  // namespace
