#pragma once

#include <string>
#include <string_view>

// The printer destination of the reports.
//
// The printer is the file or device named by the environment variable TABULON_PRINTER when that
// is set and not empty: it is opened for appending (a missing file is created) and the bytes are
// added to its end. Otherwise the bytes go to the system's print spooler as one raw job: `lp -o
// raw` is started directly (no shell), reads the bytes from a pipe, and its own messages are
// discarded so that they cannot scribble on the screen. No byte is translated, added or dropped
// beyond what printerBytes does.

enum class PrinterStatus {
  done,      // every byte was handed to the printer
  notReady,  // the printer could not be opened or started, or did not take every byte
};

// The text as the printer receives it: every character unchanged, and after each line feed (10)
// a carriage return (13), so each report line ends LF CR.
std::string printerBytes(std::string_view text);

// Sends printerBytes(text).
PrinterStatus printReport(std::string_view text);

// Sends a carriage return and a line feed (13 10).
PrinterStatus printLineFeed();

// Sends a form feed (12).
PrinterStatus printFormFeed();
