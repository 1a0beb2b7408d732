#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "leaguefile/leaguefile.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"
#include "reports/reporttext.h"
#include "reportviews/reportwindow.h"
#include "tui/application.h"

class TFileTitleView;
class TFreeMemoryView;
class TMenuBar;
class TStatusLine;

// The application object. It owns the whole league model for the life of the run (the league
// file, then the League: name, divisions, teams and games), builds the menu bar
// and the status line, keeps the league commands enabled exactly while a league is open, and
// turns every command into one call of its handler. The two gadgets are subviews of the program
// group, which destroys them; the pointers only reach them.
//
// The constructor posts cmVersion, so the Version box is the first thing on the screen once the
// event loop runs.
class TLeagueApp : public TApplication {
 public:
  // On the given driver (tests), which must outlive the application.
  explicit TLeagueApp(ScreenDriver& driver);
  // On the process's terminal.
  TLeagueApp();
  ~TLeagueApp() override;

  // The smallest terminal the program is used on: the Division dialog (68 x 21, the largest)
  // between the menu bar and the status line, and the 80 columns of the status line's items and
  // the free-memory view. Below it the screen says so and takes no command.
  static constexpr TPoint kMinimumScreen{80, 23};

  static TMenuBar* initMenuBar(TRect r);
  static TStatusLine* initStatusLine(TRect r);

  // F1 while a dialog runs shows the help window over it, modally, until it is closed (F3 or
  // its close box); the dialog then goes on as it was.
  void getEvent(TEvent& event) override;
  // The event is always cleared on return.
  void handleEvent(TEvent& event) override;
  // cmQuit may end the run only when closeLeague was not cancelled.
  bool valid(ushort command) override;
  void idle() override;

  void showVersion();
  // F1: the help window (a report window of programHelpText, titled "Help") in front; one that is
  // open already is brought to the front.
  void showHelp();
  // Enables or disables the league commands as one set and sets the title view's text.
  void setLeagueOpen(bool open);

  // How a step of a file command ended: done, or cancelled by the user, when the command stops.
  enum class Step { done, cancelled };
  // The file commands. closeLeague also reports a failed save after Yes as cancelled, so that
  // no change the user asked to keep is thrown away.
  Step closeLeague();
  Step chooseFileName();
  void newLeague();
  void openLeague();
  bool saveLeague();  // true when the league was written
  bool rulesNeedAsking(bool agreed);
  void saveLeagueAs();
  void dosShell();

  // When a termination signal ends the program with the league open and modified: the league is
  // written to its recovery file (the league file is not touched). Returns the line that says
  // where it went, or that it could not be written, after a line that names what is left alone
  // under the usual name when another name was taken; empty when nothing needed keeping.
  std::string rescue(int signal) override;

  // The league to open as File > Open would once the Version box is closed: a name as the
  // command line gives it (CITY for CITY.LGE, or a name ending in ".LGE" in any case). When no
  // file bears the name in any case, a new, empty league is started under it instead.
  void openAtStart(std::string name) { startLeague_ = std::move(name); }

  // How long Save waits for another writer of the league file (see LeagueLock).
  void setLockPatience(std::chrono::milliseconds patience) { lockPatience_ = patience; }

  LeagueFile& leagueFile() { return leagueFile_; }
  League& league() { return league_; }
  OrderedList<Game>& games() { return league_.games; }
  OrderedList<Team>& teams() { return league_.teams; }

 private:
  void insertGadgets();
  void dispatch(ushort command);
  // Loads the league file at path under the base name; shows the box of a file that cannot be
  // opened or is damaged.
  void loadLeague(const std::string& baseName, const std::string& extension);
  // Reads the league file set in leagueFile_, or its recovery file, with the same boxes.
  void readLeague(const std::string& baseName, bool recovered);
  // Before the league file set in leagueFile_ is read: when a recovery file is there (newer than
  // the league file or not, the question says which), asks whether to open it (Yes: the recovery
  // file; No: the league file; Cancel or Esc: nothing is opened). Both files stay as they are.
  enum class FileToOpen { league, recovery, none };
  FileToOpen chooseRecovered(const std::string& baseName);
  void openStartLeague();
  void reportCommand(ushort command);
  // What makes a report window's text again from the league as it is then; a Team Record whose
  // team is gone can no longer be made.
  ReportSource reportSource(Report report, const ReportChoice& choice);
  // The one place where the open report windows follow the league: after each event and in the
  // idle step (also while a dialog runs), when the league file counted changes since the last
  // look, every report window is made again (see remakeReports). A command only marks its change
  // with LeagueFile::setModified(true); closeLeague closes the windows.
  void followLeague();
  void notImplemented();

  void onLeagueName();
  void onLeagueRules();
  void onAddDivision();
  void onDeleteDivision();
  void onModifyDivision();
  void onAddTeam();
  void onDeleteTeam();
  void onModifyTeam();
  void onTeamAvailability();
  void onAddGame();
  void onDeleteGame();
  void onModifyGame();
  void onSetScore();
  void onRemoveScore();
  void onChangeScore();
  void onGenerateSchedule();
  void onRescheduleGame();
  void onPostponeDate();
  void onDeleteGames();
  void onUndo();
  void onRedo();
  // The Undo and Redo items named with their steps and enabled while they have one.
  void showUndoSteps();

  LeagueFile leagueFile_;
  League league_;
  TFileTitleView* titleView_ = nullptr;
  TFreeMemoryView* freeMemoryView_ = nullptr;
  std::string startLeague_;
  std::chrono::milliseconds lockPatience_ = std::chrono::seconds(10);
  std::uint64_t changesShown_ = 0;
  std::string undoShown_;
  std::string redoShown_;
  bool helpOverDialog_ = false;
};
