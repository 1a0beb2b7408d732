/*
 * Drives saveReport with keys queued on an in-memory screen, then checks the files left on disk
 * and the boxes shown. A test queues the whole exchange first, from the typed name to the answers
 * for later boxes, because saveReport runs modal dialogs that take those keys before it returns.
 * Screens copied on the way by lookThenPress are examined afterwards through `seen`. The files
 * land in a real temporary folder; one test passes a file system whose writes fail.
 */
#include "reportviews/savereport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "leaguefile/testfilesystem.h"
#include "reportviews/uitest_internal.h"

namespace {

// Runs each case in a fresh temporary folder as the working folder, where the typed names land.
class SaveReportTest : public ReportUiTest {
 protected:
  void SetUp() override {
    // With a null buffer getcwd allocates the string itself, so it is copied into oldFolder_ and
    // then freed here.
    char* old = getcwd(nullptr, 0);
    ASSERT_NE(old, nullptr);
    oldFolder_ = old;
    free(old);
    ASSERT_EQ(chdir(folder_.path().c_str()), 0);
  }
  // gtest runs this before the fixture's members are destroyed, so the process has left the
  // temporary folder by the time folder_ goes.
  void TearDown() override { EXPECT_EQ(chdir(oldFolder_.c_str()), 0); }

  // Queues the typed name and Enter for the file-name dialog.
  void typeName(const std::string& name) {
    screen.pushText(name);
    screen.pushKey(kbEnter);
  }
  std::set<std::string> files() const { return folderEntries(folder_.path()); }

  TemporaryFolder folder_;

 private:
  std::string oldFolder_;
};

// The line of 130 characters is wider than the 80-column screen and must reach the file uncut and
// unwrapped; the empty line must come out as a bare CR LF.
TEST_F(SaveReportTest, TheTypedNameWithTxtHoldsTheLinesEndedByCrLf) {
  const std::string wide(130, 'w');
  typeName("REPORT");
  saveReport("AB\nC\n\n" + wide + "\n");
  EXPECT_EQ(files(), std::set<std::string>{"REPORT.TXT"});
  EXPECT_EQ(readWholeFile("REPORT.TXT"), "AB\r\nC\r\n\r\n" + wide + "\r\n");
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(SaveReportTest, AnAccentedNameIsTheFileTheFileSystemKnowsByIt) {
  typeName("Caf\x82");  // as typed: the code page byte of the accented letter
  saveReport("AB\n");
  EXPECT_EQ(files(), std::set<std::string>{"Café.TXT"});
}

// A report file is read in an editor: UTF-8 in a UTF-8 locale, the code page's bytes in the C
// locale or when TABULON_ENCODING says cp437.
TEST_F(SaveReportTest, TheFileIsInTheEncodingPeopleRead) {
  struct Row {
    const char* localeName;
    const char* variable;  // nullptr: unset
    std::string bytes;
  };
  // The accented letter is the byte 81 in code page 437 and the bytes C3 BC in UTF-8. In the first
  // two rows the locale decides alone; in the last two the variable wins over it.
  const std::vector<Row> rows = {
      {"C.UTF-8", nullptr, "M\xC3\xBCller\r\n"},
      {"C", nullptr, "M\x81ller\r\n"},
      {"C.UTF-8", "cp437", "M\x81ller\r\n"},
      {"C", "utf-8", "M\xC3\xBCller\r\n"},
  };
  int file = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.localeName) + " " + (row.variable ? row.variable : "-"));
    // A new name per row keeps the overwrite question from coming up, as no answer to it is
    // queued.
    const std::string name = "ENC" + std::to_string(file++);
    setenv("LC_ALL", row.localeName, 1);
    if (row.variable != nullptr) {
      setenv("TABULON_ENCODING", row.variable, 1);
    } else {
      unsetenv("TABULON_ENCODING");
    }
    typeName(name);
    saveReport("M\x81ller\n");
    EXPECT_EQ(readWholeFile(name + ".TXT"), row.bytes);
  }
  // The environment belongs to the whole process, so the last row's values would otherwise reach
  // the tests that run after this one.
  unsetenv("LC_ALL");
  unsetenv("TABULON_ENCODING");
}

TEST_F(SaveReportTest, CancellingTheNameWritesNothing) {
  screen.pushText("REPORT");
  screen.pushKey(kbEsc);
  saveReport("AB\n");
  EXPECT_TRUE(files().empty());
}

