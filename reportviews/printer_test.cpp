/*
 * Checks the bytes made for the printer, the time limit, and the routes a job can take: appended
 * to a file or FIFO, or piped to lp or another command. Files and shell scripts in a temporary
 * folder play the printer, picked through TABULON_PRINTER and PATH, which are looked up anew for
 * each job. Failures are told apart by their reason text. Scripts that would never exit first
 * write down their process id, so that a test can check they were ended and waited for.
 */
#include "reportviews/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "leaguefile/testfilesystem.h"
#include "terminal/terminationsignal.h"

namespace {

// Gives bytes as numbers, so that a failed comparison shows control characters readably.
std::vector<int> codes(std::string_view bytes) {
  return std::vector<int>(bytes.begin(), bytes.end());
}

TEST(PrinterBytesTest, EveryLineFeedIsFollowedByACarriageReturn) {
  const std::string wide(130, 'w');
  struct Row {
    std::string text;
    std::vector<int> expected;
  };
  // The 130-character line shows that long lines are not wrapped. 255 - 256 is -1, the value of
  // \xff where char is signed.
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
    // With an empty folder path, path("lp") would be "/lp", in the root directory.
    ASSERT_FALSE(folder_.path().empty());
    savedPrinter_ = saved("TABULON_PRINTER");
    savedPath_ = saved("PATH");
    savedTimeout_ = saved(kPrinterTimeoutVariable);
    // Cases run with the default of 10 seconds unless they set a time themselves.
    unsetenv(kPrinterTimeoutVariable);
  }

  void TearDown() override {
    restore("TABULON_PRINTER", savedPrinter_);
    restore("PATH", savedPath_);
    restore(kPrinterTimeoutVariable, savedTimeout_);
  }

  // An empty name gives the folder itself with a trailing slash, which cases use as a directory
  // and as a PATH.
  std::string path(const char* name) const { return folder_.path() + "/" + name; }

  // A stand-in for the spooler: an `lp` shell script with the given body, in this case's folder,
  // which PATH then names alone.
  void installSpooler(const std::string& body) {
    const std::string program = path("lp");
    {
      // The inner block closes the stream before the script is run: until then the text may still
      // be buffered, and Linux refuses to execute a file that is open for writing.
      std::ofstream script(program);
      script << "#!/bin/sh\n" << body;
    }
    // The execute permission lets the script be started; on a file named as the printer it is also
    // what gets the file refused.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    unsetenv("TABULON_PRINTER");
    // PATH now finds nothing but this folder, so script bodies must name outside tools in full, as
    // in /bin/cat; echo, kill and exit are built into the shell.
    setenv("PATH", folder_.path().c_str(), 1);
  }

  // A spooler that keeps its arguments and its input in this case's folder, talks on its output
  // as `lp` does, and exits with `exitStatus`.
  void installRecordingSpooler(int exitStatus) {
    // cat ends only when the sender closes the pipe, so the job file is complete before the script
    // exits and the test reads it.
    installSpooler("echo \"$@\" > " + path("arguments") + "\n/bin/cat > " + path("job") +
                   "\necho request id is printer-1\nexit " + std::to_string(exitStatus) + "\n");
  }

