#include "leaguefile/safefilewriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "leaguefile/leftovers.h"

namespace {

// Bytes gathered before they are handed to the file in one write.
constexpr std::size_t kBufferSize = 64 * 1024;
// Symbolic links followed before the name is refused, as the system does.
constexpr int kMaxLinks = 40;
// Names tried for a temporary or backup file before creating it counts as
// failed.
constexpr int kMaxUniqueNames = 100;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kWriteBits = 0222;
constexpr char kTemporarySuffix[] = ".tmp";
constexpr char kBackupSuffix[] = ".backup";

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path, FileSystem& fileSystem)
    : fileSystem_(fileSystem), path_(std::move(path)) {}

SafeFileWriter::~SafeFileWriter() {
  if (!finished_) abandon();
}

int SafeFileWriter::fail(int error) {
  if (error_ == 0) error_ = error;
  abandon();
  return 1;
}

int SafeFileWriter::open() {
  moment_ = stampMoment();
  if (const int error = resolveTarget()) return fail(error);
  folder_ = folderOf(target_);
  folderFd_ = fileSystem_.open(folder_.c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (folderFd_ < 0) return fail(errno);
  removeStaleTemporaries();
  if (targetExists_) {
    if (const int error = checkWritable()) return fail(error);
    inPlace_ = targetStatus_.st_nlink > 1;
  }
  // A file that replaces another starts private; copyOwnerAndMode() gives it
  // the old file's bits. A new file gets the usual bits less the umask.
  const std::string stem =
      folder_ + "/." + baseOf(target_) + "." + std::to_string(::getpid()) + "-";
  if (const int error =
          createUnique(stem, kTemporarySuffix, targetExists_ ? 0600 : 0666, temporary_, fd_)) {
    return fail(error);
  }
  if (const int error = copyOwnerAndMode()) return fail(error);
  buffer_.reserve(kBufferSize);
  return 0;
}

int SafeFileWriter::refusal() {
  if (const int error = resolveTarget()) return error;
  return targetExists_ ? checkWritable() : 0;
}

std::string SafeFileWriter::replacedFile() { return resolveTarget() == 0 ? target_ : path_; }

void SafeFileWriter::removeLeftovers() {
  if (resolveTarget() != 0) return;
  folder_ = folderOf(target_);
  removeStaleTemporaries();
}

// Follows symbolic links to the file that is really replaced and notes what
// it is; a name that does not exist yet is created.
int SafeFileWriter::resolveTarget() {
  target_ = path_;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status {};
    if (fileSystem_.lstat(target_.c_str(), &status) != 0) {
      if (errno != ENOENT) return errno;
      targetExists_ = false;
      return 0;
    }
    if (S_ISREG(status.st_mode)) {
      if (onlyOwnFile_ && (status.st_uid != ::geteuid() || status.st_nlink != 1)) {
        return kNotOwnFile;
      }
      targetExists_ = true;
      targetStatus_ = status;
      return 0;
    }
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISLNK(status.st_mode)) return kNotARegularFile;
    if (onlyOwnFile_) return kLinkRefused;
    if (const int error = checkLink(target_, status)) return error;
    std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = fileSystem_.readlink(target_.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    if (length == 0 || static_cast<std::size_t>(length) >= link.size()) return EINVAL;
    link.resize(static_cast<std::size_t>(length));
    target_ = link.front() == '/' ? link : folderOf(target_) + "/" + link;
  }
  return ELOOP;
}

// The protected-links rule: in a sticky folder that everyone may write, a
// link is followed only when it belongs to the user or to the folder's
// owner, so another user cannot send the write to a file of their choice.
int SafeFileWriter::checkLink(const std::string& link, const struct stat& status) {
  struct stat folder {};
  if (fileSystem_.lstat((folderOf(link) + "/.").c_str(), &folder) != 0) return errno;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  const uid_t user = ::geteuid();
  if (shared && status.st_uid != user && status.st_uid != folder.st_uid) return kUntrustedLink;
  return 0;
}

