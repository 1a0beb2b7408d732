/*
 * Writes reports into a temporary folder with writeReportFile and compares the resulting file byte
 * for byte, or the status and errno value when it fails. Most cases use the default file system;
 * the failed write passes in a TestFileSystem that takes no bytes.
 */
#include "reports/reportfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "leaguefile/testfilesystem.h"

namespace {

TEST(ReportFileNameTest, TheTypedNameFollowedByTxt) {
  EXPECT_EQ(reportFileName("REPORT"), "REPORT.TXT");
  EXPECT_EQ(reportFileName("city"), "city.TXT");
  EXPECT_EQ(reportFileName("a.b"), "a.b.TXT");
}

class ReportFileTest : public testing::Test {
 protected:
  std::string path(const char* name) const { return folder_.path() + "/" + name; }

  TemporaryFolder folder_;
};

TEST_F(ReportFileTest, EveryLineEndsWithCarriageReturnAndLineFeed) {
  const std::string wide(130, 'w');
  struct Row {
    std::string text;
    std::string expected;
  };
  const Row rows[] = {
      {wide + "\n", wide + "\r\n"},
      {"AB\nC\n", "AB\r\nC\r\n"},
      {"", ""},
      {"\n\n", "\r\n\r\n"},
      {"  padded  \n", "  padded  \r\n"},
      {"\x03\f\t\xff\n", "\x03\f\t\xff\r\n"},
  };
  // The rows share one file, so each later row also replaces an earlier report: the 132 bytes of
  // the first give way to the 7 of the second.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::string file = path("REPORT.TXT");
    ASSERT_EQ(writeReportFile(file, row.text).status, ReportFileStatus::done);
    EXPECT_EQ(readWholeFile(file), row.expected);
  }
}

TEST_F(ReportFileTest, AnExistingFileIsReplacedWhole) {
  const std::string file = path("REPORT.TXT");
  {
    std::ofstream old(file, std::ios::binary);
    // Longer than the new report, so that overwriting without truncation would leave a tail
    // behind.
    old << "an older and much longer report\r\n";
  }
  ASSERT_EQ(writeReportFile(file, "new\n").status, ReportFileStatus::done);
  EXPECT_EQ(readWholeFile(file), "new\r\n");
}

TEST_F(ReportFileTest, AFileThatCannotBeCreatedCouldNotBeOpened) {
  const ReportFileResult noFolder = writeReportFile(path("no-such-folder/REPORT.TXT"), "AB\n");
  EXPECT_EQ(noFolder.status, ReportFileStatus::couldNotOpen);
  EXPECT_EQ(noFolder.error, ENOENT);
  // The target is an existing folder, which is refused at open() and not at commit().
  const ReportFileResult folder = writeReportFile(folder_.path(), "AB\n");
  EXPECT_EQ(folder.status, ReportFileStatus::couldNotOpen);
  EXPECT_EQ(folder.error, EISDIR);
}

TEST_F(ReportFileTest, AFailedWriteKeepsTheOldFile) {
  const std::string file = path("REPORT.TXT");
  {
    std::ofstream old(file, std::ios::binary);
    old << "old report\r\n";
  }
  TestFileSystem fullDisk;
  // Opening still works, so the failure is errorWriting and not couldNotOpen.
  fullDisk.maxWrite = 0;
  const ReportFileResult result = writeReportFile(file, "AB\nC\n", fullDisk);
  EXPECT_EQ(result.status, ReportFileStatus::errorWriting);
  EXPECT_EQ(result.error, ENOSPC);
  EXPECT_EQ(readWholeFile(file), "old report\r\n");
}

}  // namespace
