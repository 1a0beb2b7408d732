#ifndef TABULON_LEAGUEFILE_BACKUPFILE_H
#define TABULON_LEAGUEFILE_BACKUPFILE_H

#include <string>
#include <string_view>

#include "leaguefile/filesystem.h"

// What follows a league's base name to make the name of the copy of its file as it was before
// the last save from the program (CITY.BAK beside CITY.LGE), so that a saved mistake can still
// be taken back.
inline constexpr std::string_view kBackupExtension = ".BAK";

// Copies the regular file at `path` (a link followed) to `backup` through the safe file writer,
// writing only a file of the user's there (SafeFileWriter::onlyOwnFile), read and written in
// pieces. 0 when it was copied or when there is no file at `path`; otherwise the reason
// (see fileProblem), and then `backup` is as it was.
int copyToBackup(const std::string& path, const std::string& backup, FileSystem& fileSystem);

#endif
