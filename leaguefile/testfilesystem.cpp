/*
 * Passes each file call through one gate, fails(), which logs it and decides whether it is the one
 * to fail; the rest go on to the real file system. A call picked to fail returns -1 with errno set
 * and, close apart, never reaches the real system. The other switches act after the gate, so a
 * call they refuse or shorten has already counted toward failAt. The free functions and
 * TemporaryFolder give tests real files to work on and to inspect.
 */
#include "leaguefile/testfilesystem.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

// The length of `calls` is the counter, so failAt = 3 fails the third call of whatever kind and
// lets the fourth through. The name is recorded before the comparison, so the count is at least 1
// there and failAt = 0 fails nothing.
bool TestFileSystem::fails(const char* call) {
  calls.emplace_back(call);
  if (static_cast<int>(calls.size()) != failAt) return false;
  failed = true;
  failedCall = call;
  errno = failure;
  return true;
}

int TestFileSystem::lstat(const char* path, struct stat* status) {
  return fails("lstat") ? -1 : real_.lstat(path, status);
}

ssize_t TestFileSystem::readlink(const char* path, char* buffer, std::size_t size) {
  return fails("readlink") ? -1 : real_.readlink(path, buffer, size);
}

int TestFileSystem::access(const char* path, int mode) {
  return fails("access") ? -1 : real_.access(path, mode);
}

int TestFileSystem::ftruncate(int fd, off_t length) {
  return fails("ftruncate") ? -1 : real_.ftruncate(fd, length);
}

int TestFileSystem::open(const char* path, int flags, mode_t mode) {
  if (fails("open")) return -1;
  if ((flags & O_EXCL) != 0 && takenTemporaryNames > 0) {
    --takenTemporaryNames;
    errno = EEXIST;
    return -1;
  }
  return real_.open(path, flags, mode);
}

ssize_t TestFileSystem::read(int fd, void* buffer, std::size_t count) {
  if (fails("read")) return -1;
  // The hook runs ahead of the real read, so this very read sees what it changed. Reads refused by
  // the gate get no number.
  if (beforeRead) beforeRead(++reads_);
  return real_.read(fd, buffer, std::min(count, maxRead));
}

ssize_t TestFileSystem::write(int fd, const void* buffer, std::size_t count) {
  if (fails("write")) return -1;
  if (interruptEveryOtherWrite) {
    // The flag starts true and is flipped first: write 1 turns it false and is interrupted, write
    // 2 turns it true and goes through.
    interruptNext_ = !interruptNext_;
    if (!interruptNext_) {
      errno = EINTR;
      return -1;
    }
  }
  if (maxWrite == 0) return 0;
  return real_.write(fd, buffer, count < maxWrite ? count : maxWrite);
}

int TestFileSystem::fchown(int fd, uid_t owner, gid_t group) {
  if (fails("fchown")) return -1;
  if (fchownFailure != 0) {
    errno = fchownFailure;
    return -1;
  }
  return real_.fchown(fd, owner, group);
}

int TestFileSystem::fchmod(int fd, mode_t mode) {
  return fails("fchmod") ? -1 : real_.fchmod(fd, mode);
}

int TestFileSystem::fstat(int fd, struct stat* status) {
  if (fails("fstat")) return -1;
  const int result = real_.fstat(fd, status);
  if (freezeTimes) status->st_mtim = status->st_ctim = madeAt_;
  return result;
}

timespec TestFileSystem::now() {
  timespec time{};
  clock_gettime(CLOCK_REALTIME, &time);
  return time;
}

int TestFileSystem::fsync(int fd) { return fails("fsync") ? -1 : real_.fsync(fd); }

// A close that fails still releases the descriptor, as it does on Linux.
int TestFileSystem::close(int fd) {
  const bool failing = fails("close");
  const int result = real_.close(fd);
  return failing ? -1 : result;
}

int TestFileSystem::rename(const char* from, const char* to) {
  if (fails("rename")) return -1;
  const int result = real_.rename(from, to);
  if (result == 0) renamed = true;
  return result;
}

int TestFileSystem::unlink(const char* path) { return fails("unlink") ? -1 : real_.unlink(path); }

TemporaryFolder::TemporaryFolder() {
  // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change. On failure
  // path_ stays empty and the destructor removes nothing.
  std::string pattern = (std::filesystem::temp_directory_path() / "tabulon-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> folderEntries(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

pid_t deadProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is waited for, an ended child stays a zombie and its id still counts as in use.
  waitpid(child, &status, 0);
  return child;
}
