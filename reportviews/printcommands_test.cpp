/*
 * Runs the print commands against a printer that works, one that cannot be opened and one that
 * stops reading, checking the bytes or the error box. A look and an Enter are queued before each
 * command, because an error box holds the command until a key closes it.
 */
#include "reportviews/printcommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "leaguefile/testfilesystem.h"
#include "reportviews/printer.h"
#include "reportviews/uitest_internal.h"

namespace {

// Each case prints to a file of its own folder (or to one that cannot be opened) through
// TABULON_PRINTER, restored afterwards.
class PrintCommandsTest : public ReportUiTest {
 protected:
  void SetUp() override {
    const char* value = std::getenv("TABULON_PRINTER");
    // Left without a value when the variable is unset, so TearDown can tell unset from set but
    // empty.
    if (value != nullptr) savedPrinter_ = value;
  }
  void TearDown() override {
    if (savedPrinter_) {
      setenv("TABULON_PRINTER", savedPrinter_->c_str(), 1);
    } else {
      unsetenv("TABULON_PRINTER");
    }
  }

  std::string printer() const { return folder_.path() + "/printer"; }

 private:
  TemporaryFolder folder_;
  std::optional<std::string> savedPrinter_;
};

struct Command {
  const char* name;
  std::function<void()> send;
  std::string bytes;
};

const std::vector<Command>& commands() {
  static const std::vector<Command> all = {
      {"a report", [] { sendReportToPrinter("AB\nC\n"); }, "AB\n\rC\n\r"},
      {"line feed", [] { sendLineFeed(); }, "\r\n"},
      {"form feed", [] { sendFormFeed(); }, "\f"},
  };
  return all;
}

TEST_F(PrintCommandsTest, AReadyPrinterGetsTheBytesAndNoBox) {
  setenv("TABULON_PRINTER", printer().c_str(), 1);
  std::string expected;
  for (const Command& command : commands()) {
    SCOPED_TRACE(command.name);
    lookThenPress(kbEnter);
    command.send();
    // The printer file is appended to, so it must hold the jobs of all rounds so far, in order.
    expected += command.bytes;
    EXPECT_EQ(readWholeFile(printer()), expected);
    // No box ran, so the queued check and key are still waiting.
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(screen.scriptEmpty());
  }
}

TEST_F(PrintCommandsTest, APrinterThatCannotBeReachedGivesTheErrorBox) {
  // The path leads through a folder that does not exist, which opening with O_CREAT does not make.
  const std::string unreachable = printer() + "/no-such-folder/printer";
  setenv("TABULON_PRINTER", unreachable.c_str(), 1);
  for (const Command& command : commands()) {
    SCOPED_TRACE(command.name);
    seen.clear();
    lookThenPress(kbEnter);
    command.send();
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_NE(seen[0].find(" Error "), std::string::npos);
    EXPECT_NE(seen[0].find("Printer Not Ready ..."), std::string::npos);
    EXPECT_NE(seen[0].find("No such file or directory"), std::string::npos);
    EXPECT_TRUE(screen.scriptEmpty());
  }
}

TEST_F(PrintCommandsTest, APrinterThatStopsReadingGivesTheErrorBoxAtTheTimeout) {
  const std::string fifo = printer() + "-fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A non-blocking read end opens without waiting for a writer. While it is open the sender can
  // open the FIFO too, instead of failing because nobody reads.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  setenv("TABULON_PRINTER", fifo.c_str(), 1);
  setenv(kPrinterTimeoutVariable, "0.2", 1);
  lookThenPress(kbEnter);
  // 4 MiB is far more than a pipe holds by default, so the write stalls and the 0.2 seconds run
  // out.
  sendReportToPrinter(std::string(4 << 20, 'x'));
  unsetenv(kPrinterTimeoutVariable);
  // Closed only after the job: with no reader left the write would fail at once and give another
  // reason.
  close(reader);
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_NE(seen[0].find("Printer Not Ready ..."), std::string::npos);
  EXPECT_NE(seen[0].find("No answer within 0.2 seconds"), std::string::npos);
}

TEST(PrinterNotReadyMessageTest, TheReasonFollowsOnItsOwnLine) {
  EXPECT_EQ(printerNotReadyMessage("No answer within 10 seconds"),
            "\x03Printer Not Ready ...\n\x03No answer within 10 seconds");
}

}  // namespace
