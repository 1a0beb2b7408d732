/*
 * Passes the program's file calls to POSIX through one shared object, and turns their failures
 * into messages. Results, short counts and errno come back as the system gives them, so retrying
 * after EINTR and finishing a partial transfer are left to the callers. Positive errno values and
 * the program's own negative reasons share one int, which fileProblem tells apart.
 */
#include "leaguefile/filesystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

class SystemFileSystem final : public FileSystem {
 public:
  SystemFileSystem() { std::signal(SIGXFSZ, SIG_IGN); }

  int lstat(const char* path, struct stat* status) override { return ::lstat(path, status); }
  ssize_t readlink(const char* path, char* buffer, std::size_t size) override {
    return ::readlink(path, buffer, size);
  }
  int access(const char* path, int mode) override {
    // Plain access() would ask with the real user's rights, which differ from those open() uses in
    // a set-user-ID program.
    return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
  }
  int open(const char* path, int flags, mode_t mode) override {
    // The added flag keeps a program started with exec from inheriting the descriptor.
    return ::open(path, flags | O_CLOEXEC, mode);
  }
  int fstat(int fd, struct stat* status) override { return ::fstat(fd, status); }
  ssize_t read(int fd, void* buffer, std::size_t count) override {
    return ::read(fd, buffer, count);
  }
  ssize_t write(int fd, const void* buffer, std::size_t count) override {
    return ::write(fd, buffer, count);
  }
  int ftruncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
  int fchown(int fd, uid_t owner, gid_t group) override { return ::fchown(fd, owner, group); }
  int fchmod(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
  int fsync(int fd) override { return ::fsync(fd); }
  int close(int fd) override { return ::close(fd); }
  int rename(const char* from, const char* to) override { return ::rename(from, to); }
  int unlink(const char* path) override { return ::unlink(path); }
};

}  // namespace

FileSystem& systemFileSystem() {
  // Made at the first call, so SIGXFSZ is ignored from then on.
  static SystemFileSystem fileSystem;
  return fileSystem;
}

bool nameExists(FileSystem& fileSystem, const std::string& path) {
  struct stat status {};
  return fileSystem.lstat(path.c_str(), &status) == 0;
}

std::string fileProblem(std::string_view name, int error) {
  std::string text = "'";
  text += name;
  text += "'";
  switch (error) {
    case EISDIR:
      return text + " is a folder";
    case kNotARegularFile:
      return text + " is not a regular file";
    case kReadOnlyFile:
      return text + " is read-only";
    case kUntrustedLink:
      return text + " is another user's link in a shared folder";
    case kLinkRefused:
      return text + " is a symbolic link";
    case kNotOwnFile:
      return text + " is not a file of yours alone";
    case kWriterBusy:
      return text + " is being written by another program";
    // strerror knows errno values only: a new negative reason needs a case of its own above.
    default:
      return text + ": " + std::strerror(error);
  }
}
