#ifndef TABULON_LEAGUEFILE_LEAGUEFILE_H
#define TABULON_LEAGUEFILE_LEAGUEFILE_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "leaguefile/bytesource.h"
#include "leaguefile/filestamp.h"
#include "leaguefile/filesystem.h"
#include "leaguefile/leagueformat.h"
#include "leaguefile/loadresult.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"
#include "model/undohistory.h"

// Reads the league file at exactly `path` (no extension is added) into the
// league, with the results of LeagueFile::load. Only a
// regular file (or a link to one) is read: a folder, a FIFO or a device
// cannot be opened, so a name that is not a league file never hangs the
// program waiting for a writer.
//
// With a progress, it is told of every piece read and may stop the load:
// the result is then kCancelled and the league is empty.
LoadResult loadLeagueFile(const std::string& path, FileSystem& fileSystem, League& league,
                          LoadProgress* progress = nullptr);

// What a save did: status 0 written, 1 not. A league the file cannot keep
// is named in `refusal` ("Team 1: name longer than 254 characters");
// otherwise a file that could not be written gives its reason in `error`
// (see fileProblem), and a failure part way through writing in place names
// the backup copy that holds the old file. A file written gives its stamp
// (SafeFileWriter::stamp).
struct SaveResult {
  std::int16_t status = 0;
  std::string refusal{};
  int error = 0;
  std::string backup{};
  FileStamp stamp{};
};

// Writes the league (see writeLeague) to exactly `path` through the safe
// file writer: status 0 written; 1 when the file could not be written in
// full, or when the league holds a value the file cannot keep; the old file
// is then as it was (see SafeFileWriter::commit for the exceptions).
SaveResult saveLeagueFile(const std::string& path, FileSystem& fileSystem, const League& league);

// What follows a league file's name to make the name of its recovery file:
// the league as it was when a signal ended the program with changes not
// saved (CITY.LGE.recovered beside CITY.LGE).
inline constexpr std::string_view kRecoverySuffix = ".recovered";

// The open league's file: its base name, the open and modified flags, and
// the reading and writing of the file named by the base name followed by
// ".LGE". `save` and `load` do not change the flags; the File commands do.
// The FileSystem must outlive the object.
class LeagueFile {
 public:
  explicit LeagueFile(FileSystem& fileSystem = systemFileSystem()) : fileSystem_(fileSystem) {}

  // The file is the base name followed by the extension: ".LGE", or the
  // extension a name given on the command line already carries (".lge"), so
  // that saving writes back the file that was read.
  void setFileName(std::string name, std::string extension = kLeagueFileExtension) {
    fileName_ = std::move(name);
    extension_ = std::move(extension);
  }
  const std::string& fileName() const { return fileName_; }
  const std::string& extension() const { return extension_; }
  bool isOpen() const { return open_; }
  // A league opened or closed starts its history of steps afresh.
  void setOpen(bool open) {
    if (open != open_) history_.clear();
    open_ = open;
  }
  bool isModified() const { return modified_; }
  // False: the league is as its file holds it (a save), which the history notes. True: the league
  // differs from its file by something no step keeps (a recovered league), so no step before it
  // can be undone any longer.
  void setModified(bool modified);
  // Every change of a command is recorded as one step: the league is modified, and the change is
  // counted, so that a view of the league can tell that it changed again while it was already
  // modified. An empty change is no step.
  void record(UndoStep step);
  // Take back (make again) a step of the history; the league is modified unless that brings it
  // back to what its file holds. Each is counted as a change.
  void undo(League& league);
  void redo(League& league);
  const UndoHistory& history() const { return history_; }
  // See UndoHistory::setBound.
  void setUndoBound(std::size_t bytes) { history_.setBound(bytes); }
  // See UndoHistory::noticeDrop.
  bool noticeDrop() { return history_.noticeDrop(); }
  std::uint64_t changes() const { return changes_; }
  // The league file's path: the base name followed by the extension.
  std::string path() const;

  // NAME.BAK beside the league file: the league file as it was before the last save that kept it
  // (keepBackup, see leaguefile/backupfile.h). 0 when copied or when there is no league file yet.
  std::string backupPath() const;
  int keepBackup();

  // The rules file beside the league file (see leaguefile/rulesfile.h).
  std::string rulesPath() const;

  // Writes the league to the file (see saveLeagueFile), and first its rules, if it has any, to
  // the rules file, unless they are the rules last read from or written to that very file (a
  // file edited by hand meanwhile is then left as it is); a rules file that cannot be written is
  // named in `refusal`, and then the league file is as it was.
  SaveResult save(const League& league);

