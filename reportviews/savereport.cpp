#include "reportviews/savereport.h"

#include <string>

#include "reports/reportfile.h"
#include "terminal/codepage437.h"
#include "terminal/textencoding.h"
#include "tui/commands.h"
#include "tui/filenamedialog.h"
#include "tui/messagebox.h"

namespace {

bool overwriteConfirmed(const std::string& name) {
  const std::string question = "\x03'" + name +
                               "' Already Exists ...\n\x03\n\x03"
                               "Overwrite?";
  return messageBox(question, mfWarning | mfOKCancel) == cmOK;
}

void tellFailure(const std::string& path, const ReportFileResult& result) {
  switch (result.status) {
    case ReportFileStatus::done:
      break;
    case ReportFileStatus::couldNotOpen:
      messageBox(fileErrorText("Could Not Open File ...", fileProblem(path, result.error)),
                 mfError | mfOKButton);
      break;
    case ReportFileStatus::errorWriting:
      messageBox(fileErrorText("Error Writing File ...", fileProblem(path, result.error)),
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
  if (nameExists(fileSystem, path) && !overwriteConfirmed(name)) return;
  // Read in an editor, not by the program: in the encoding of what people read (UTF-8 in a UTF-8
  // locale), as --report prints it.
  tellFailure(path, writeReportFile(path, encodedText(text, outputEncoding()), fileSystem));
}

std::string fileErrorText(std::string_view firstLine, std::string_view problem) {
  std::string text = "\x03";
  text += firstLine;
  text += "\n\x03\n\x03";
  for (const char c : utf8ToCp437(problem)) {
    text += c;
    if (c == '\n') text += '\x03';
  }
  return text;
}
