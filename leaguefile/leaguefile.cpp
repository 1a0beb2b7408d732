/*
 * Connects the league reader and writer to files on disk. loadLeagueFile opens and checks the
 * file, then hands readLeague a FileSource, wrapped in a ProgressSource when progress is wanted;
 * saveLeagueFile sends writeLeague's pieces to a SafeFileWriter and commits only a league that
 * writeLeague accepted. LeagueFile's methods call these two with the league path or the recovery
 * path. A successful load, loadRecovery or save takes a new stamp, against which changedOnDisk
 * later compares.
 */
#include "leaguefile/leaguefile.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>

#include "leaguefile/bytesource.h"
#include "leaguefile/leagueformat.h"
#include "leaguefile/leaguereader.h"
#include "leaguefile/leaguewriter.h"
#include "leaguefile/safefilewriter.h"

std::string LeagueFile::path() const { return fileName_ + extension_; }

SaveResult saveLeagueFile(const std::string& path, FileSystem& fileSystem, OrderedList<Team>& teams,
                          OrderedList<Game>& games, League& league) {
  SafeFileWriter writer(path, fileSystem);
  if (writer.open() != 0) return {1, {}, writer.error(), {}};
  SaveResult result;
  const int written = writeLeague(
      teams, games, league, [&writer](std::string_view piece) { writer.write(piece); },
      &result.refusal);
  // A refused league returns before commit; error stays 0, so the caller finds the reason in
  // refusal.
  if (written != 0) {
    result.status = 1;
    return result;
  }
  if (writer.commit() != 0) return {1, {}, writer.error(), writer.backupPath()};
  return result;
}

SaveResult LeagueFile::save(OrderedList<Team>& teams, OrderedList<Game>& games, League& league) {
  SaveResult result = saveLeagueFile(path(), fileSystem_, teams, games, league);
  // After a failed save the old stamp stays, so another program's change is still noticed.
  if (result.status == 0) takeStamp();
  return result;
}

void LeagueFile::removeRecovery() { fileSystem_.unlink(recoveryPath().c_str()); }

std::string LeagueFile::recoveryPath() const { return path() + std::string(kRecoverySuffix); }

std::int16_t LeagueFile::saveRecovery(OrderedList<Team>& teams, OrderedList<Game>& games,
                                      League& league) {
  // No stamp is taken: changedOnDisk looks at the league file, not at this one.
  return saveLeagueFile(recoveryPath(), fileSystem_, teams, games, league).status;
}

LoadResult LeagueFile::loadRecovery(OrderedList<Team>& teams, OrderedList<Game>& games,
                                    League& league, LoadProgress* progress) {
  LoadResult result = loadLeagueFile(recoveryPath(), fileSystem_, teams, games, league, progress);
  // Saving writes the league file, which is as it was read beside the recovery file.
  if (result.status == kLoaded) takeStamp();
  return result;
}

bool LeagueFile::hasNewerRecovery() const {
  struct stat recovery {};
  // lstat does not follow links, so a link under the recovery name gives false.
  if (fileSystem_.lstat(recoveryPath().c_str(), &recovery) != 0 || !S_ISREG(recovery.st_mode)) {
    return false;
  }
  // The league file as it is read: through a link, without waiting on a FIFO.
  const int fd = fileSystem_.open(path().c_str(), O_RDONLY | O_NONBLOCK, 0);
  // Any failure to open counts as missing, not just a name that does not exist.
  if (fd < 0) return true;
  struct stat league {};
  const bool known = fileSystem_.fstat(fd, &league) == 0;
  fileSystem_.close(fd);
  if (!known) return true;
  const timespec& a = recovery.st_mtim;
  const timespec& b = league.st_mtim;
  // Strictly later: 100 s 5 ns is newer than 100 s 3 ns, but equal times give false.
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

LoadResult loadLeagueFile(const std::string& path, FileSystem& fileSystem, OrderedList<Team>& teams,
                          OrderedList<Game>& games, League& league, LoadProgress* progress) {
  // Opening a FIFO without O_NONBLOCK would wait for a writer; on a regular
  // file the flag changes nothing.
  const int fd = fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) return {kCannotOpen, Damage::none, 0, {}, errno};
  struct stat status {};
  int error = 0;
  if (fileSystem.fstat(fd, &status) != 0) {
    // Kept now, because close may overwrite errno.
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    error = kNotARegularFile;
  }
  if (error != 0) {
    fileSystem.close(fd);
    return {kCannotOpen, Damage::none, 0, {}, error};
  }
  FileSource file(fileSystem, fd);
  // Refers to file, so it is declared after it, and is built only when there is a progress to
  // tell.
  std::optional<ProgressSource> watched;
  if (progress != nullptr)
    watched.emplace(file, *progress, static_cast<std::uint64_t>(status.st_size));
  ByteSource& source = watched ? static_cast<ByteSource&>(*watched) : file;
  LoadResult result = readLeague(source, teams, games, league);
  fileSystem.close(fd);
  // To readLeague a stop looks like a read failure, so whatever it reported is replaced here and
  // the parts are emptied.
  if (watched && watched->stopped()) {
    teams.clear();
    games.clear();
    clearLeague(league);
    result = LoadResult{};
    result.status = kCancelled;
  }
  return result;
}

LoadResult LeagueFile::load(OrderedList<Team>& teams, OrderedList<Game>& games, League& league,
                            LoadProgress* progress) {
  LoadResult result = loadLeagueFile(path(), fileSystem_, teams, games, league, progress);
  if (result.status == kLoaded) takeStamp();
  return result;
}
