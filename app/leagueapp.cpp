/*
 * Builds the program's frame and routes its commands. Construction sets up the menu bar, the
 * status line and two gadgets, then posts the first command for the event loop to pick up. After
 * that each event goes through the framework first, and a command still unhandled reaches
 * dispatch, which calls its handler; the open report windows are then brought up to date. The
 * league commands, the title text and the desktop hint depend on one open or closed state, so
 * setLeagueOpen is the place that changes them together. Help has two paths, one for a running
 * dialog and one for the plain desktop.
 */
#include "app/leagueapp.h"

#include "app/commands.h"
#include "app/filetitleview.h"
#include "app/freememoryview.h"
#include "app/helptext.h"
#include "app/messages.h"
#include "app/undocommands.h"
#include "terminal/codepage437.h"
#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/menubar.h"
#include "tui/messagebox.h"
#include "tui/statictext.h"
#include "tui/statusline.h"

namespace {

// The reports of each Display sub-menu; a report's command is the block plus its position.
TMenuItem& reportItems(ushort block, TMenuItem* next = nullptr) {
  // Built from the last item to the first, because each constructor takes the item that follows
  // it. The offsets must keep step with the order of the command numbers in all three blocks: with
  // cmPrintStandings as the block, Team Record sends cmPrintStandings + 5.
  TMenuItem* items = new TMenuItem("T~a~ble", block + 6, kbNoKey, hcNoContext, {}, next);
  items = new TMenuItem("Team ~R~ecord", block + 5, kbNoKey, hcNoContext, {}, items);
  items = new TMenuItem("~T~eam List", block + 4, kbNoKey, hcNoContext, {}, items);
  items = new TMenuItem("~D~ate Scores", block + 3, kbNoKey, hcNoContext, {}, items);
  items = new TMenuItem("~G~ame Results", block + 2, kbNoKey, hcNoContext, {}, items);
  items = new TMenuItem("S~c~hedule", block + 1, kbNoKey, hcNoContext, {}, items);
  return *new TMenuItem("~S~tandings", block, kbNoKey, hcNoContext, {}, items);
}

// The print block has two commands beyond the seven reports, so they are appended after Table,
// behind a separator.
TMenu* printMenu() {
  TMenuItem& items = reportItems(cmPrintStandings);
  items.append(&newLine());
  items.append(new TMenuItem("~L~ine Feed", cmLineFeed, kbNoKey, hcNoContext));
  items.append(new TMenuItem("~F~orm Feed", cmFormFeed, kbNoKey, hcNoContext));
  return new TMenu(items);
}

}  // namespace

TLeagueApp::TLeagueApp(ScreenDriver& driver)
    : TProgInit(&TLeagueApp::initStatusLine, &TLeagueApp::initMenuBar, &TProgram::initDeskTop),
      TApplication(driver) {
  // Runs in the body because it needs leagueFile_ and the view pointers, which are initialised
  // only after the base class is complete.
  insertGadgets();
}

TLeagueApp::TLeagueApp()
    : TProgInit(&TLeagueApp::initStatusLine, &TLeagueApp::initMenuBar, &TProgram::initDeskTop) {
  insertGadgets();
}

TLeagueApp::~TLeagueApp() = default;

// Each gadget takes the last 13 columns of its row, columns 67 to 79 on an 80-column screen. Both
// pointers must be set here, since setLeagueOpen and idle use them without a null test.
void TLeagueApp::insertGadgets() {
  TRect r = getExtent();
  r.a.x = r.b.x - 13;
  r.b.y = r.a.y + 1;
  titleView_ = new TFileTitleView(r);
  insert(titleView_);

  r = getExtent();
  r.a.x = r.b.x - 13;
  r.a.y = r.b.y - 1;
  freeMemoryView_ = new TFreeMemoryView(r);
  insert(freeMemoryView_);

  setMinimumSize(kMinimumScreen);
  // Must follow the creation of titleView_, whose text it sets. It also puts the league commands
  // and the hint into their closed state.
  setLeagueOpen(false);
  // Posted rather than called, so that the box opens from the running event loop and openAtStart
  // can still be called between construction and the run.
  TEvent event;
  event.what = evCommand;
  event.message.command = cmVersion;
  putEvent(event);
}