  // What the file was when it was last read or written (FileStamp): load,
  // loadRecovery and a successful save take the stamp themselves; takeStamp
  // takes it of whatever is on disk under the name now, for a league begun
  // under a name whose file the user agreed to overwrite. The name alone
  // (setFileName) does not change it, so a name given back keeps its stamp.
  void takeStamp() { stamp_ = stampOnDisk(); }
  FileStamp stampOnDisk() { return takeFileStamp(fileSystem_, path()); }
  const FileStamp& stamp() const { return stamp_; }
  void setStamp(const FileStamp& stamp) { stamp_ = stamp; }
  // Whether another program changed the file since (see changedSince).
  bool changedOnDisk() { return changedSince(fileSystem_, path(), stamp_); }

  // The same for the rules file: its stamp is taken from the descriptor the rules were read from
  // (load, loadRecovery) and of the file save wrote them to or found holding them.
  FileStamp rulesStampOnDisk() { return takeFileStamp(fileSystem_, rulesPath()); }
  void setRulesStamp(const FileStamp& stamp) { rulesStamp_ = stamp; }
  // Whether save would write the league's rules over a rules file another program changed since
  // (see changedSince), or removed: a removal too is an edit the rules would undo.
  bool rulesChangedOnDisk(const League& league);

  // The recovery file (leaguefile/leaguerecovery.cpp): the file's path
  // followed by kRecoverySuffix. A name there that is a link or anything but
  // a regular file of the user's alone is never read or written: the first
  // name followed by "-2", "-3" ... that is such a file, or else is free, is
  // used instead. Beside the recovery file, its name followed by ".stamp"
  // keeps the stamp of the league file the recovered league came from, and
  // of its rules file when the recovery keeps rules.
  // Saving and loading them leave the league file untouched.
  std::string recoveryPath() const;
  // What is wrong with the first name, where the recovery file is not
  // there (fileProblem); 0 when the first name is the recovery file's.
  int firstRecoveryNameProblem() const;
  // Writes the league to the recovery file (only to a file of the user's,
  // see SafeFileWriter::onlyOwnFile) and the stamp beside it, and the
  // league's rules beside it too (its name followed by ".toml") when they
  // were changed since the rules file was read: 0 done, 1 not.
  std::int16_t saveRecovery(const League& league);
  // Reads the recovery file. The stamp becomes the one kept beside it, so a
  // league file changed since its league was read is asked about on Save;
  // without one the stamp matches no file there may be. Rules kept beside it
  // are the league's (and Save writes them, asking about a rules file
  // changed since its kept stamp), else those of the rules file; a refused
  // rules file is named as load names it, and the league has none.
  LoadResult loadRecovery(League& league, LoadProgress* progress = nullptr);
  // Whether there is a recovery file, and whether it was written later than
  // the league file was last changed (or the league file is missing).
  enum class Recovery { none, newer, older };
  Recovery recovery() const;
  // Notes that the user was asked about the recovery file as it is now, or
  // forgets it (false).
  void noteRecoverySeen(bool seen);
  // Removes the recovery file, its stamp and rules once the league file holds the
  // league the user chose, if it is still the one the user was asked about:
  // a recovery the user never saw is kept.
  void removeRecovery();

  // Reads the file into the league (see readLeague), first removing the
  // temporary files a killed writer left beside it
  // (SafeFileWriter::removeLeftovers), then the rules beside it (see
  // rulesPath; a league without a rules file has none, and a refused one is
  // named in the result's rulesProblem, the league then having none). kCannotOpen when the file
  // cannot be opened, and then nothing has changed; kDamaged with the damage and its line, and then
  // the league is empty; kCancelled when the progress stopped it, and then the league is empty too;
  // kLoaded otherwise.
  LoadResult load(League& league, LoadProgress* progress = nullptr);

 private:
  FileSystem& fileSystem_;
  std::string fileName_;
  std::string extension_ = kLeagueFileExtension;
  bool open_ = false;
  bool modified_ = false;
  std::uint64_t changes_ = 0;
  UndoHistory history_;
  FileStamp stamp_;
  FileStamp recoverySeen_;
  // The rules last read from or written to the rules file at rulesOnDiskPath_ (none: no file).
  std::optional<LeagueRules> rulesOnDisk_;
  std::string rulesOnDiskPath_;
  FileStamp rulesStamp_;

  // Reads the rules file into `league.rules` (a league without one has none) and notes them as
  // on disk: the problem of a refused file (and then the league has no rules), or empty.
  std::string readRules(League& league);
  // Whether the league has rules that differ from those the rules file holds.
  bool rulesChanged(const League& league) const;
};

#endif
