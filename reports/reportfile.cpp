/*
 * Names report files and writes report text with CR LF line ends through a SafeFileWriter, opened
 * first and committed last.
 */
#include "reports/reportfile.h"

#include "leaguefile/safefilewriter.h"

std::string reportFileName(std::string_view baseName) {
  std::string name(baseName);
  name += ".TXT";
  return name;
}

ReportFileResult writeReportFile(const std::string& path, std::string_view text,
                                 FileSystem& fileSystem) {
  SafeFileWriter writer(path, fileSystem);
  if (writer.open() != 0) return {ReportFileStatus::couldNotOpen, writer.error()};
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    // A last line without a line feed gets no line end.
    if (lineEnd == std::string_view::npos) {
      writer.write(text);
      break;
    }
    writer.write(text.substr(0, lineEnd));
    writer.write("\r\n");
    text.remove_prefix(lineEnd + 1);
  }
  // Failures of the writes above are not checked there; they surface here.
  if (writer.commit() != 0) return {ReportFileStatus::errorWriting, writer.error()};
  return {};
}
