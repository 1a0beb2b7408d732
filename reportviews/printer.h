#pragma once

#include <chrono>
#include <string>
#include <string_view>

// The printer destination of the reports.
//
// The printer is the file or device named by the environment variable TABULON_PRINTER when that
// is set and not empty: it is opened for appending (a missing file is created) and the bytes are
// added to its end; an executable regular file is refused, never appended to. A value that
// starts with "|" names a command instead: the rest, split into words at blanks and tabs (no
// shell reads it), is run as the spooler is run. Without TABULON_PRINTER the bytes go to the
// system's print spooler as one raw job, the command `lp -o raw`. A command is started directly
// (posix_spawnp: the first word looked up in PATH) in a process group of its own, reads the bytes
// from a pipe, and its own messages are discarded so that they cannot scribble on the screen. No
// byte is translated, added or dropped beyond what printerBytes does.
//
// A job never holds the program for longer than printerTimeout(): a printer that does not take
// the bytes in that time (a FIFO whose reader stopped reading, a spooler that never exits) is
// abandoned, and the spooler's process group is ended (SIGTERM, then SIGKILL) and waited for. A
// termination signal noted meanwhile (terminal/terminationsignal.h) abandons the job at once, so
// that the program can end.

enum class PrinterStatus {
  done,      // every byte was handed to the printer
  notReady,  // the printer could not be opened or started, or did not take every byte in time
};

struct PrinterResult {
  PrinterStatus status = PrinterStatus::done;
  // For notReady: one line saying why (e.g. "No answer within 10 seconds").
  std::string reason;
};

// The environment variable that sets the time a job may take, in seconds (a decimal number
// greater than 0 and at most 3600); unset, empty or anything else means kDefaultPrinterTimeout.
inline constexpr const char* kPrinterTimeoutVariable = "TABULON_PRINTER_TIMEOUT";
inline constexpr std::chrono::milliseconds kDefaultPrinterTimeout{10000};
std::chrono::milliseconds printerTimeout();

// The text as the printer receives it: every character unchanged, and after each line feed (10)
// a carriage return (13), so each report line ends LF CR.
std::string printerBytes(std::string_view text);

// Sends printerBytes(text).
PrinterResult printReport(std::string_view text);

// Sends a carriage return and a line feed (13 10).
PrinterResult printLineFeed();

// Sends a form feed (12).
PrinterResult printFormFeed();
