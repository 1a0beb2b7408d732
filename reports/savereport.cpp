/*
 * Asks for a name, asks again before an existing file is replaced, writes the report and shows a
 * message box if that fails. Cancelling either question ends the save with nothing written.
 * Success is silent.
 */
#include "reports/savereport.h"

#include <sys/stat.h>

#include <string>

#include "reports/reportfile.h"
#include "terminal/codepage437.h"
#include "tui/commands.h"
#include "tui/filenamedialog.h"
#include "tui/messagebox.h"

namespace {

bool fileExists(FileSystem& fileSystem, const std::string& path) {
  struct stat status {};
  // A symbolic link counts as existing even when its target is missing; a failing lstat counts as
  // no file.
  return fileSystem.lstat(path.c_str(), &status) == 0;
}

bool overwriteConfirmed(const std::string& name) {
  const std::string question = "\x03'" + name +
                               "' Already Exists ...\n\x03\n\x03"
                               "Overwrite?";
  return messageBox(question, mfWarning | mfOKCancel) == cmOK;
}

void tellFailure(ReportFileStatus status) {
  switch (status) {
    case ReportFileStatus::done:
      break;
    case ReportFileStatus::couldNotOpen:
      // The text starts a new literal after \x03 because C is a hexadecimal digit and would be
      // read as part of the escape.
      messageBox(
          "\x03"
          "Could Not Open File ...",
          mfError | mfOKButton);
      break;
    case ReportFileStatus::errorWriting:
      messageBox(
          "\x03"
          "Error Writing File ...",
          mfError | mfOKButton);
      break;
  }
}

}  // namespace

void saveReport(std::string_view text, FileSystem& fileSystem) {
  std::string name;
  if (fileNameDialog(name) != cmOK) return;
  // Typed in the screen's code page; the file system names files in UTF-8.
  const std::string path = reportFileName(cp437ToUtf8(name));
  if (fileExists(fileSystem, path) && !overwriteConfirmed(name)) return;
  tellFailure(writeReportFile(path, text, fileSystem));
}
