/*
 * Runs a print job and passes its result to one shared helper, which stays silent unless the
 * printer was not ready.
 */
#include "reportviews/printcommands.h"

#include "reportviews/printer.h"
#include "tui/messagebox.h"

namespace {

void tellIfNotReady(const PrinterResult& result) {
  if (result.status == PrinterStatus::notReady) {
    messageBox(printerNotReadyMessage(result.reason), mfError | mfOKButton);
  }
}

}  // namespace

std::string printerNotReadyMessage(std::string_view reason) {
  // A leading \x03 centres its own line only, hence one for each.
  std::string text =
      "\x03"
      "Printer Not Ready ...\n\x03";
  text += reason;
  return text;
}

void sendReportToPrinter(std::string_view text) { tellIfNotReady(printReport(text)); }

void sendLineFeed() { tellIfNotReady(printLineFeed()); }

void sendFormFeed() { tellIfNotReady(printFormFeed()); }
