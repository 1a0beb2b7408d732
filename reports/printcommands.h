#pragma once

#include <string_view>

// What the print commands do: hand the bytes to the printer destination (reports/printer.h) and,
// when it reports that the printer cannot be reached, show the error box "Printer Not Ready ..."
// (mfError, OK) on the running program's desktop. Nothing else happens in either case.

// The report text, each line ended LF CR.
void sendReportToPrinter(std::string_view text);

// A carriage return and a line feed.
void sendLineFeed();

// A form feed.
void sendFormFeed();