// An item added with + goes into the sub-menu added last, so the order of this chain is the order
// on the screen. Moving a TSubMenu line moves the items below it into another menu.
TMenuBar* TLeagueApp::initMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  TSubMenu& menus =
      *new TSubMenu("~F~ile", kbAltF) + *new TMenuItem("~N~ew", cmNew, kbNoKey, hcNoContext) +
      *new TMenuItem("~O~pen", cmOpen, kbNoKey, hcNoContext) +
      *new TMenuItem("~S~ave", cmSave, kbF2, hcNoContext, "F2") +
      *new TMenuItem("Save ~A~s", cmSaveAs, kbNoKey, hcNoContext) + newLine() +
      *new TMenuItem("~D~OS Shell", cmDosShell, kbF4, hcNoContext, "F4") + newLine() +
      *new TMenuItem("~Q~uit", cmQuit, kbAltX, hcNoContext, "Alt-X") +
      *new TSubMenu("~L~eague", kbAltL) +
      *new TMenuItem("~N~ame", cmLeagueName, kbNoKey, hcNoContext) +
      *new TMenuItem("~R~ules...", cmLeagueRules, kbNoKey, hcNoContext) + newLine() +
      *new TMenuItem("~A~dd Division", cmAddDivision, kbNoKey, hcNoContext) +
      *new TMenuItem("~D~elete Division", cmDeleteDivision, kbNoKey, hcNoContext) +
      *new TMenuItem("~M~odify Division", cmModifyDivision, kbNoKey, hcNoContext) + newLine() +
      *new TMenuItem(kUndoItem, cmUndo, kUndoKey, hcNoContext, "Alt-Bksp") +
      *new TMenuItem(kRedoItem, cmRedo, kRedoKey, hcNoContext, "Ctrl-Y") +
      *new TSubMenu("~T~eam", kbAltT) +
      *new TMenuItem("~A~dd Team", cmAddTeam, kbNoKey, hcNoContext) +
      *new TMenuItem("~D~elete Team", cmDeleteTeam, kbNoKey, hcNoContext) +
      *new TMenuItem("~M~odify Team", cmModifyTeam, kbNoKey, hcNoContext) +
      *new TMenuItem("A~v~ailability...", cmTeamAvailability, kbNoKey, hcNoContext) +
      *new TSubMenu("~G~ame", kbAltG) +
      *new TMenuItem("~A~dd Game", cmAddGame, kbNoKey, hcNoContext) +
      *new TMenuItem("~D~elete Game", cmDeleteGame, kbNoKey, hcNoContext) +
      *new TMenuItem("~M~odify Game", cmModifyGame, kbNoKey, hcNoContext) + newLine() +
      *new TMenuItem("~S~et Score", cmSetScore, kbNoKey, hcNoContext) +
      *new TMenuItem("~R~emove Score", cmRemoveScore, kbNoKey, hcNoContext) +
      *new TMenuItem("~C~hange Score", cmChangeScore, kbNoKey, hcNoContext) + newLine() +
      *new TMenuItem("~G~enerate Schedule...", cmGenerateSchedule, kbNoKey, hcNoContext) +
      newLine() + *new TMenuItem("R~e~schedule Game...", cmRescheduleGame, kbNoKey, hcNoContext) +
      *new TMenuItem("~P~ostpone Date...", cmPostponeDate, kbNoKey, hcNoContext) +
      *new TMenuItem("De~l~ete Games...", cmDeleteGames, kbNoKey, hcNoContext) +
      *new TSubMenu("~D~isplay", kbAltD) +
      *new TMenuItem("~S~creen", kbNoKey, new TMenu(reportItems(cmShowStandings)), hcNoContext) +
      *new TMenuItem("~P~rint", kbNoKey, printMenu(), hcNoContext) +
      *new TMenuItem("~F~ile", kbNoKey, new TMenu(reportItems(cmSaveStandings)), hcNoContext) +
      newLine() + *new TMenuItem("~V~ersion", cmVersion, kbNoKey, hcNoContext) +
      *new TSubMenu("~W~indows", kbAltW) +
      *new TMenuItem("~C~lose", cmClose, kbF3, hcNoContext, "F3") +
      *new TMenuItem("~Z~oom", cmZoom, kbF5, hcNoContext, "F5") +
      *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") + newLine() +
      *new TMenuItem("~T~ile", cmTile, kbNoKey, hcNoContext) +
      *new TMenuItem("C~a~scade", cmCascade, kbNoKey, hcNoContext);
  return new TMenuBar(r, menus);
}

