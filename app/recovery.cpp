// What TLeagueApp keeps when a termination signal ends it, and the question on opening a league
// that has such a recovery file.

#include "app/leagueapp.h"
#include "app/messages.h"
#include "tui/messagebox.h"

std::string TLeagueApp::rescue(int) {
  if (!leagueFile_.isOpen() || !leagueFile_.isModified() || leagueFile_.fileName().empty()) {
    return {};
  }
  const std::string league = "'" + leagueFile_.path() + "'";
  const std::string recovery = "'" + leagueFile_.recoveryPath() + "'";
  if (leagueFile_.saveRecovery(teams_, games_, league_) != 0) {
    return "tabulon: the changes to " + league + " could not be kept in " + recovery + "\n";
  }
  return "tabulon: the changes to " + league + " are kept in " + recovery + "\n";
}

TLeagueApp::FileToOpen TLeagueApp::chooseRecovered(const std::string& baseName) {
  if (!leagueFile_.hasNewerRecovery()) return FileToOpen::league;
  switch (messageBox(recoveredQuestion(baseName), mfConfirmation | mfYesNoCancel)) {
    case cmYes:
      return FileToOpen::recovery;
    case cmNo:
      return FileToOpen::league;
    default:
      return FileToOpen::none;
  }
}
