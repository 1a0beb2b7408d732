// What TLeagueApp keeps when a termination signal ends it, and the question on opening a league
// that has such a recovery file.

#include "app/leagueapp.h"
#include "app/messages.h"
#include "leaguefile/filesystem.h"
#include "tui/messagebox.h"

std::string TLeagueApp::rescue(int) {
  if (!leagueFile_.isOpen() || !leagueFile_.isModified() || leagueFile_.fileName().empty()) {
    return {};
  }
  const std::string league = "'" + leagueFile_.path() + "'";
  const std::string recovery = "'" + leagueFile_.recoveryPath() + "'";
  // The usual name holds something that is not the user's recovery file: it is left alone.
  std::string said;
  if (const int problem = leagueFile_.firstRecoveryNameProblem()) {
    said = "tabulon: " + fileProblem(leagueFile_.path() + std::string(kRecoverySuffix), problem) +
           "; it is left alone\n";
  }
  if (leagueFile_.saveRecovery(league_) != 0) {
    return said + "tabulon: the changes to " + league + " could not be kept in " + recovery + "\n";
  }
  return said + "tabulon: the changes to " + league + " are kept in " + recovery + "\n";
}

// A recovery older than the league file is offered too, in other words: it may hold changes the
// league file lacks. Once asked about, it is the one a Save may remove.
TLeagueApp::FileToOpen TLeagueApp::chooseRecovered(const std::string& baseName) {
  leagueFile_.noteRecoverySeen(false);
  const LeagueFile::Recovery recovery = leagueFile_.recovery();
  if (recovery == LeagueFile::Recovery::none) return FileToOpen::league;
  const ushort answer =
      messageBox(recoveredQuestion(baseName, recovery == LeagueFile::Recovery::older),
                 mfConfirmation | mfYesNoCancel);
  if (answer != cmYes && answer != cmNo) return FileToOpen::none;
  leagueFile_.noteRecoverySeen(true);
  return answer == cmYes ? FileToOpen::recovery : FileToOpen::league;
}
