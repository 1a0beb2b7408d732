/*
 * Three sources of bytes that share one contract: a positive count, 0 at the end, -1 on failure; a
 * wrapped source's 0 or -1 passes through ProgressSource untouched.
 */
#include "leaguefile/bytesource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

long MemorySource::read(char* buffer, std::size_t size) {
  const std::size_t count = std::min({size, piece_, bytes_.size()});
  if (count == 0) return 0;
  std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return static_cast<long>(count);
}

long ProgressSource::read(char* buffer, std::size_t size) {
  // After a cancel the wrapped source is not read again, so each later call fails too.
  if (stopped_) return -1;
  const long count = source_.read(buffer, size);
  if (count <= 0) return count;
  done_ += static_cast<std::uint64_t>(count);
  if (progress_.advance(done_, total_) == LoadStep::goOn) return count;
  stopped_ = true;
  return -1;
}

long FileSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t count = fileSystem_.read(fd_, buffer, size);
    if (count >= 0) return static_cast<long>(count);
    if (errno != EINTR) return -1;
  }
}
