#ifndef TABULON_LEAGUEFILE_FILESYSTEM_H
#define TABULON_LEAGUEFILE_FILESYSTEM_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

// The few file-system calls through which every file of the program is read
// and written. Each member behaves like the POSIX call of the same name:
// it returns what that call returns and reports a failure in errno. Tests
// derive from it to fail chosen calls; the program uses systemFileSystem().
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int lstat(const char* path, struct stat* status) = 0;
  virtual ssize_t readlink(const char* path, char* buffer, std::size_t size) = 0;
  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual int fstat(int fd, struct stat* status) = 0;
  virtual ssize_t read(int fd, void* buffer, std::size_t count) = 0;
  virtual ssize_t write(int fd, const void* buffer, std::size_t count) = 0;
  virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  virtual int fsync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int unlink(const char* path) = 0;
};

// The real calls. The object lives for the whole run of the program.
FileSystem& systemFileSystem();

#endif
