#ifndef TABULON_LEAGUEFILE_TESTFILESYSTEM_H
#define TABULON_LEAGUEFILE_TESTFILESYSTEM_H

#include <cstddef>
#include <functional>
#include <limits>
#include <sys/types.h>

#include <set>
#include <string>
#include <vector>

#include "leaguefile/filesystem.h"

// The real file system with faults on demand, for tests: it records every
// call by name, fails the failAt-th call (1-based) with errno `failure`,
// takes at most maxWrite bytes per write (0: a full disk) and gives at most
// maxRead bytes per read, interrupts every
// other write before it takes anything, and answers EEXIST to the first
// takenTemporaryNames exclusive creations; every fchown fails with
// fchownFailure when that is set; with freezeTimes every file's times read
// as the moment the object was made, as on a file system whose clock tick
// has not ended yet; beforeRead, when set, is called before every read with
// its number (1-based), so that a test can change a file while it is read.
class TestFileSystem final : public FileSystem {
 public:
  int failAt = 0;
  int failure = 0;
  std::size_t maxWrite = std::numeric_limits<std::size_t>::max();
  std::size_t maxRead = std::numeric_limits<std::size_t>::max();
  bool interruptEveryOtherWrite = false;
  int takenTemporaryNames = 0;
  int fchownFailure = 0;
  bool freezeTimes = false;
  std::function<void(int read)> beforeRead;

  bool failed = false;
  std::string failedCall;
  bool renamed = false;
  std::vector<std::string> calls;

  int lstat(const char* path, struct stat* status) override;
  ssize_t readlink(const char* path, char* buffer, std::size_t size) override;
  int access(const char* path, int mode) override;
  int open(const char* path, int flags, mode_t mode) override;
  int fstat(int fd, struct stat* status) override;
  ssize_t read(int fd, void* buffer, std::size_t count) override;
  ssize_t write(int fd, const void* buffer, std::size_t count) override;
  int ftruncate(int fd, off_t length) override;
  int fchown(int fd, uid_t owner, gid_t group) override;
  int fchmod(int fd, mode_t mode) override;
  int fsync(int fd) override;
  int close(int fd) override;
  int rename(const char* from, const char* to) override;
  int unlink(const char* path) override;

 private:
  bool fails(const char* call);

  FileSystem& real_ = systemFileSystem();
  timespec madeAt_ = now();
  static timespec now();
  bool interruptNext_ = true;
  int reads_ = 0;
};

// The whole content of a file (empty when it cannot be read), and a file
// made to hold exactly `bytes`.
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& bytes);

// The names in a folder, without "." and "..".
std::set<std::string> folderEntries(const std::string& folder);

// The id of a process that has ended (a child made and waited for), which no process bears for
// a while: what a killed writer leaves behind names such an id.
pid_t deadProcess();

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

#endif
