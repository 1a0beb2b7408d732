// The File menu's commands of TLeagueApp: closing the league (with the save-changes question),
// choosing a new file name (with the overwrite question), New, Open, Save, Save As, and the shell.

#include "app/commandline.h"
#include "app/leagueapp.h"
#include "app/leaguelookup.h"
#include "app/loadprogress.h"
#include "app/messages.h"
#include "app/shell.h"
#include "leaguefile/filesystem.h"
#include "leaguefile/leaguelock.h"
#include "leaguefile/safefilewriter.h"
#include "reportviews/reportwindow.h"
#include "terminal/codepage437.h"
#include "tui/desktop.h"
#include "tui/filenamedialog.h"
#include "tui/messagebox.h"

namespace {

// A name typed in the file-name dialog (screen code page) as the file system names it: UTF-8,
// so that "Café" is the file a shell or another program knows by that name.
std::string diskName(const std::string& typed) { return cp437ToUtf8(typed); }

}  // namespace

TLeagueApp::Step TLeagueApp::closeLeague() {
  if (leagueFile_.isOpen() && leagueFile_.isModified()) {
    switch (messageBox(modifiedQuestion(leagueFile_.fileName()), mfWarning | mfYesNoCancel)) {
      case cmYes:
        saveLeague();
        // The user asked to keep the changes: a save that failed (its box has been shown) keeps
        // the league open and modified, as a cancelled question does.
        if (leagueFile_.isModified()) return Step::cancelled;
        break;
      case cmNo:
        break;
      default:
        return Step::cancelled;
    }
  }
  closeReports(*deskTop);
  clearLeague(league_);
  setLeagueOpen(false);
  leagueFile_.setModified(false);
  return Step::done;
}

TLeagueApp::Step TLeagueApp::chooseFileName() {
  std::string typed;
  if (fileNameDialog(typed) != cmOK) return Step::cancelled;
  const std::string name = diskName(typed);
  const std::string path = name + kLeagueFileExtension;
  // A name no save could write (a folder, a FIFO, a read-only file...) is refused at once with its
  // reason; no question would help.
  if (const int refusal = SafeFileWriter(path).refusal()) {
    messageBox(saveErrorMessage(path, SaveResult{1, {}, refusal, {}}), mfError | mfOKButton);
    return Step::cancelled;
  }
  // Any name that exists is asked about, a link to nothing included: saving would write through it.
  if (nameExists(systemFileSystem(), path) &&
      messageBox(overwriteQuestion(name), mfWarning | mfOKCancel) != cmOK) {
    return Step::cancelled;
  }
  leagueFile_.setFileName(name);
  return Step::done;
}

void TLeagueApp::newLeague() {
  if (closeLeague() == Step::cancelled) return;
  if (chooseFileName() == Step::cancelled) return;
  leagueFile_.takeStamp();
  setLeagueOpen(true);
}

void TLeagueApp::openLeague() {
  if (closeLeague() == Step::cancelled) return;
  std::string typed;
  if (fileNameDialog(typed) != cmOK) return;
  const LeagueLookupResult found =
      findLeagueFile({diskName(typed), std::string(kLeagueFileExtension)});
  loadLeague(found.name.baseName, found.name.extension);
}

void TLeagueApp::openStartLeague() {
  if (startLeague_.empty()) return;
  const std::string name = std::move(startLeague_);
  startLeague_.clear();
  if (closeLeague() == Step::cancelled) return;
  const LeagueLookupResult found = findLeagueFile({leagueBaseName(name), leagueExtension(name)});
  if (found.found != LeagueLookup::none) {
    loadLeague(found.name.baseName, found.name.extension);
    return;
  }
  // A name no file bears in any case starts a new league under it, as New would; nothing is
  // written before the first Save. A recovery file of such a league is still offered; No starts
  // the new league.
  leagueFile_.setFileName(found.name.baseName, found.name.extension);
  switch (chooseRecovered(found.name.baseName)) {
    case FileToOpen::recovery:
      readLeague(found.name.baseName, true);
      return;
    case FileToOpen::none:
      return;
    case FileToOpen::league:
      break;
  }
  leagueFile_.takeStamp();
  setLeagueOpen(true);
}

void TLeagueApp::loadLeague(const std::string& baseName, const std::string& extension) {
  leagueFile_.setFileName(baseName, extension);
  const FileToOpen file = chooseRecovered(baseName);
  if (file == FileToOpen::none) return;
  readLeague(baseName, file == FileToOpen::recovery);
}

