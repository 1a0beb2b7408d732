#pragma once

#include <string>
#include <string_view>

#include "leaguefile/filesystem.h"

// The file destination of the reports: a ".TXT" file holding exactly the report's lines, each
// ended by a carriage return and a line feed.

enum class ReportFileStatus {
  done,          // the file holds the report
  couldNotOpen,  // the file could not be created; nothing changed
  errorWriting,  // writing or putting the file in place failed; an old file of that name is kept
};

struct ReportFileResult {
  ReportFileStatus status = ReportFileStatus::done;
  // Why it failed: an errno value or a reason of leaguefile/filesystem.h, for fileProblem.
  int error = 0;
};

// The name of the report file for a base name as the user typed it: the base name followed by
// ".TXT", always; the base name is not examined.
std::string reportFileName(std::string_view baseName);

// Writes the report text to the file at `path`, replacing any file of that name only once the
// whole text is written (through the safe file writer of the league files). Every line feed of the
// text becomes a carriage return and a line feed; nothing else is added. The FileSystem must
// outlive the call.
ReportFileResult writeReportFile(const std::string& path, std::string_view text,
                                 FileSystem& fileSystem = systemFileSystem());
