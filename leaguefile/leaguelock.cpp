/*
 * Takes and gives up the flock(2) lock that keeps the writers of one league file apart. Both
 * constructors work out the lock file's name, open it and lock the descriptor, waiting inside the
 * kernel or, with a patience, by trying again every 10 milliseconds. From then on fd_ tells the
 * outcome: it is the locked descriptor or -1, and the destructor's close ends the lock.
 */
#include "leaguefile/leaguelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "leaguefile/safefilewriter.h"

namespace {

constexpr char kLockSuffix[] = ".lock";

// The lock file opened without following a link, for writing where the user
// may, else for reading (a lock needs no more); -1 when it is no regular file.
int openLockFile(const std::string& path) {
  // O_NONBLOCK matters when the name is a FIFO: opening one for reading could otherwise wait for a
  // writer before fstat gets to refuse it.
  constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | kFlags, 0666);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | kFlags, 0666);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string LeagueLock::lockPath(const std::string& path) {
  const std::string file = SafeFileWriter(path).replacedFile();
  const std::size_t slash = file.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  return file.substr(0, base) + "." + file.substr(base) + kLockSuffix;
}

LeagueLock::LeagueLock(const std::string& path) : fd_(openLockFile(lockPath(path))) {
  if (fd_ < 0) return;
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

LeagueLock::LeagueLock(const std::string& path, std::chrono::milliseconds patience)
    : fd_(openLockFile(lockPath(path))) {
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int error = 0;
  for (;;) {
    // The lock is tried before the clock is looked at, so a patience of zero still makes one
    // attempt.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    error = errno;
    const bool waiting = error == EINTR || error == EWOULDBLOCK;
    if (!waiting || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  busy_ = error == EWOULDBLOCK;
  ::close(fd_);
  fd_ = -1;
}

LeagueLock::~LeagueLock() {
  if (fd_ >= 0) ::close(fd_);
}