TEST_F(SaveReportTest, OverwriteQuestionNamesTheFileAsTyped) {
  writeWholeFile("REPORT.TXT", "old report\r\n");
  typeName("REPORT");
  // Queued between the name and Esc, the check runs while the question is on the screen. The
  // rectangle's end is exclusive: columns 23 to 55 and rows 8 to 16, a box of 33 by 9.
  look([&] {
    // Three centred lines: the name in apostrophes, an empty line, the question.
    EXPECT_EQ(screen.toString(TRect(23, 8, 56, 17)),
              "╔═[■]═══════ Warning ═══════════╗\n"
              "║                               ║\n"
              "║  'REPORT' Already Exists ...  ║\n"
              "║                               ║\n"
              "║          Overwrite?           ║\n"
              "║                               ║\n"
              "║        OK   ▄    Cancel ▄     ║\n"
              "║     ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀     ║\n"
              "╚═══════════════════════════════╝\n");
  });
  screen.pushKey(kbEsc);
  saveReport("new\n");
}

TEST_F(SaveReportTest, OnlyOkOverwrites) {
  struct Case {
    const char* name;
    ushort answer;
    const char* contents;
  };
  const std::vector<Case> cases = {
      {"OK (Enter) replaces the file", kbEnter, "new\r\n"},
      {"Cancel by Esc leaves it", kbEsc, "old report\r\n"},
      {"the Cancel button leaves it", kbTab, "old report\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeWholeFile("REPORT.TXT", "old report\r\n");
    // The rows share one fixture, so without this wasShown could find the question copied in an
    // earlier row.
    seen.clear();
    typeName("REPORT");
    lookThenPress(c.answer);
    // Tab only moves from OK to Cancel; the Enter after it presses that button.
    if (c.answer == kbTab) screen.pushKey(kbEnter);
    saveReport("new\n");
    EXPECT_TRUE(wasShown("'REPORT' Already Exists ..."));
    EXPECT_TRUE(wasShown("Overwrite?"));
    EXPECT_EQ(readWholeFile("REPORT.TXT"), c.contents);
    EXPECT_EQ(files(), std::set<std::string>{"REPORT.TXT"});
    EXPECT_TRUE(screen.scriptEmpty());
  }
}

TEST_F(SaveReportTest, AFileThatCannotBeCreatedGivesCouldNotOpen) {
  // No folder "no" exists here, so "no/R.TXT" cannot be created (even by root).
  typeName("no/R");
  lookThenPress(kbEnter);
  saveReport("AB\n");
  EXPECT_TRUE(wasShown("Could Not Open File ..."));
  EXPECT_TRUE(wasShown("'no/R.TXT': No such file or directory"));
  EXPECT_TRUE(wasShown(" Error "));
  EXPECT_TRUE(files().empty());
  EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(SaveReportTest, AReadOnlyFileIsNotReplacedAndNamedAsSuch) {
  writeWholeFile("REPORT.TXT", "old report\r\n");
  ASSERT_EQ(chmod("REPORT.TXT", 0444), 0);
  typeName("REPORT");
  lookThenPress(kbEnter);  // the overwrite question
  lookThenPress(kbEnter);  // the error box
  saveReport("AB\n");
  ASSERT_EQ(seen.size(), 2U);
  // The error box comes second and names the file with its extension, while the question before it
  // gives the name as typed.
  EXPECT_NE(seen[1].find("Could Not Open File ..."), std::string::npos);
  EXPECT_NE(seen[1].find("'REPORT.TXT' is read-only"), std::string::npos);
  EXPECT_EQ(readWholeFile("REPORT.TXT"), "old report\r\n");
}

TEST_F(SaveReportTest, AFailedWriteGivesErrorWritingAndKeepsTheOldFile) {
  writeWholeFile("REPORT.TXT", "old report\r\n");
  TestFileSystem fullDisk;
  fullDisk.maxWrite = 0;
  typeName("REPORT");
  lookThenPress(kbEnter);  // the overwrite question
  lookThenPress(kbEnter);  // the error box
  saveReport("AB\nC\n", fullDisk);
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_NE(seen[0].find("Overwrite?"), std::string::npos);
  EXPECT_NE(seen[1].find("Error Writing File ..."), std::string::npos);
  EXPECT_NE(seen[1].find("'REPORT.TXT': No space left on device"), std::string::npos);
  EXPECT_EQ(readWholeFile("REPORT.TXT"), "old report\r\n");
  EXPECT_EQ(files(), std::set<std::string>{"REPORT.TXT"});
  EXPECT_TRUE(screen.scriptEmpty());
}

}  // namespace
