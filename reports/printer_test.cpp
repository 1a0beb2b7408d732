#include "reports/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "leaguefile/testfilesystem.h"

namespace {

// Numbers make control characters readable when a comparison fails. Where char is signed the byte
// 255 comes out as -1, which is what the row with \xff expects as 255 - 256.
std::vector<int> codes(std::string_view bytes) {
  return std::vector<int>(bytes.begin(), bytes.end());
}

TEST(PrinterBytesTest, EveryLineFeedIsFollowedByACarriageReturn) {
  const std::string wide(130, 'w');
  struct Row {
    std::string text;
    std::vector<int> expected;
  };
  const Row rows[] = {
      {wide + "\n", codes(wide + "\n\r")},
      {"AB\nC\n", {65, 66, 10, 13, 67, 10, 13}},
      {"", {}},
      {"\n", {10, 13}},
      {"\n\n", {10, 13, 10, 13}},
      {"no line end", codes("no line end")},
      {"\t\f\x03\xff\n", {9, 12, 3, 255 - 256, 10, 13}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(codes(printerBytes(row.text)), row.expected);
  }
}

// Each case gets a folder of its own and its own printer settings, restored afterwards.
class PrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    savedPrinter_ = saved("TABULON_PRINTER");
    savedPath_ = saved("PATH");
  }

  void TearDown() override {
    restore("TABULON_PRINTER", savedPrinter_);
    restore("PATH", savedPath_);
  }

  std::string path(const char* name) const { return folder_.path() + "/" + name; }

  // A stand-in for the spooler: an `lp` shell script with the given body, in this case's folder,
  // which PATH then names alone.
  void installSpooler(const std::string& body) {
    const std::string program = path("lp");
    {
      // The inner block closes the script, so its text is completely written before anything runs
      // it.
      std::ofstream script(program);
      script << "#!/bin/sh\n" << body;
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    unsetenv("TABULON_PRINTER");
    // With this folder alone in PATH, the system's own lp cannot be found and no test job reaches
    // a real printer.
    setenv("PATH", folder_.path().c_str(), 1);
  }

  // A spooler that keeps its arguments and its input in this case's folder, talks on its output
  // as `lp` does, and exits with `exitStatus`.
  void installRecordingSpooler(int exitStatus) {
    // Since PATH no longer leads to the system's programs, cat is named by its full path; echo and
    // exit are built into the shell.
    installSpooler("echo \"$@\" > " + path("arguments") + "\n/bin/cat > " + path("job") +
                   "\necho request id is printer-1\nexit " + std::to_string(exitStatus) + "\n");
  }

 private:
  // A variable that is not set is kept apart from one that is empty, so that restore can unset it
  // again.
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  }

  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  TemporaryFolder folder_;
  std::optional<std::string> savedPrinter_;
  std::optional<std::string> savedPath_;
};

TEST_F(PrinterTest, TheNamedPrinterIsAppendedTo) {
  const std::string printer = path("printer");
  setenv("TABULON_PRINTER", printer.c_str(), 1);
  {
    std::ofstream earlier(printer, std::ios::binary);
    earlier << "earlier job";
  }
  EXPECT_EQ(printReport("AB\nC\n"), PrinterStatus::done);
  EXPECT_EQ(printLineFeed(), PrinterStatus::done);
  EXPECT_EQ(printFormFeed(), PrinterStatus::done);
  // After the earlier text come AB LF CR C LF CR from the report, CR LF from the line feed and the
  // form feed; only the report's text goes through printerBytes.
  EXPECT_EQ(readWholeFile(printer), "earlier jobAB\n\rC\n\r\r\n\f");
}

TEST_F(PrinterTest, AMissingPrinterFileIsCreated) {
  const std::string printer = path("new-printer");
  setenv("TABULON_PRINTER", printer.c_str(), 1);
  EXPECT_EQ(printFormFeed(), PrinterStatus::done);
  EXPECT_EQ(readWholeFile(printer), "\f");
}

// All three fail when opened: the first lies in a folder that does not exist, the FIFO has no
// reader and is opened without waiting, and the last is itself a folder.
TEST_F(PrinterTest, AnUnreachablePrinterIsNotReady) {
  const std::string noFolder = path("no-such-folder/printer");
  const std::string fifo = path("fifo-without-reader");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = path("");
  for (const std::string& printer : {noFolder, fifo, folder}) {
    SCOPED_TRACE(printer);
    setenv("TABULON_PRINTER", printer.c_str(), 1);
    EXPECT_EQ(printReport("AB\n"), PrinterStatus::notReady);
    EXPECT_EQ(printLineFeed(), PrinterStatus::notReady);
    EXPECT_EQ(printFormFeed(), PrinterStatus::notReady);
  }
}

TEST_F(PrinterTest, WithoutANamedPrinterTheSpoolerGetsARawJob) {
  installRecordingSpooler(0);
  EXPECT_EQ(printReport("AB\nC\n"), PrinterStatus::done);
  EXPECT_EQ(readWholeFile(path("arguments")), "-o raw\n");
  // The job can be read at once because printReport waits for the spooler to exit.
  EXPECT_EQ(readWholeFile(path("job")), "AB\n\rC\n\r");
}

TEST_F(PrinterTest, AnEmptyPrinterNameMeansTheSpooler) {
  installRecordingSpooler(0);
  // Must follow the installation, which removes the variable.
  setenv("TABULON_PRINTER", "", 1);
  EXPECT_EQ(printFormFeed(), PrinterStatus::done);
  EXPECT_EQ(readWholeFile(path("job")), "\f");
}

// This script reads the whole job before it exits with 1, so the exit status alone makes the
// result notReady.
TEST_F(PrinterTest, ASpoolerThatFailsIsNotReady) {
  installRecordingSpooler(1);
  EXPECT_EQ(printLineFeed(), PrinterStatus::notReady);
}

TEST_F(PrinterTest, NoSpoolerIsNotReady) {
  unsetenv("TABULON_PRINTER");
  // The case's folder holds no lp here, so there is no program to start.
  setenv("PATH", path("").c_str(), 1);
  EXPECT_EQ(printReport("AB\n"), PrinterStatus::notReady);
}

TEST_F(PrinterTest, ASpoolerThatStopsReadingIsNotReadyAndTheProgramGoesOn) {
  installSpooler("exit 0\n");
  // 4 << 20 is 4194304 bytes, far more than a pipe normally holds, so the write is still
  // unfinished when the script exits without reading. It then fails with EPIPE, and because
  // SIGPIPE is blocked the test program survives. The script's exit status is 0, so notReady comes
  // from the failed write.
  const std::string large(4 << 20, 'x');
  EXPECT_EQ(printReport(large), PrinterStatus::notReady);
}

}  // namespace
