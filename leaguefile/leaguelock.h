#ifndef TABULON_LEAGUEFILE_LEAGUELOCK_H
#define TABULON_LEAGUEFILE_LEAGUELOCK_H

#include <chrono>
#include <string>

// The advisory lock that every writer of a league file holds while it
// writes, so that two writers run one after the other: the command-line
// actions that change a league hold it from before they read the file
// until they have written it, the program's Save while it compares the
// stamp and writes.
//
// The lock is flock(2) on ".NAME.LGE.lock" beside the file (beside the
// file a link names, so that two names of one file share it). The league
// file itself cannot carry it: the safe writer puts a new file in its place
// by a rename, and a lock on the file it replaced would protect nothing.
// The lock file is made once and never replaced or removed; only its lock
// means anything, never its bytes.
//
// Making the lock object waits until no other writer holds the lock, or
// for at most a given patience: a writer that keeps the lock longer (one
// stopped in a shell, or anyone who may read the lock file and holds its
// lock for good) then leaves the lock object busy and not held, so that the
// program's Save can say so instead of hanging. A lock
// file that cannot be made or opened (a folder the user may not write, where
// no save could write either, or a name that is a link or no regular file)
// gives no lock: the writer goes on without it, and the stamp still keeps
// it from overwriting what another program wrote.
class LeagueLock {
 public:
  explicit LeagueLock(const std::string& path);
  LeagueLock(const std::string& path, std::chrono::milliseconds patience);
  ~LeagueLock();
  LeagueLock(const LeagueLock&) = delete;
  LeagueLock& operator=(const LeagueLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Another writer held the lock for all of the patience.
  bool busy() const { return busy_; }
  // The lock file of the league file at `path`.
  static std::string lockPath(const std::string& path);

 private:
  int fd_ = -1;
  bool busy_ = false;
};

#endif
