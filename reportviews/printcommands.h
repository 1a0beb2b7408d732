#pragma once

#include <string>
#include <string_view>

// What the print commands do: hand the bytes to the printer destination (reportviews/printer.h) and,
// when it reports that the printer cannot be reached or did not take the job in time, show the
// error box printerNotReadyMessage (mfError, OK) on the running program's desktop. Nothing else
// happens in either case.

// "Printer Not Ready ..." and, on the next line, the reason (both centred).
std::string printerNotReadyMessage(std::string_view reason);

// The report text, each line ended LF CR.
void sendReportToPrinter(std::string_view text);

// A carriage return and a line feed.
void sendLineFeed();

// A form feed.
void sendFormFeed();