// The range 0 to 0xFFFF makes this one definition serve every help context. The last item has no
// text: it draws nothing and only turns F1 into cmHelp. The visible items fill columns 0 to 66 of
// an 80-column screen, right up to the free-memory view.
TStatusLine* TLeagueApp::initStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(
      r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
             *new TStatusItem("~F10~ Menu", kbF10, cmMenu) +
             *new TStatusItem("~F2~ Save", kbF2, cmSave) +
             *new TStatusItem("~F3~ Close", kbF3, cmClose) +
             *new TStatusItem("~F4~ DOS", kbF4, cmDosShell) +
             *new TStatusItem("~F5~ Zoom", kbF5, cmZoom) +
             *new TStatusItem("~F6~ Next", kbF6, cmNext) + *new TStatusItem("", kbF1, cmHelp));
}

// A modal dialog runs its own event loop, so cmHelp would not get to dispatch while one is open.
// It is caught here instead, where the dialog fetches its events.
void TLeagueApp::getEvent(TEvent& event) {
  TApplication::getEvent(event);
  if (event.what != evCommand || event.message.command != cmHelp) return;
  const TView* front = deskTop->current;
  // Without a modal view in front the command passes on to dispatch and showHelp. The flag keeps
  // another F1 from stacking a second help window on the first.
  if (front == nullptr || !(front->state & sfModal) || helpOverDialog_) return;
  clearEvent(event);
  helpOverDialog_ = true;
  // Lives on the stack because execView returns only when the window is closed; the one showHelp
  // inserts must outlive its call and is owned by the desktop.
  TReportWindow help(deskTop->getExtent(), kHelpTitle, std::string(programHelpText()));
  deskTop->execView(&help);
  helpOverDialog_ = false;
}

// The framework goes first, so a command that a view or the desktop has handled is already cleared
// and is not dispatched again. followLeague comes last, to show what the command changed.
void TLeagueApp::handleEvent(TEvent& event) {
  TApplication::handleEvent(event);
  if (event.what == evCommand) dispatch(event.message.command);
  clearEvent(event);
  if (leagueFile_.noticeDrop()) messageBox(undoDroppedMessage(), mfInformation | mfOKButton);
  followLeague();
}

