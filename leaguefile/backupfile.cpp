/*
 * Copies a league's file as it stands to its backup name in 64 KiB pieces: the source is opened
 * and checked through one descriptor, and the safe file writer takes each piece until the end of
 * the file leads to commit. A return before that makes no commit, and OpenFile closes the source
 * on each path.
 */
#include "leaguefile/backupfile.h"

#include <fcntl.h>

#include <cerrno>

#include "leaguefile/safefilewriter.h"

namespace {

// Closes the descriptor when it goes.
class OpenFile {
 public:
  OpenFile(FileSystem& fileSystem, int fd) : fileSystem_(fileSystem), fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) fileSystem_.close(fd_);
  }
  // With a copy, one descriptor number would be closed twice, and the second close could hit a
  // file opened since.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  FileSystem& fileSystem_;
  int fd_;
};

}  // namespace

int copyToBackup(const std::string& path, const std::string& backup, FileSystem& fileSystem) {
  // Not blocking on a FIFO: only a regular file is copied.
  const OpenFile source(fileSystem, fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK, 0));
  if (source.fd() < 0) return errno == ENOENT ? 0 : errno;
  struct stat status {};
  if (fileSystem.fstat(source.fd(), &status) != 0) return errno;
  if (!S_ISREG(status.st_mode)) return kNotARegularFile;
  SafeFileWriter writer(backup, fileSystem);
  writer.onlyOwnFile();
  if (writer.open() != 0) return writer.error();
  char piece[1 << 16];
  for (;;) {
    const ssize_t count = fileSystem.read(source.fd(), piece, sizeof piece);
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (count == 0) break;
    writer.write(std::string_view(piece, static_cast<std::size_t>(count)));
  }
  return writer.commit() == 0 ? 0 : writer.error();
}
