#include "leaguefile/filestamp.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr std::size_t kReadSize = 64 * 1024;

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file at `path` opened for reading without waiting on a FIFO, with its
// status; -1 when it cannot be opened or is no regular file.
int openRegular(FileSystem& fileSystem, const std::string& path, struct stat& status) {
  const int fd = fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (fileSystem.fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    fileSystem.close(fd);
    return -1;
  }
  return fd;
}

// FNV-1a of the file's bytes; false when they cannot all be read.
bool hashFile(FileSystem& fileSystem, int fd, std::uint64_t& hash) {
  std::string chunk(kReadSize, '\0');
  hash = kFnvOffset;
  for (;;) {
    const ssize_t count = fileSystem.read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) return true;
    for (ssize_t i = 0; i < count; ++i) {
      hash = (hash ^ static_cast<unsigned char>(chunk[static_cast<std::size_t>(i)])) * kFnvPrime;
    }
  }
}

}  // namespace

FileStamp takeFileStamp(FileSystem& fileSystem, const std::string& path) {
  struct stat status {};
  const int fd = openRegular(fileSystem, path, status);
  if (fd < 0) return {};
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.modified = status.st_mtim;
  stamp.changed = status.st_ctim;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t recent = nanoseconds(now) - kCoarseTimeNanoseconds;
  if (nanoseconds(stamp.modified) >= recent || nanoseconds(stamp.changed) >= recent) {
    stamp.hashed = hashFile(fileSystem, fd, stamp.hash);
  }
  fileSystem.close(fd);
  return stamp;
}

bool changedSince(FileSystem& fileSystem, const std::string& path, const FileStamp& stamp) {
  struct stat status {};
  const int fd = openRegular(fileSystem, path, status);
  if (fd < 0) return !stamp.exists && nameExists(fileSystem, path);
  bool changed = !stamp.exists || status.st_dev != stamp.device || status.st_ino != stamp.inode ||
                 status.st_size != stamp.size || !sameTime(status.st_mtim, stamp.modified) ||
                 !sameTime(status.st_ctim, stamp.changed);
  if (!changed && stamp.hashed) {
    std::uint64_t hash = 0;
    changed = hashFile(fileSystem, fd, hash) && hash != stamp.hash;
  }
  fileSystem.close(fd);
  return changed;
}
