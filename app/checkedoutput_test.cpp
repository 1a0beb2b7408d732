/*
 * Tests the filter for terminal text directly and finishOutput in child processes, since that
 * function closes standard output and its result shows best as an exit status. Each death test
 * prepares the stream, calls std::exit with the result, and matches standard error in full.
 */
#include "app/checkedoutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

TEST(TerminalSafeTextTest, ControlCharactersBecomeGlyphsOrQuestionMarks) {
  struct Row {
    std::string text;
    std::string utf8;
    std::string ascii;
  };
  // Each row gives the input, then the result for a UTF-8 terminal and for any other.
  const Row rows[] = {
      {"Hawks 21\n", "Hawks 21\n", "Hawks 21\n"},
      {"\x1b[2J\n", "\xe2\x86\x90[2J\n", "?[2J\n"},  // ESC is the left arrow
      {"a\x07z", "a\xe2\x80\xa2z", "a?z"},                // BEL is the bullet
      {"\r\t\x7f", "\xe2\x99\xaa\xe2\x97\x8b\xe2\x8c\x82", "???"},
      {std::string("\0x", 2), " x", "?x"},  // byte 0 shows as a blank
      {"\x82t\xe9", "\x82t\xe9", "\x82t\xe9"},  // bytes of 128 and more are not control characters
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.text));
    EXPECT_EQ(terminalSafeText(row.text, true), row.utf8);
    EXPECT_EQ(terminalSafeText(row.text, false), row.ascii);
  }
}

// Each case runs in a child process whose standard output is replaced first.
class FinishOutputTest : public testing::Test {
 protected:
  // The threadsafe style starts the test program anew for each child instead of continuing from a
  // bare fork.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  static void outputTo(const char* path) {
    const int fd = open(path, O_WRONLY);
    // Takes the place of standard output; the first descriptor is then no longer needed.
    dup2(fd, STDOUT_FILENO);
    close(fd);
  }
};

TEST_F(FinishOutputTest, AFullDiskGivesOneLineAndStatusOne) {
  EXPECT_EXIT(
      {
        outputTo("/dev/full");
        std::exit(finishOutput(0, "Standings\n", {}));
      },
      testing::ExitedWithCode(1),
      "^tabulon: cannot write to standard output: No space left on device\n$");
}

TEST_F(FinishOutputTest, AClosedOutputGivesOneLineAfterTheOtherMessages) {
  EXPECT_EXIT(
      {
        close(STDOUT_FILENO);
        guardStandardStreams();
        std::exit(finishOutput(0, "Tabulon 1.0s\n", "tabulon: first\n"));
      },
      testing::ExitedWithCode(1),
      "^tabulon: first\ntabulon: cannot write to standard output: Bad file descriptor\n$");
}

TEST_F(FinishOutputTest, OutputWrittenInFullKeepsTheStatus) {
  EXPECT_EXIT(
      {
        outputTo("/dev/null");
        std::exit(finishOutput(2, "text\n", "tabulon: usage\n"));
      },
      testing::ExitedWithCode(2), "^tabulon: usage\n$");
}

}  // namespace