void TLeagueApp::dispatch(ushort command) {
  switch (command) {
    case cmTile:
      deskTop->tile(deskTop->getExtent());
      return;
    case cmCascade:
      deskTop->cascade(deskTop->getExtent());
      return;
    // showVersion returns only when its box is closed, so a league named at the start opens after
    // it, through the cmVersion posted by the constructor.
    case cmVersion:
      showVersion();
      openStartLeague();
      return;
    case cmHelp:
      showHelp();
      return;
    case cmNew:
      newLeague();
      return;
    case cmOpen:
      openLeague();
      return;
    case cmSave:
      saveLeague();
      return;
    case cmSaveAs:
      saveLeagueAs();
      return;
    case cmDosShell:
      dosShell();
      return;
    case cmLeagueName:
      onLeagueName();
      return;
    case cmLeagueRules:
      onLeagueRules();
      return;
    case cmAddDivision:
      onAddDivision();
      return;
    case cmDeleteDivision:
      onDeleteDivision();
      return;
    case cmModifyDivision:
      onModifyDivision();
      return;
    case cmAddTeam:
      onAddTeam();
      return;
    case cmDeleteTeam:
      onDeleteTeam();
      return;
    case cmModifyTeam:
      onModifyTeam();
      return;
    case cmTeamAvailability:
      onTeamAvailability();
      return;
    case cmAddGame:
      onAddGame();
      return;
    case cmDeleteGame:
      onDeleteGame();
      return;
    case cmModifyGame:
      onModifyGame();
      return;
    case cmSetScore:
      onSetScore();
      return;
    case cmRemoveScore:
      onRemoveScore();
      return;
    case cmChangeScore:
      onChangeScore();
      return;
    case cmGenerateSchedule:
      onGenerateSchedule();
      return;
    case cmRescheduleGame:
      onRescheduleGame();
      return;
    case cmPostponeDate:
      onPostponeDate();
      return;
    case cmDeleteGames:
      onDeleteGames();
      return;
    case cmUndo:
      onUndo();
      return;
    case cmRedo:
      onRedo();
      return;
    default:
      break;
  }
  // The middle range ends at cmFormFeed, not at the last printed report, because Line Feed and
  // Form Feed are handled along with the reports. These tests rely on each block being numbered
  // without foreign commands inside it.
  if ((command >= cmShowStandings && command <= cmShowTable) ||
      (command >= cmPrintStandings && command <= cmFormFeed) ||
      (command >= cmSaveStandings && command <= cmSaveTable)) {
    reportCommand(command);
    return;
  }
  // The framework's own commands that reach this far were left by their views on purpose.
  if (command >= cmNew) notImplemented();
}

void TLeagueApp::notImplemented() { messageBox(kNotImplementedText, mfWarning | mfOKButton); }

// More than a query for cmQuit: asking it closes the league, with whatever questions closeLeague
// puts to the user.
bool TLeagueApp::valid(ushort command) {
  if (command == cmQuit) return closeLeague() == Step::done;
  return true;
}

void TLeagueApp::idle() {
  TApplication::idle();
  followLeague();
  freeMemoryView_->refresh();
}

// The origin 0, 0 is only nominal, as ofCentered places the box: on an 80 x 25 screen its 49 x 13
// cells start at column 15, row 6. execView does not destroy the dialog, hence the delete.
void TLeagueApp::showVersion() {
  auto* dialog = new TDialog(TRect(0, 0, 49, 13), "Version");
  dialog->options |= ofCentered;
  dialog->insert(new TStaticText(TRect(9, 2, 40, 9), kVersionBoxText));
  dialog->insert(new TButton(TRect(19, 10, 29, 12), " OK", cmOK, bfDefault));
  deskTop->execView(dialog);
  delete dialog;
}

void TLeagueApp::showHelp() {
  for (TView* view : deskTop->subviews()) {
    auto* window = dynamic_cast<TReportWindow*>(view);
    // A window without a source is one that is not remade from the league. Testing this besides
    // the title keeps a league's report from being taken for the help.
    if (window != nullptr && !window->source() && window->title == kHelpTitle) {
      // The window is reused as it stands, so the reader's scroll position is kept.
      window->select();
      return;
    }
  }
  deskTop->insert(
      new TReportWindow(deskTop->getExtent(), kHelpTitle, std::string(programHelpText())));
}

// The file name must be set before a call with true, since the title is read from it here: CITY
// gives "[ CITY ]". It is converted to code page 437 for display.
void TLeagueApp::setLeagueOpen(bool open) {
  leagueFile_.setOpen(open);
  const TCommandSet commands = leagueCommands();
  if (open) {
    enableCommands(commands);
    titleView_->setText("[ " + utf8ToCp437(leagueFile_.fileName()) + " ]");
  } else {
    disableCommands(commands);
    titleView_->setText(" ");
  }
  deskTop->setHint(open ? std::string_view() : kStartHint);
}
