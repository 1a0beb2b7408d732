#pragma once

#include <string>
#include <string_view>

#include "leaguefile/filesystem.h"

// What the save-to-file commands do with a report text, on the running program's desktop:
// 1. the "File Information" dialog (tui/filenamedialog.h); anything but OK ends it silently;
// 2. the file is the typed name followed by ".TXT" (reports/reportfile.h);
// 3. when a file of that name exists, the overwrite question (mfWarning, OK/Cancel) names it as
//    typed; anything but OK ends it silently and the file stays as it was;
// 4. the text, in outputEncoding() (terminal/textencoding.h: UTF-8 in a UTF-8 locale, code page
//    437 in the C locale or with TABULON_ENCODING=cp437), is written through writeReportFile; "Could Not Open File ..." when the file cannot
//    be created, "Error Writing File ..." when writing fails after that (an old file of that name
//    stays intact), both mfError with OK, and both with the file's name and the reason below
//    (fileErrorText).
// The FileSystem must outlive the call.
void saveReport(std::string_view text, FileSystem& fileSystem = systemFileSystem());

// The text of a file's error box: its first line, an empty line and `problem` ("'CITY.LGE':
// Permission denied", see fileProblem), every line centred. `problem` may hold several lines and
// is UTF-8, as file names are on disk; the box shows it in the screen's code page.
std::string fileErrorText(std::string_view firstLine, std::string_view problem);