 protected:
  static std::optional<std::string> saved(const char* name) {
    const char* value = std::getenv(name);
    // Copies the text, because a later setenv may invalidate the pointer getenv gave.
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
  std::optional<std::string> savedTimeout_;
};

TEST_F(PrinterTest, TheNamedPrinterIsAppendedTo) {
  const std::string printer = path("printer");
  setenv("TABULON_PRINTER", printer.c_str(), 1);
  {
    // The block ends the stream, so the earlier text is in the file before the first job is
    // appended.
    std::ofstream earlier(printer, std::ios::binary);
    earlier << "earlier job";
  }
  EXPECT_EQ(printReport("AB\nC\n").status, PrinterStatus::done);
  EXPECT_EQ(printLineFeed().status, PrinterStatus::done);
  EXPECT_EQ(printFormFeed().status, PrinterStatus::done);
  // Report lines end LF CR, while the line feed command sends CR LF, hence \n\r followed by \r\n.
  EXPECT_EQ(readWholeFile(printer), "earlier jobAB\n\rC\n\r\r\n\f");
}

TEST_F(PrinterTest, AMissingPrinterFileIsCreated) {
  const std::string printer = path("new-printer");
  setenv("TABULON_PRINTER", printer.c_str(), 1);
  EXPECT_EQ(printFormFeed().status, PrinterStatus::done);
  EXPECT_EQ(readWholeFile(printer), "\f");
}

TEST_F(PrinterTest, AnUnreachablePrinterIsNotReadyWithTheReason) {
  const std::string fifo = path("fifo-without-reader");
  // Opening a FIFO for writing without blocking fails with ENXIO while nobody reads it, which
  // gives a reason of its own.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    std::string printer;
    const char* reason;
  };
  const Row rows[] = {
      {path("no-such-folder/printer"), "No such file or directory"},
      {fifo, "Nothing reads the printer"},
      {path(""), "Is a directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.printer);
    setenv("TABULON_PRINTER", row.printer.c_str(), 1);
    // All three jobs run while this list is built, each opening the printer afresh.
    for (const PrinterResult& result : {printReport("AB\n"), printLineFeed(), printFormFeed()}) {
      EXPECT_EQ(result.status, PrinterStatus::notReady);
      EXPECT_EQ(result.reason, row.reason);
    }
  }
}

TEST_F(PrinterTest, WithoutANamedPrinterTheSpoolerGetsARawJob) {
  installRecordingSpooler(0);
  EXPECT_EQ(printReport("AB\nC\n").status, PrinterStatus::done);
  EXPECT_EQ(readWholeFile(path("arguments")), "-o raw\n");
  EXPECT_EQ(readWholeFile(path("job")), "AB\n\rC\n\r");
}

TEST_F(PrinterTest, AnEmptyPrinterNameMeansTheSpooler) {
  installRecordingSpooler(0);
  setenv("TABULON_PRINTER", "", 1);
  EXPECT_EQ(printFormFeed().status, PrinterStatus::done);
  EXPECT_EQ(readWholeFile(path("job")), "\f");
}

TEST_F(PrinterTest, ASpoolerThatFailsIsNotReadyWithTheReason) {
  installRecordingSpooler(1);
  EXPECT_EQ(printLineFeed().reason, "lp exited with status 1");
  // Overwrites the earlier lp. Reading all input first keeps the write from failing, so the signal
  // is the reason reported; $$ is the shell itself, the process being waited for.
  installSpooler("/bin/cat > /dev/null\nkill -KILL $$\n");
  EXPECT_EQ(printLineFeed().reason, "lp ended by signal 9");
}

TEST_F(PrinterTest, NoSpoolerIsNotReady) {
  unsetenv("TABULON_PRINTER");
  // This folder has no lp in it, so the lookup itself fails and no process is left to wait for.
  setenv("PATH", path("").c_str(), 1);
  const PrinterResult result = printReport("AB\n");
  EXPECT_EQ(result.status, PrinterStatus::notReady);
  EXPECT_EQ(result.reason, "lp cannot be started: No such file or directory");
}

TEST_F(PrinterTest, ASpoolerThatStopsReadingIsNotReadyAndTheProgramGoesOn) {
  installSpooler("exit 0\n");
  // The job must not fit in the pipe: a small one would be written whole, and the script's exit
  // status 0 would then count as done. With 4 MiB the write is still going on when the reader
  // exits and fails with EPIPE; SIGPIPE is blocked meanwhile, or it would end the test program.
  const std::string large(4 << 20, 'x');
  const PrinterResult result = printReport(large);
  EXPECT_EQ(result.status, PrinterStatus::notReady);
  EXPECT_EQ(result.reason, "lp stopped reading");
}

// "|COMMAND WORDS" runs the command, split into words without a shell, with the bytes on its
// standard input, as the spooler is run.
TEST_F(PrinterTest, APrinterStartingWithABarIsACommand) {
  installRecordingSpooler(0);
  // Under a new name the script can be found only through the variable, not by the built-in lp.
  std::filesystem::rename(path("lp"), path("office-print"));
  // Two blanks or a tab separate words without making empty ones, and $HOME;x arrives as plain
  // text because no shell expands or splits it.
  setenv("TABULON_PRINTER", "|office-print  -d office\t-o raw $HOME;x", 1);
  EXPECT_EQ(printReport("AB\nC\n").status, PrinterStatus::done);
  EXPECT_EQ(readWholeFile(path("arguments")), "-d office -o raw $HOME;x\n");
  EXPECT_EQ(readWholeFile(path("job")), "AB\n\rC\n\r");

  struct Row {
    std::string printer;
    std::string reason;
  };
  // Writes a new lp, as the first was renamed. It also unsets TABULON_PRINTER, so the loop sets
  // the variable afterwards.
  installSpooler("/bin/cat > /dev/null\nexit 3\n");
  const std::vector<Row> rows = {
      {"|lp -o raw", "lp exited with status 3"},
      {"|", "No command after the | of TABULON_PRINTER"},
      {"|  \t ", "No command after the | of TABULON_PRINTER"},
      {"|nosuch-printer", "nosuch-printer cannot be started: No such file or directory"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.printer);
    setenv("TABULON_PRINTER", row.printer.c_str(), 1);
    const PrinterResult result = printFormFeed();
    EXPECT_EQ(result.status, PrinterStatus::notReady);
    EXPECT_EQ(result.reason, row.reason);
  }
}

// A printer name that is a program is refused, never appended to: the user meant "|PROGRAM".
TEST_F(PrinterTest, AProgramIsNeverAppendedTo) {
  const std::string script = path("print.sh");
  writeWholeFile(script, "#!/bin/sh\ncat > /dev/null\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  setenv("TABULON_PRINTER", script.c_str(), 1);
  const PrinterResult result = printReport("AB\n");
  EXPECT_EQ(result.status, PrinterStatus::notReady);
  EXPECT_EQ(result.reason, "The printer is a program; to run it, write |" + script);
  // The refusal comes before any write, so the script must be unchanged to the byte.
  EXPECT_EQ(readWholeFile(script), "#!/bin/sh\ncat > /dev/null\n");
}

// Whether the process is gone (it has been waited for, so not even a zombie is left).
bool processGone(const std::string& pidFile) {
  const std::string text = readWholeFile(pidFile);
  const pid_t pid = static_cast<pid_t>(std::atol(text.c_str()));
  // Signal 0 only asks whether the process exists, and a zombie still does, so ESRCH means it was
  // reaped. The pid > 0 test rejects an empty file, read as 0: kill(0, 0) would address the
  // caller's own process group.
  return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

TEST_F(PrinterTest, ASpoolerThatNeverExitsIsEndedAtTheTimeout) {
  setenv(kPrinterTimeoutVariable, "0.5", 1);
  struct Row {
    const char* name;
    std::string body;
    std::size_t bytes;
  };
  // Written before the part that hangs. A later exec keeps the same process id, so the file still
  // names the right process.
  const std::string pid = "echo $$ > " + path("pid") + "\n";
  // The first row takes the whole job, so the time runs out waiting for its exit; the second fills
  // the pipe, so it runs out in the write. The third leaves SIGTERM without effect and ends only
  // by the SIGKILL sent after the 500 ms grace.
  const Row rows[] = {
      {"reads the job and never exits",
       pid + "/bin/cat > /dev/null\nwhile :; do /bin/sleep 1; done\n", 10},
      {"never reads a large job", pid + "exec /bin/sleep 1000\n", 4 << 20},
      {"ignores SIGTERM", "trap '' TERM\n" + pid + "while :; do /bin/sleep 0.05; done\n", 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    installSpooler(row.body);
    const PrinterResult result = printReport(std::string(row.bytes, 'x'));
    EXPECT_EQ(result.status, PrinterStatus::notReady);
    EXPECT_EQ(result.reason, "No answer within 0.5 seconds");
    EXPECT_TRUE(processGone(path("pid")));
  }
}

// The spooler itself sends the signal, so it surely comes while the job waits for it. With an hour
// to wait, a job that did not notice the signal would hold the test until ctest gives up.
TEST_F(PrinterTest, ATerminationSignalAbandonsTheJobAtOnce) {
  setenv(kPrinterTimeoutVariable, "3600", 1);
  // Must come before the job: uncaught, the script's SIGTERM would end the test program.
  catchTerminationSignals();
  // $PPID is the test program, since the command is started directly with no shell in between.
  installSpooler("echo $$ > " + path("pid") + "\nkill -TERM $PPID\nexec /bin/sleep 1000\n");
  const PrinterResult result = printReport("AB\n");
  // Read before the handlers are released, so that it is the signal the job itself met.
  const int noted = pendingTerminationSignal();
  releaseTerminationSignals();
  EXPECT_EQ(noted, SIGTERM);
  EXPECT_EQ(result.status, PrinterStatus::notReady);
  EXPECT_EQ(result.reason, "The program is ending");
  EXPECT_TRUE(processGone(path("pid")));
}

TEST_F(PrinterTest, AFifoWhoseReaderStopsReadingIsAbandonedAtTheTimeout) {
  setenv(kPrinterTimeoutVariable, "0.2", 1);
  const std::string fifo = path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Held open but never read: the sender's open succeeds, then its write stalls once the FIFO is
  // full.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  setenv("TABULON_PRINTER", fifo.c_str(), 1);
  const PrinterResult result = printReport(std::string(4 << 20, 'x'));
  close(reader);
  EXPECT_EQ(result.status, PrinterStatus::notReady);
  EXPECT_EQ(result.reason, "No answer within 0.2 seconds");
}

TEST(PrinterTimeoutTest, TheVariableGivesSecondsWithinItsRange) {
  const char* saved = std::getenv(kPrinterTimeoutVariable);
  // Copied at once, since the setenv calls below may invalidate the pointer; afterwards saved is
  // only compared with null.
  const std::string before = saved != nullptr ? saved : "";
  struct Row {
    const char* value;  // null: unset
    long long milliseconds;
  };
  // 3600 is still in range and 3601 is not; "5s" fails on its trailing letter, and nan fails the
  // test for greater than 0. 0.0001 seconds is 0.1 ms, which rounds to 0 and is raised to 1.
  const Row rows[] = {
      {nullptr, 10000}, {"", 10000},    {"2", 2000},    {"0.25", 250}, {"3600", 3600000},
      {"0", 10000},     {"-1", 10000},  {"abc", 10000}, {"5s", 10000}, {"3601", 10000},
      {"nan", 10000},   {"inf", 10000}, {"0.0001", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value != nullptr ? row.value : "(unset)");
    if (row.value != nullptr) {
      setenv(kPrinterTimeoutVariable, row.value, 1);
    } else {
      unsetenv(kPrinterTimeoutVariable);
    }
    EXPECT_EQ(printerTimeout().count(), row.milliseconds);
  }
  // Asks saved, not before, so that a variable that was set but empty is set again rather than
  // removed.
  if (saved != nullptr) {
    setenv(kPrinterTimeoutVariable, before.c_str(), 1);
  } else {
    unsetenv(kPrinterTimeoutVariable);
  }
}

}  // namespace
