// LeagueFile's recovery file: the league as it was when a signal ended the program, and beside it
// the stamp of the league file that league came from (and of its rules file, when it keeps rules).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "leaguefile/leaguefile.h"
#include "leaguefile/leaguefile_internal.h"
#include "leaguefile/rulesfile.h"
#include "leaguefile/safefilewriter.h"

namespace {

// Names tried for the recovery file: the first and "-2" to "-16".
constexpr int kRecoveryNames = 16;
constexpr char kStampSuffix[] = ".stamp";
constexpr char kRulesSuffix[] = ".toml";
// A stamp file is one or two short lines.
constexpr off_t kMaxStampBytes = 512;

std::string recoveryName(const std::string& first, int number) {
  return number == 1 ? first : first + "-" + std::to_string(number);
}

// What is wrong with `path` for a file that only a file of the user's alone may be (0 when it is
// one, or is free; `exists` tells which).
int ownFileProblem(FileSystem& fileSystem, const std::string& path, bool& exists) {
  exists = false;
  struct stat status {};
  if (fileSystem.lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
  exists = true;
  if (S_ISLNK(status.st_mode)) return kLinkRefused;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (!S_ISREG(status.st_mode)) return kNotARegularFile;
  if (status.st_uid != ::geteuid() || status.st_nlink != 1) return kNotOwnFile;
  return 0;
}

// The stamps kept in the file at `path`, read only from a regular file of the user's: the league
// file's on the first line, the rules file's on the second; one that matches no file when there
// is none to read.
std::pair<FileStamp, FileStamp> keptStamps(FileSystem& fileSystem, const std::string& path) {
  FileStamp unknown;
  unknown.exists = true;
  const int fd = fileSystem.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0);
  if (fd < 0) return {unknown, unknown};
  struct stat status {};
  std::string text(kMaxStampBytes, '\0');
  ssize_t count = -1;
  if (fileSystem.fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_uid == ::geteuid()) {
    count = fileSystem.read(fd, text.data(), text.size());
  }
  fileSystem.close(fd);
  std::pair<FileStamp, FileStamp> stamps{unknown, unknown};
  if (count > 0) {
    text.resize(static_cast<std::size_t>(count));
    const std::size_t lineEnd = text.find('\n');
    readStampText(text.substr(0, lineEnd), stamps.first);
    if (lineEnd != std::string::npos) readStampText(text.substr(lineEnd + 1), stamps.second);
  }
  return stamps;
}

// The rules kept in the file at `path`, read only from a regular file of the user's alone.
std::optional<LeagueRules> keptRules(FileSystem& fileSystem, const std::string& path) {
  bool exists = false;
  if (ownFileProblem(fileSystem, path, exists) != 0 || !exists) return std::nullopt;
  RulesReading reading = readRulesFile(path, fileSystem);
  if (reading.status != RulesReading::Status::read) return std::nullopt;
  return std::move(reading.rules);
}

// Writes `bytes` to a file of the user's only; 0 done, 1 not.
int writeOwnFile(FileSystem& fileSystem, const std::string& path, const std::string& bytes) {
  SafeFileWriter writer(path, fileSystem);
  writer.onlyOwnFile();
  if (writer.open() != 0) return 1;
  writer.write(bytes);
  return writer.commit();
}

}  // namespace

std::string LeagueFile::recoveryPath() const {
  const std::string first = path() + std::string(kRecoverySuffix);
  std::string firstFree;
  for (int number = 1; number <= kRecoveryNames; ++number) {
    const std::string name = recoveryName(first, number);
    bool exists = false;
    if (ownFileProblem(fileSystem_, name, exists) != 0) continue;
    if (exists) return name;
    if (firstFree.empty()) firstFree = name;
  }
  return firstFree.empty() ? first : firstFree;
}

int LeagueFile::firstRecoveryNameProblem() const {
  const std::string first = path() + std::string(kRecoverySuffix);
  if (recoveryPath() == first) return 0;
  bool exists = false;
  return ownFileProblem(fileSystem_, first, exists);
}

std::int16_t LeagueFile::saveRecovery(const League& league) {
  const std::string recovery = recoveryPath();
  const std::string stamp = recovery + kStampSuffix;
  const std::string rules = recovery + kRulesSuffix;
  // An old stamp or rules are not the new recovery's; removing a name never writes through it.
  fileSystem_.unlink(stamp.c_str());
  fileSystem_.unlink(rules.c_str());
  SafeFileWriter writer(recovery, fileSystem_);
  writer.onlyOwnFile();
  if (saveLeagueThrough(writer, league).status != 0) return 1;
  // Without its stamp the recovery is still whole: Save then asks before overwriting any file.
  const bool keepsRules = rulesChanged(league);
  writeOwnFile(fileSystem_, stamp, stampText(stamp_) + (keepsRules ? stampText(rulesStamp_) : ""));
  if (keepsRules) writeOwnFile(fileSystem_, rules, rulesText(*league.rules));
  return 0;
}

LoadResult LeagueFile::loadRecovery(League& league, LoadProgress* progress) {
  const std::string recovery = recoveryPath();
  LoadResult result = loadLeagueFile(recovery, fileSystem_, league, progress);
  if (result.status == kLoaded) {
    const auto [leagueStamp, rulesStamp] = keptStamps(fileSystem_, recovery + kStampSuffix);
    stamp_ = leagueStamp;
    result.rulesProblem = readRules(league);
    // A rules file refused now was written since: its problem is asked about, as on any open.
    // Kept rules are to overwrite the file as it was before the signal, and Save asks about an
    // edit since.
    std::optional<LeagueRules> kept = keptRules(fileSystem_, recovery + kRulesSuffix);
    if (kept && result.rulesProblem.empty()) {
      league.rules = std::move(kept);
      rulesStamp_ = rulesStamp;
    }
  }
  return result;
}

LeagueFile::Recovery LeagueFile::recovery() const {
  struct stat recovery {};
  if (fileSystem_.lstat(recoveryPath().c_str(), &recovery) != 0 || !S_ISREG(recovery.st_mode)) {
    return Recovery::none;
  }
  // The league file as it is read: through a link, without waiting on a FIFO.
  const int fd = fileSystem_.open(path().c_str(), O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) return Recovery::newer;
  struct stat league {};
  const bool known = fileSystem_.fstat(fd, &league) == 0;
  fileSystem_.close(fd);
  if (!known) return Recovery::newer;
  const timespec& a = recovery.st_mtim;
  const timespec& b = league.st_mtim;
  const bool newer = a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
  return newer ? Recovery::newer : Recovery::older;
}

void LeagueFile::noteRecoverySeen(bool seen) {
  recoverySeen_ = seen ? takeFileStamp(fileSystem_, recoveryPath()) : FileStamp{};
}

void LeagueFile::removeRecovery() {
  const std::string recovery = recoveryPath();
  if (!recoverySeen_.exists || changedSince(fileSystem_, recovery, recoverySeen_)) return;
  fileSystem_.unlink(recovery.c_str());
  fileSystem_.unlink((recovery + kStampSuffix).c_str());
  fileSystem_.unlink((recovery + kRulesSuffix).c_str());
  recoverySeen_ = {};
}
