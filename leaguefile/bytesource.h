#ifndef TABULON_LEAGUEFILE_BYTESOURCE_H
#define TABULON_LEAGUEFILE_BYTESOURCE_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "leaguefile/filesystem.h"

// Where the league reader takes its bytes from, piece by piece.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Fills up to `size` bytes of `buffer`: the number of bytes read, 0 at the
  // end of the input, -1 when the input cannot be read.
  virtual long read(char* buffer, std::size_t size) = 0;
  // How many bytes the input holds, when known (0 when not): the reader
  // makes room for the games once instead of as they come.
  virtual std::uint64_t expectedSize() const { return 0; }
};

// Bytes held in memory, handed out at most `piece` at a time (tests and the
// fuzzer use small pieces to cut fields at every possible place). The bytes
// must outlive the source.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes,
                        std::size_t piece = std::numeric_limits<std::size_t>::max())
      : bytes_(bytes), piece_(piece) {}

  long read(char* buffer, std::size_t size) override;
  std::uint64_t expectedSize() const override { return bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t piece_;
};

// Whether a load goes on after a piece, or the user cancelled it.
enum class LoadStep { goOn, cancelled };

// Told how far a load has come, after each piece read; may stop it.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;

  // `done` bytes of `total` (the file's size when it was opened) have been
  // read. Returns cancelled to stop the load.
  virtual LoadStep advance(std::uint64_t done, std::uint64_t total) = 0;
};

// Another source's bytes, telling a LoadProgress of each piece. Once the
// progress asks to stop, the piece it was told of is dropped and the input
// fails as an unreadable one does; stopped() then says why. Both must
// outlive the source.
class ProgressSource final : public ByteSource {
 public:
  ProgressSource(ByteSource& source, LoadProgress& progress, std::uint64_t total)
      : source_(source), progress_(progress), total_(total) {}

  long read(char* buffer, std::size_t size) override;
  std::uint64_t expectedSize() const override { return total_; }
  bool stopped() const { return stopped_; }

 private:
  ByteSource& source_;
  LoadProgress& progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  bool stopped_ = false;
};

// A file opened for reading, of `size` bytes when it was opened; the source
// does not close it.
class FileSource final : public ByteSource {
 public:
  FileSource(FileSystem& fileSystem, int fd, std::uint64_t size = 0)
      : fileSystem_(fileSystem), fd_(fd), size_(size) {}

  long read(char* buffer, std::size_t size) override;
  std::uint64_t expectedSize() const override { return size_; }

 private:
  FileSystem& fileSystem_;
  int fd_;
  std::uint64_t size_;
};

#endif