// A file its owner made read-only is not replaced, not even by the superuser,
// whom the permission bits do not stop.
int SafeFileWriter::checkWritable() {
  if (fileSystem_.access(target_.c_str(), W_OK) != 0) {
    return errno == EACCES ? kReadOnlyFile : errno;
  }
  if (::geteuid() == 0 && (targetStatus_.st_mode & kWriteBits) == 0) return kReadOnlyFile;
  return 0;
}

int SafeFileWriter::createUnique(const std::string& stem, const char* suffix, mode_t mode,
                                 std::string& name, int& fd) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kMaxUniqueNames; ++attempt) {
    std::string candidate = stem + std::to_string(++counter) + suffix;
    fd = fileSystem_.open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
      name = std::move(candidate);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// The owner goes first: changing it clears the set-user and set-group bits,
// which the mode then puts back. An owner or group the user cannot give
// makes the writer keep the old file and write in place.
int SafeFileWriter::copyOwnerAndMode() {
  if (!targetExists_ || inPlace_) return 0;
  if (fileSystem_.fchown(fd_, targetStatus_.st_uid, targetStatus_.st_gid) != 0) {
    if (errno != EPERM) return errno;
    inPlace_ = true;
    return 0;
  }
  return fileSystem_.fchmod(fd_, targetStatus_.st_mode & kPermissionBits) != 0 ? errno : 0;
}

// Housekeeping that never fails a save, so it goes past the file-system
// seam: the temporary files a killed writer left beside this target.
void SafeFileWriter::removeStaleTemporaries() const {
  ::removeLeftovers(folder_, "." + baseOf(target_) + ".", kTemporarySuffix,
                    [](const std::string& path, const struct stat& status) {
                      if (S_ISREG(status.st_mode)) ::unlink(path.c_str());
                    });
}

void SafeFileWriter::write(std::string_view bytes) {
  if (failed_ || finished_) return;
  if (fd_ < 0) {
    failed_ = true;
    error_ = EBADF;
    return;
  }
  written_.add(bytes.data(), bytes.size());
  if (buffer_.size() + bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return;
  }
  if (!buffer_.empty() && flushBuffer() != 0) return;
  if (bytes.size() >= kBufferSize) {
    if (const int error = writeAll(fd_, bytes.data(), bytes.size())) {
      failed_ = true;
      error_ = error;
    }
    return;
  }
  buffer_.append(bytes);
}

int SafeFileWriter::flushBuffer() {
  if (const int error = writeAll(fd_, buffer_.data(), buffer_.size())) {
    failed_ = true;
    error_ = error;
    return 1;
  }
  buffer_.clear();
  return 0;
}

// One write may take fewer bytes than offered or be interrupted before it
// takes any; a write that takes nothing at all means the disk is full.
int SafeFileWriter::writeAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = fileSystem_.write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return 0;
}

// The whole content of the file at `from`, appended to `to`.
int SafeFileWriter::copyFile(const std::string& from, int to) {
  const int source = fileSystem_.open(from.c_str(), O_RDONLY | O_NOFOLLOW, 0);
  if (source < 0) return errno;
  std::string chunk(kBufferSize, '\0');
  int error = 0;
  for (;;) {
    const ssize_t count = fileSystem_.read(source, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) error = errno;
    if (count <= 0) break;
    error = writeAll(to, chunk.data(), static_cast<std::size_t>(count));
    if (error != 0) break;
  }
  if (fileSystem_.close(source) != 0 && error == 0) error = errno;
  return error;
}

