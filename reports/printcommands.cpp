/*
 * All three commands pass their status through one helper, which opens the error box only for
 * notReady, so a finished job returns silently.
 */
#include "reports/printcommands.h"

#include "reports/printer.h"
#include "tui/messagebox.h"

namespace {

void tellIfNotReady(PrinterStatus status) {
  if (status == PrinterStatus::notReady) {
    messageBox(
        "\x03"
        "Printer Not Ready ...",
        mfError | mfOKButton);
  }
}

}  // namespace

void sendReportToPrinter(std::string_view text) { tellIfNotReady(printReport(text)); }

void sendLineFeed() { tellIfNotReady(printLineFeed()); }

void sendFormFeed() { tellIfNotReady(printFormFeed()); }
