/*
 * Loads and saves a league's file with the rules file beside it, and keeps the modified flag in
 * step with the undo history. A load reads the league through a chain of byte sources that may
 * hash and report progress, then reads the rules. A save writes changed rules first, then the
 * league through the safe writer. Both leave stamps of the files when they succeed, so that later
 * changes by other programs can be told.
 */
#include "leaguefile/leaguefile.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "leaguefile/backupfile.h"
#include "leaguefile/bytesource.h"
#include "leaguefile/leaguefile_internal.h"
#include "leaguefile/leagueformat.h"
#include "leaguefile/leaguereader.h"
#include "leaguefile/leaguewriter.h"
#include "leaguefile/rulesfile.h"
#include "leaguefile/safefilewriter.h"

std::string LeagueFile::path() const { return fileName_ + extension_; }

std::string LeagueFile::backupPath() const { return fileName_ + std::string(kBackupExtension); }

// Has to run before save(), which does not call it: afterwards path() already holds the new
// league.
int LeagueFile::keepBackup() { return copyToBackup(path(), backupPath(), fileSystem_); }

void LeagueFile::setModified(bool modified) {
  modified_ = modified;
  // For a change that came without an undo step: the recorded steps no longer fit the league, so
  // they are dropped together with the saved point.
  if (modified) {
    history_.clear();
    history_.forgetSaved();
    ++changes_;
  } else {
    history_.markSaved();
  }
}

void LeagueFile::record(UndoStep step) {
  if (step.change.empty()) return;
  history_.record(std::move(step));
  modified_ = true;
  ++changes_;
}

void LeagueFile::undo(League& league) {
  if (!history_.canUndo()) return;
  history_.undo(league);
  // Undoing may arrive at the saved state: after a save, one recorded step and one undo leave the
  // league unmodified. changes_ still goes up, as the league is not what it was before the call.
  modified_ = !history_.atSaved();
  ++changes_;
}

void LeagueFile::redo(League& league) {
  if (!history_.canRedo()) return;
  history_.redo(league);
  modified_ = !history_.atSaved();
  ++changes_;
}

std::string LeagueFile::rulesPath() const { return rulesFileName(fileName_); }

std::string LeagueFile::readRules(League& league) {
  RulesReading reading = readRulesFile(rulesPath(), fileSystem_);
  // Cleared first, so that a missing or unreadable rules file does not leave the rules of an
  // earlier league in place.
  league.rules.reset();
  if (reading.status == RulesReading::Status::read) league.rules = std::move(reading.rules);
  rulesOnDisk_ = league.rules;
  rulesOnDiskPath_ = rulesPath();
  rulesStamp_ = reading.stamp;
  return reading.problem;
}

SaveResult saveLeagueFile(const std::string& path, FileSystem& fileSystem, const League& league) {
  SafeFileWriter writer(path, fileSystem);
  return saveLeagueThrough(writer, league);
}

SaveResult saveLeagueThrough(SafeFileWriter& writer, const League& league) {
  if (writer.open() != 0) return {1, {}, writer.error(), {}};
  SaveResult result;
  // The outcome of the single writes is not looked at here: a refusal by writeLeague returns
  // without a commit, and otherwise commit's result decides.
  const int written = writeLeague(
      league, [&writer](std::string_view piece) { writer.write(piece); }, &result.refusal);
  if (written != 0) {
    result.status = 1;
    return result;
  }
  if (writer.commit() != 0) return {1, {}, writer.error(), writer.backupPath()};
  result.stamp = writer.stamp();
  return result;
}

bool LeagueFile::rulesChanged(const League& league) const {
  // The path counts too: under a new name, equal rules still have to be written. A league without
  // rules is never a change, so save() writes no rules file for it.
  return league.rules && (rulesOnDiskPath_ != rulesPath() || rulesOnDisk_ != league.rules);
}

// Rules not yet in a file of this name are written where the user chose to save the league.
bool LeagueFile::rulesChangedOnDisk(const League& league) {
  if (!rulesChanged(league) || rulesOnDiskPath_ != rulesPath()) return false;
  // changedSince takes a vanished file for unchanged, so a rules file that was there and is gone
  // is asked for separately.
  return changedSince(fileSystem_, rulesPath(), rulesStamp_) ||
         (rulesStamp_.exists && !rulesStampOnDisk().exists);
}

