#ifndef TABULON_LEAGUEFILE_SAFEFILEWRITER_H
#define TABULON_LEAGUEFILE_SAFEFILEWRITER_H

#include <string>
#include <string_view>

#include "leaguefile/filesystem.h"

// Writes a file so that the file it replaces is never lost or half-written.
//
// The bytes go to a new temporary file with a unique name in the folder of
// the file being replaced; commit() flushes that file to disk, gives it the
// old file's owner and permission bits, renames it over the old name and
// flushes the folder. Until the rename the old file is untouched, and every
// failure before it removes the temporary file again, so a failed write
// leaves the folder exactly as it was. When the name is a symbolic link the
// link's final target is replaced and the link kept; a name that exists but
// is not a regular file is refused.
//
// Use: open(), any number of write() calls (the text may come in pieces of
// any size), then commit(). A writer destroyed without a successful commit()
// abandons its temporary file. The FileSystem must outlive the writer.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(std::string path, FileSystem& fileSystem = systemFileSystem());
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Creates the temporary file: 0 done, 1 failed (nothing is left behind).
  int open();

  // Appends bytes. A failure is remembered; the writes after it are dropped
  // and commit() reports it.
  void write(std::string_view bytes);

  // Puts the written bytes in place of the old file: 0 done, 1 failed. A
  // failure before the rename leaves the old file as it was and no
  // temporary file; the only failures after it (flushing or closing the
  // folder) leave the complete new file in place, not yet known to be on
  // disk, and are reported too.
  int commit();

 private:
  int resolveTarget();
  int createTemporary();
  int copyOwnerAndMode();
  int writeAll(const char* bytes, std::size_t count);
  int flushBuffer();
  void abandon();

  FileSystem& fileSystem_;
  std::string path_;
  std::string target_;
  std::string folder_;
  std::string temporary_;
  std::string buffer_;
  bool targetExists_ = false;
  uid_t owner_ = 0;
  gid_t group_ = 0;
  mode_t mode_ = 0;
  int fd_ = -1;
  int folderFd_ = -1;
  bool failed_ = false;
  bool finished_ = false;
};

#endif
