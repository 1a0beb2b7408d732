#ifndef TABULON_LEAGUEFILE_SAFEFILEWRITER_H
#define TABULON_LEAGUEFILE_SAFEFILEWRITER_H

#include <string>
#include <string_view>

#include "leaguefile/filestamp.h"
#include "leaguefile/filesystem.h"

// Writes a file so that the file it replaces is never lost or half-written.
//
// The bytes go to a new temporary file with a unique name in the folder of
// the file being replaced (".NAME.PID-N.tmp"); commit() flushes that file
// to disk, gives it the old file's owner and permission bits, renames it
// over the old name and flushes the folder. Until the rename the old file
// is untouched, and every failure before it removes the temporary file
// again, so a failed write leaves the folder exactly as it was.
//
// What is refused, with nothing written:
// - a name that exists but is not a regular file (or a link to one);
// - a symbolic link that the kernel's protected-links rule would not follow:
//   one in a sticky, world-writable folder that belongs neither to the user
//   nor to the folder's owner (other links are followed, and the link's
//   final target is replaced and the link kept);
// - a file the user may not write: no write permission for them, or for the
//   superuser, who may write anything, no write bit at all.
//
// When a rename would change what the file is — more than one hard link, or
// an owner or group that cannot be given to the new file — commit() writes
// in place instead: it first makes a complete, flushed backup copy of the
// old file beside it ("NAME.PID-N.backup"), then writes the new bytes over
// the old ones, flushes them and removes the backup. A failure after the
// old file was cut keeps the backup and names it (backupPath()); so does a
// backup that cannot be removed once the new bytes are in place.
//
// A writer told to write only a file of the user's (onlyOwnFile) follows no
// link and replaces only a regular file the user owns that has no other
// hard link, so that a name another program put there cannot send the
// bytes elsewhere: a link is refused with kLinkRefused, any other file with
// kNotOwnFile.
//
// open() also removes the temporary files of this naming beside the target
// that belong to the user and to a process that no longer exists.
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

  // Before open(): write only a file of the user's (see above).
  void onlyOwnFile() { onlyOwnFile_ = true; }

  // Checks the target and creates the temporary file: 0 done, 1 failed
  // (nothing is left behind).
  int open();

  // Appends bytes. A failure is remembered; the writes after it are dropped
  // and commit() reports it.
  void write(std::string_view bytes);

  // Puts the written bytes in place of the old file: 0 done, 1 failed. A
  // failure before the rename leaves the old file as it was and no
  // temporary file; the only failures after it (looking at or closing the
  // new file, flushing or closing the folder) leave the complete new file
  // in place, flushed itself but not yet known to be named on disk, and are
  // reported too. Writing in place, see above.
  int commit();

  // After a successful commit(): the stamp of the file written, from the
  // descriptor the bytes went to and the hash of the bytes themselves, so
  // that a program that replaces the file right after is told apart.
  const FileStamp& stamp() const { return stamp_; }

  // Why open() or commit() failed: an errno value or one of the program's
  // own reasons (leaguefile/filesystem.h); fileProblem() names it. 0 while
  // nothing has failed.
  int error() const { return error_; }

  // What open() would refuse the name for before writing anything (not a
  // regular file, a link that is not followed, a read-only file: the
  // reasons of error()); 0 when it would go on. Writes nothing.
  int refusal();

  // The file that open() would replace: the path with its links followed
  // (the path itself when they cannot be followed). Writes nothing.
  std::string replacedFile();

  // Removes what open() removes first, the temporary files a killed writer
  // left beside the file, and nothing else; so that a reader of the file
  // clears them too. Writes nothing.
  void removeLeftovers();

  // The backup copy that holds the old file after writing in place failed
  // part way (or it could not be removed); empty otherwise.
  const std::string& backupPath() const { return backup_; }

 private:
  int resolveTarget();
  int checkLink(const std::string& link, const struct stat& status);
  int checkWritable();
  int createUnique(const std::string& stem, const char* suffix, mode_t mode, std::string& name,
                   int& fd);
  int copyOwnerAndMode();
  int writeAll(int fd, const char* bytes, std::size_t count);
  int flushBuffer();
  int copyFile(const std::string& from, int to);
  int writeInPlace();
  int stampWritten(int fd);
  void removeStaleTemporaries() const;
  int fail(int error);
  void abandon();

  FileSystem& fileSystem_;
  std::string path_;
  std::string target_;
  std::string folder_;
  std::string temporary_;
  std::string backup_;
  std::string buffer_;
  bool targetExists_ = false;
  bool onlyOwnFile_ = false;
  bool inPlace_ = false;
  struct stat targetStatus_ {};
  int fd_ = -1;
  int folderFd_ = -1;
  int error_ = 0;
  bool failed_ = false;
  bool finished_ = false;
  timespec moment_{};
  ContentHash written_;
  FileStamp stamp_;
};

#endif
