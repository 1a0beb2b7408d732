#include "leaguefile/safefilewriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// Bytes gathered before they are handed to the file in one write.
constexpr std::size_t kBufferSize = 64 * 1024;
// Symbolic links followed before the name is refused, as the system does.
constexpr int kMaxLinks = 40;
// Names tried for the temporary file before creating it counts as failed.
constexpr int kMaxTemporaryNames = 100;
constexpr mode_t kPermissionBits = 07777;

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

int SafeFileWriter::open() {
  if (resolveTarget() != 0) return 1;
  folder_ = folderOf(target_);
  folderFd_ = fileSystem_.open(folder_.c_str(), O_RDONLY | O_DIRECTORY, 0);
  if (folderFd_ < 0 || createTemporary() != 0 || copyOwnerAndMode() != 0) {
    abandon();
    return 1;
  }
  buffer_.reserve(kBufferSize);
  return 0;
}

// Follows symbolic links to the file that is really replaced and notes its
// owner and mode; a name that does not exist yet is created.
int SafeFileWriter::resolveTarget() {
  target_ = path_;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat status {};
    if (fileSystem_.lstat(target_.c_str(), &status) != 0) {
      if (errno != ENOENT) return 1;
      targetExists_ = false;
      return 0;
    }
    if (S_ISREG(status.st_mode)) {
      targetExists_ = true;
      owner_ = status.st_uid;
      group_ = status.st_gid;
      mode_ = status.st_mode & kPermissionBits;
      return 0;
    }
    if (!S_ISLNK(status.st_mode)) return 1;
    std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = fileSystem_.readlink(target_.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return 1;
    link.resize(static_cast<std::size_t>(length));
    if (link.empty()) return 1;
    target_ = link.front() == '/' ? link : folderOf(target_) + "/" + link;
  }
  return 1;
}

int SafeFileWriter::createTemporary() {
  static unsigned counter = 0;
  const std::string stem = folder_ + "/." + baseOf(target_) + "." + std::to_string(::getpid());
  // A file that replaces another starts private; copyOwnerAndMode() gives it
  // the old file's bits. A new file gets the usual bits less the umask.
  const mode_t mode = targetExists_ ? 0600 : 0666;
  for (int attempt = 0; attempt < kMaxTemporaryNames; ++attempt) {
    std::string name = stem + "-" + std::to_string(++counter) + ".tmp";
    fd_ = fileSystem_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd_ >= 0) {
      temporary_ = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return 1;
  }
  return 1;
}

// The owner goes first: changing it clears the set-user and set-group bits,
// which the mode then puts back.
int SafeFileWriter::copyOwnerAndMode() {
  if (!targetExists_) return 0;
  if (fileSystem_.fchown(fd_, owner_, group_) != 0) return 1;
  return fileSystem_.fchmod(fd_, mode_) != 0 ? 1 : 0;
}

void SafeFileWriter::write(std::string_view bytes) {
  if (failed_ || finished_) return;
  if (fd_ < 0) {
    failed_ = true;
    return;
  }
  if (buffer_.size() + bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return;
  }
  if (!buffer_.empty() && flushBuffer() != 0) return;
  if (bytes.size() >= kBufferSize) {
    if (writeAll(bytes.data(), bytes.size()) != 0) failed_ = true;
    return;
  }
  buffer_.append(bytes);
}

int SafeFileWriter::flushBuffer() {
  if (writeAll(buffer_.data(), buffer_.size()) != 0) {
    failed_ = true;
    return 1;
  }
  buffer_.clear();
  return 0;
}

// One write may take fewer bytes than offered or be interrupted before it
// takes any; a write that takes nothing at all means the disk is full.
int SafeFileWriter::writeAll(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = fileSystem_.write(fd_, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    if (written == 0) return 1;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return 0;
}

int SafeFileWriter::commit() {
  if (finished_) return 1;
  if (failed_ || fd_ < 0 || flushBuffer() != 0 || fileSystem_.fsync(fd_) != 0) {
    abandon();
    return 1;
  }
  const int closed = fileSystem_.close(fd_);
  fd_ = -1;
  if (closed != 0 || fileSystem_.rename(temporary_.c_str(), target_.c_str()) != 0) {
    abandon();
    return 1;
  }
  temporary_.clear();
  finished_ = true;
  const int folderSynced = fileSystem_.fsync(folderFd_);
  const int folderClosed = fileSystem_.close(folderFd_);
  folderFd_ = -1;
  return folderSynced == 0 && folderClosed == 0 ? 0 : 1;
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
