#ifndef TABULON_LEAGUEFILE_FILESYSTEM_H
#define TABULON_LEAGUEFILE_FILESYSTEM_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

// The few file-system calls through which every file of the program is read
// and written. Each member behaves like the POSIX call of the same name:
// it returns what that call returns and reports a failure in errno (access
// asks with the effective user's rights, as faccessat with AT_EACCESS does).
// Tests derive from it to fail chosen calls; the program uses
// systemFileSystem().
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int lstat(const char* path, struct stat* status) = 0;
  virtual ssize_t readlink(const char* path, char* buffer, std::size_t size) = 0;
  virtual int access(const char* path, int mode) = 0;
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual int fstat(int fd, struct stat* status) = 0;
  virtual ssize_t read(int fd, void* buffer, std::size_t count) = 0;
  virtual ssize_t write(int fd, const void* buffer, std::size_t count) = 0;
  virtual int ftruncate(int fd, off_t length) = 0;
  virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
};

// The real calls. The object lives for the whole run of the program. Making
// it also makes the program ignore SIGXFSZ, so that a write beyond the
// file-size limit fails with EFBIG, like a full disk, instead of ending the
// program.
FileSystem& systemFileSystem();

// Whether a name exists at all, a link to nothing included (lstat).
bool nameExists(FileSystem& fileSystem, const std::string& path);

// Reasons of the program's own for not using a file, beside the system's
// errno values (which are all positive).
inline constexpr int kNotARegularFile = -1;  // a FIFO, a device or a socket
inline constexpr int kReadOnlyFile = -2;     // the user may not write it
inline constexpr int kUntrustedLink = -3;    // a link that the protected-links rule does not follow
inline constexpr int kLinkRefused = -4;      // a link where only a file of the user's is written
inline constexpr int kNotOwnFile = -5;       // another user's file, or one with other hard links
inline constexpr int kWriterBusy = -6;       // another writer keeps the league's lock

// What is wrong with a file, for a message: "'CITY.LGE': Permission denied",
// "'X.LGE' is a folder", "'CITY.LGE' is read-only" ... `error` is an errno
// value or one of the reasons above; `name` is put between apostrophes.
std::string fileProblem(std::string_view name, int error);

#endif
