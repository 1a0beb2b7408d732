/*
 * Tells whether a file has changed since it was last read or written. A stamp is taken from the
 * status of an open descriptor, with the clock read before the open; when the file's times lie
 * near that moment, a hash of its bytes is added. changedSince opens the path again and compares
 * the status first, and the bytes only if the status shows no difference and the stamp has a hash.
 */
#include "leaguefile/filestamp.h"

#include <fcntl.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "leaguefile/scan_internal.h"

namespace {

constexpr std::size_t kReadSize = 64 * 1024;
constexpr std::uint64_t kPrime = 0x9E3779B97F4A7C15ULL;

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The file at `path` opened for reading without waiting on a FIFO, with its
// status; -1 when it cannot be opened (the reason in `error`) or is no
// regular file (`error` 0).
int openRegular(FileSystem& fileSystem, const std::string& path, struct stat& status, int& error) {
  error = 0;
  const int fd = fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (fileSystem.fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    fileSystem.close(fd);
    return -1;
  }
  return fd;
}

// The hash of the file's bytes; false when they cannot all be read.
bool hashFile(FileSystem& fileSystem, int fd, std::uint64_t& hash) {
  std::string chunk(kReadSize, '\0');
  ContentHash content;
  for (;;) {
    const ssize_t count = fileSystem.read(fd, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    if (count == 0) break;
    content.add(chunk.data(), static_cast<std::size_t>(count));
  }
  hash = content.value();
  return true;
}

}  // namespace

// Eight bytes at a time folded in by a multiply and a rotation, the bytes of
// an unfinished word kept for the next piece (first byte lowest, as
// scan::word reads a word).
void ContentHash::add(const char* bytes, std::size_t count) {
  // The word begun by an earlier piece is filled up first, or the cut would show in the hash. With
  // 3 bytes pending and 15 more given, 5 finish that word, 8 go in as a whole word and 2 stay
  // pending.
  while (count > 0 && pending_ != 0) {
    addByte(*bytes++);
    --count;
  }
  for (; count >= 8; bytes += 8, count -= 8) {
    fold(scan::word(bytes));
  }
  while (count-- > 0) addByte(*bytes++);
}

std::uint64_t ContentHash::value() const {
  // Works on a copy, so more bytes can be added afterwards. The pending count is mixed in because
  // zero bytes leave word_ as it is: a lone 'a' and an 'a' followed by a zero byte differ only in
  // the count, 1 against 2.
  std::uint64_t last = value_;
  last ^= word_ * kPrime + pending_;
  return (last ^ (last >> 29)) * kPrime;
}

void ContentHash::addByte(char c) {
  // Through unsigned char, since a negative char would widen to ones in all the higher bytes.
  // pending_ is 0 to 7 here, so the shift is at most 56.
  word_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * pending_);
  if (++pending_ == 8) {
    fold(word_);
    word_ = 0;
    pending_ = 0;
  }
}

void ContentHash::fold(std::uint64_t word) {
  value_ = ((value_ ^ word) * kPrime);
  // A rotation by 31: the multiply carries differences upward only, and this brings the high bits
  // down for the next one.
  value_ = (value_ << 31) | (value_ >> 33);
}

timespec stampMoment() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

FileStamp stampOfStatus(const struct stat& status, const timespec& moment) {
  FileStamp stamp;
  stamp.exists = true;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.modified = status.st_mtim;
  stamp.changed = status.st_ctim;
  // With the clock at 100 s the limit is 98 s: a file modified at 98.5 s is hashed, one whose two
  // times are both 97 s is not. Times ahead of the clock count as recent too.
  const std::int64_t recent = nanoseconds(moment) - kCoarseTimeNanoseconds;
  stamp.hashed = nanoseconds(stamp.modified) >= recent || nanoseconds(stamp.changed) >= recent;
  return stamp;
}

namespace {

constexpr char kStampTextMark[] = "tabulon-stamp-1";

}  // namespace

std::string stampText(const FileStamp& stamp) {
  std::ostringstream text;
  text << kStampTextMark << ' ' << stamp.exists << ' ' << stamp.device << ' ' << stamp.inode << ' '
       << stamp.size << ' ' << stamp.modified.tv_sec << ' ' << stamp.modified.tv_nsec << ' '
       << stamp.changed.tv_sec << ' ' << stamp.changed.tv_nsec << ' ' << stamp.hashed << ' '
       << stamp.hash << '\n';
  return text.str();
}

bool readStampText(const std::string& text, FileStamp& stamp) {
  std::istringstream in(text);
  std::string mark;
  // Filled in the order stampText writes, so the two lists must change together; a missing or
  // malformed field fails the stream.
  FileStamp read;
  in >> mark >> read.exists >> read.device >> read.inode >> read.size >> read.modified.tv_sec >>
      read.modified.tv_nsec >> read.changed.tv_sec >> read.changed.tv_nsec >> read.hashed >>
      read.hash;
  if (!in || mark != kStampTextMark) return false;
  stamp = read;
  return true;
}

FileStamp takeFileStamp(FileSystem& fileSystem, const std::string& path) {
  const timespec moment = stampMoment();
  struct stat status {};
  int error = 0;
  const int fd = openRegular(fileSystem, path, status, error);
  if (fd < 0) return {};
  FileStamp stamp = stampOfStatus(status, moment);
  if (stamp.hashed) stamp.hashed = hashFile(fileSystem, fd, stamp.hash);
  fileSystem.close(fd);
  return stamp;
}

bool changedSince(FileSystem& fileSystem, const std::string& path, const FileStamp& stamp) {
  struct stat status {};
  int error = 0;
  const int fd = openRegular(fileSystem, path, status, error);
  if (fd < 0) return !stamp.exists && error == EACCES;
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
