#ifndef TABULON_LEAGUEFILE_FILESTAMP_H
#define TABULON_LEAGUEFILE_FILESTAMP_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "leaguefile/filesystem.h"

// What a file was when the program last read or wrote it, to tell later
// whether another program has changed it since: the device and inode (a
// file put in its place by a rename is another file), the size, the
// modification time and the status-change time (which every write sets and
// no user can set back). Times are kept in ticks as coarse as two seconds
// on some file systems, so a second write in the same tick can leave all of
// them as they were; when the file's times lie that close to the moment of
// the stamp, the stamp also keeps a hash of the bytes.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool hashed = false;
  std::uint64_t hash = 0;
};

// Times closer than this to the moment a stamp is taken may be shared by a
// later write.
inline constexpr std::int64_t kCoarseTimeNanoseconds = 2'000'000'000;

// A hash of bytes that come in pieces of any size: the value depends on the
// bytes alone, not on how they were cut.
class ContentHash {
 public:
  void add(const char* bytes, std::size_t count);
  std::uint64_t value() const;

 private:
  void addByte(char c);
  void fold(std::uint64_t word);

  std::uint64_t value_ = 0x243F6A8885A308D3ULL;
  std::uint64_t word_ = 0;
  unsigned pending_ = 0;
};

// The clock when a stamp's file is about to be opened: every write after
// the file was opened lies at this moment or later.
timespec stampMoment();

// The stamp of a file opened at `moment` (see stampMoment), from the status
// of its descriptor. When its times lie close enough to the moment to be
// shared by a later write, the stamp is `hashed`, and the one who reads the
// bytes puts their hash in `hash`.
FileStamp stampOfStatus(const struct stat& status, const timespec& moment);

// The stamp as one line of text, to be kept in a file, and read back: false
// (and `stamp` untouched) for a text that is no stamp.
std::string stampText(const FileStamp& stamp);
bool readStampText(const std::string& text, FileStamp& stamp);

// The stamp of the file at `path` now (a link is followed). A name that
// does not exist, or is no regular file, gives a stamp that does not exist.
FileStamp takeFileStamp(FileSystem& fileSystem, const std::string& path);

// Whether the file at `path` is no longer what `stamp` describes: a file
// appeared where none was (a regular file, or one the user may not look
// at), it is another file, its size or times differ, or, for a hashed
// stamp, its bytes do. A file that is gone since, a link to nothing, a
// folder or another name that is no regular file has not changed: nothing
// another program wrote can be lost by writing it (and saving reports what
// is wrong with it).
bool changedSince(FileSystem& fileSystem, const std::string& path, const FileStamp& stamp);

#endif