SaveResult LeagueFile::save(const League& league) {
  // The rules go first, and if they cannot be written the league's file is not touched.
  if (rulesChanged(league)) {
    if (const int error = writeRulesFile(rulesPath(), *league.rules, fileSystem_, &rulesStamp_);
        error != 0) {
      return {1, fileProblem(rulesPath(), error), 0, {}};
    }
    // Remembered before the league is written: if that fails, a second try finds the rules
    // unchanged and does not write them again.
    rulesOnDisk_ = league.rules;
    rulesOnDiskPath_ = rulesPath();
  }
  SaveResult result = saveLeagueFile(path(), fileSystem_, league);
  if (result.status == 0) stamp_ = result.stamp;
  return result;
}

namespace {

// Another source's bytes, each also added to a hash.
class HashingSource final : public ByteSource {
 public:
  HashingSource(ByteSource& source, ContentHash& hash) : source_(source), hash_(hash) {}

  long read(char* buffer, std::size_t size) override {
    const long count = source_.read(buffer, size);
    if (count > 0) hash_.add(buffer, static_cast<std::size_t>(count));
    return count;
  }
  std::uint64_t expectedSize() const override { return source_.expectedSize(); }

 private:
  ByteSource& source_;
  ContentHash& hash_;
};

// Reads what follows the league's end record too, for the hash of every byte.
void readToTheEnd(ByteSource& source) {
  char rest[4096];
  while (source.read(rest, sizeof rest) > 0) {
  }
}

// loadLeagueFile, with the stamp of what was read: the status of the descriptor the bytes came
// from, and the hash of those bytes when the stamp needs one. A file replaced or changed while it
// is read thus differs from the stamp.
LoadResult loadStamped(const std::string& path, FileSystem& fileSystem, League& league,
                       LoadProgress* progress, FileStamp& stamp) {
  const timespec moment = stampMoment();
  // Opening a FIFO without O_NONBLOCK would wait for a writer; on a regular
  // file the flag changes nothing.
  const int fd = fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) return {kCannotOpen, Damage::none, 0, {}, errno};
  struct stat status {};
  int error = 0;
  if (fileSystem.fstat(fd, &status) != 0) {
    error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    error = kNotARegularFile;
  }
  if (error != 0) {
    // The reason was put in error beforehand, as close may change errno.
    fileSystem.close(fd);
    return {kCannotOpen, Damage::none, 0, {}, error};
  }
  stamp = stampOfStatus(status, moment);
  FileSource file(fileSystem, fd, static_cast<std::uint64_t>(status.st_size));
  ContentHash hash;
  std::optional<HashingSource> hashed;
  if (stamp.hashed) hashed.emplace(file, hash);
  ByteSource& read = hashed ? static_cast<ByteSource&>(*hashed) : file;
  std::optional<ProgressSource> watched;
  if (progress != nullptr)
    watched.emplace(read, *progress, static_cast<std::uint64_t>(status.st_size));
  ByteSource& source = watched ? static_cast<ByteSource&>(*watched) : read;
  LoadResult result = readLeague(source, league);
  // The reader sees a cancel as a failed read, so stopped() is asked to tell the two apart; the
  // part read so far is cleared.
  if (watched && watched->stopped()) {
    clearLeague(league);
    result = LoadResult{};
    result.status = kCancelled;
  }
  if (hashed && result.status == kLoaded) {
    // Reads from the hashing source directly, past the progress, so the load can no longer be
    // cancelled here. changedSince hashes the whole file, so this hash must cover it too.
    readToTheEnd(*hashed);
    stamp.hash = hash.value();
  }
  fileSystem.close(fd);
  return result;
}

}  // namespace

LoadResult loadLeagueFile(const std::string& path, FileSystem& fileSystem, League& league,
                          LoadProgress* progress) {
  FileStamp stamp;
  return loadStamped(path, fileSystem, league, progress, stamp);
}

LoadResult LeagueFile::load(League& league, LoadProgress* progress) {
  // A writer killed while it wrote the file leaves its temporary file beside it.
  SafeFileWriter(path(), fileSystem_).removeLeftovers();
  FileStamp stamp;
  LoadResult result = loadStamped(path(), fileSystem_, league, progress, stamp);
  // A load that fails or is cancelled keeps the earlier stamp_ and does not read the rules file.
  if (result.status == kLoaded) {
    stamp_ = stamp;
    result.rulesProblem = readRules(league);
  }
  return result;
}