int SafeFileWriter::commit() {
  if (finished_) return 1;
  if (failed_) return fail(error_);
  if (fd_ < 0) return fail(EBADF);
  if (flushBuffer() != 0) return fail(error_);
  if (fileSystem_.fsync(fd_) != 0) return fail(errno);
  if (inPlace_) return writeInPlace();
  if (fileSystem_.rename(temporary_.c_str(), target_.c_str()) != 0) return fail(errno);
  temporary_.clear();
  finished_ = true;
  // The file is looked at where it now stands: the rename itself sets its status-change time.
  int error = stampWritten(fd_);
  if (fileSystem_.close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (fileSystem_.fsync(folderFd_) != 0 && error == 0) error = errno;
  if (fileSystem_.close(folderFd_) != 0 && error == 0) error = errno;
  folderFd_ = -1;
  if (error == 0) return 0;
  error_ = error;
  return 1;
}

int SafeFileWriter::stampWritten(int fd) {
  struct stat status {};
  if (fileSystem_.fstat(fd, &status) != 0) return errno;
  stamp_ = stampOfStatus(status, moment_);
  stamp_.hash = written_.value();
  return 0;
}

// The new bytes stand complete and flushed in the temporary file; they are
// copied over the old file, whose complete copy is on disk first.
int SafeFileWriter::writeInPlace() {
  int backupFd = -1;
  const std::string stem = folder_ + "/" + baseOf(target_) + "." + std::to_string(::getpid()) + "-";
  if (const int error = createUnique(stem, kBackupSuffix, 0600, backup_, backupFd)) {
    return fail(error);
  }
  int error = copyFile(target_, backupFd);
  if (error == 0 && fileSystem_.fsync(backupFd) != 0) error = errno;
  if (fileSystem_.close(backupFd) != 0 && error == 0) error = errno;
  if (error == 0 && fileSystem_.fsync(folderFd_) != 0) error = errno;
  // The old file, opened without following a link, must still be the file
  // that was looked at.
  const int target = error == 0 ? fileSystem_.open(target_.c_str(), O_WRONLY | O_NOFOLLOW, 0) : -1;
  if (error == 0 && target < 0) error = errno;
  struct stat status {};
  if (error == 0 && fileSystem_.fstat(target, &status) != 0) error = errno;
  if (error == 0 &&
      (status.st_dev != targetStatus_.st_dev || status.st_ino != targetStatus_.st_ino)) {
    error = ESTALE;
  }
  if (error == 0 && fileSystem_.ftruncate(target, 0) != 0) error = errno;
  if (error != 0) {
    if (target >= 0) fileSystem_.close(target);
    fileSystem_.unlink(backup_.c_str());
    backup_.clear();
    return fail(error);
  }
  // From here the old file is being changed: a failure keeps the backup.
  error = copyFile(temporary_, target);
  if (error == 0 && fileSystem_.fsync(target) != 0) error = errno;
  if (error == 0) error = stampWritten(target);
  if (fileSystem_.close(target) != 0 && error == 0) error = errno;
  if (error != 0) return fail(error);
  // The new bytes are in place; what fails from here is reported, and a
  // backup that cannot be removed stays named.
  if (fileSystem_.unlink(backup_.c_str()) != 0) {
    error = errno;
  } else {
    backup_.clear();
  }
  const int closed = fileSystem_.close(fd_);
  fd_ = -1;
  if (closed != 0 && error == 0) error = errno;
  if (fileSystem_.unlink(temporary_.c_str()) != 0 && error == 0) error = errno;
  temporary_.clear();
  if (fileSystem_.fsync(folderFd_) != 0 && error == 0) error = errno;
  if (fileSystem_.close(folderFd_) != 0 && error == 0) error = errno;
  folderFd_ = -1;
  finished_ = true;
  if (error == 0) return 0;
  error_ = error;
  return 1;
}

void SafeFileWriter::abandon() {
  finished_ = true;
  if (fd_ >= 0) fileSystem_.close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) fileSystem_.unlink(temporary_.c_str());
  temporary_.clear();
  if (folderFd_ >= 0) fileSystem_.close(folderFd_);
  folderFd_ = -1;
}