void TLeagueApp::readLeague(const std::string& baseName, bool recovered) {
  // The box of a long load goes before any message box about its result.
  const LoadResult result = [&] {
    LoadProgressBox progress(baseName);
    return recovered ? leagueFile_.loadRecovery(league_, &progress)
                     : leagueFile_.load(league_, &progress);
  }();
  switch (result.status) {
    case kLoaded:
      // No leaves nothing open, as an Open that failed; the rules file is left as it is.
      if (!result.rulesProblem.empty() &&
          messageBox(rulesRefusedQuestion(baseName, result.rulesProblem),
                     mfWarning | mfYesButton | mfNoButton) != cmYes) {
        clearLeague(league_);
        return;
      }
      setLeagueOpen(true);
      // The recovered league is not in the league file until it is saved.
      if (recovered) leagueFile_.setModified(true);
      // The league holds less than the file: it differs from the file until it is saved.
      if (!result.cutFields.empty()) {
        leagueFile_.setModified(true);
        messageBox(cutFieldsMessage(baseName, result.cutFields), mfWarning | mfOKButton);
      }
      // Kept as the file has them; a terminal would obey them in a report sent on.
      if (!result.controlFields.empty()) {
        messageBox(controlFieldsMessage(baseName, result.controlFields), mfWarning | mfOKButton);
      }
      return;
    case kDamaged:
      messageBox(damagedMessage(recovered ? leagueFile_.recoveryPath() : baseName, result),
                 mfError | mfOKButton);
      return;
    case kCancelled:
      // Esc in the box of a long load: nothing is open and the league is empty, as after an Open
      // that failed.
      return;
    default:
      messageBox(openErrorMessage(recovered ? leagueFile_.recoveryPath() : leagueFile_.path(),
                                  result.error),
                 mfError | mfOKButton);
      return;
  }
}

// A file another program changed since it was read or written is not overwritten unasked. The
// league's lock is held while the file is compared and written, not while the question waits for
// its answer, so a command-line writer need not wait for the user; OK agrees to overwrite the file
// as it was when asked, and a file changed again meanwhile is asked about again. Cancel keeps the
// league open and modified, and so does a writer that keeps the lock beyond the patience. The rules
// file the league's changed rules are about to be written to is asked about the same way, by its
// own name; one the program cannot read is asked about once.
bool TLeagueApp::saveLeague() {
  SaveResult result;
  bool rulesAgreed = false;
  for (;;) {
    FileStamp asked;
    bool askedRules = false;
    {
      const LeagueLock lock(leagueFile_.path(), lockPatience_);
      if (lock.busy()) {
        result = {1, {}, kWriterBusy, {}};
        break;
      }
      const bool leagueChanged = leagueFile_.changedOnDisk();
      if (!leagueChanged && !rulesNeedAsking(rulesAgreed)) {
        // The file as it was stays beside it, so that even a saved change can be taken back; a
        // copy that cannot be made does not stop the save.
        leagueFile_.keepBackup();
        result = leagueFile_.save(league_);
        break;
      }
      askedRules = !leagueChanged;
      asked = askedRules ? leagueFile_.rulesStampOnDisk() : leagueFile_.stampOnDisk();
    }
    const std::string name = askedRules ? leagueFile_.rulesPath() : leagueFile_.fileName();
    if (messageBox(changedOnDiskQuestion(name), mfWarning | mfOKCancel) != cmOK) return false;
    if (askedRules) {
      leagueFile_.setRulesStamp(asked);
      rulesAgreed = true;
    } else {
      leagueFile_.setStamp(asked);
    }
  }
  if (result.status == 0) {
    leagueFile_.setModified(false);
    leagueFile_.removeRecovery();
    return true;
  }
  messageBox(saveErrorMessage(leagueFile_.path(), result), mfError | mfOKButton);
  return false;
}

// Whether Save asks before writing the rules file: another program changed it since, and, once
// the user agreed to overwrite it, it is a file the program can still read, and so can tell
// whether it was changed again.
bool TLeagueApp::rulesNeedAsking(bool agreed) {
  if (!leagueFile_.rulesChangedOnDisk(league_)) return false;
  return !agreed || leagueFile_.rulesStampOnDisk().exists;
}

// A Save As that fails keeps the league under the name it had.
void TLeagueApp::saveLeagueAs() {
  const std::string oldName = leagueFile_.fileName();
  const std::string oldExtension = leagueFile_.extension();
  const FileStamp oldStamp = leagueFile_.stamp();
  if (chooseFileName() == Step::cancelled) return;
  // The user has agreed to overwrite what is there.
  leagueFile_.takeStamp();
  setLeagueOpen(true);
  if (saveLeague()) return;
  leagueFile_.setFileName(oldName, oldExtension);
  leagueFile_.setStamp(oldStamp);
  setLeagueOpen(true);
}

void TLeagueApp::dosShell() {
  suspend();
  runInterpreter();
  resume();
  redraw();
}
