// Undo and Redo of TLeagueApp: the league file's history of steps takes back or makes again one
// step, which counts as a change of the league, so the report windows follow it as any other.

#include "app/undocommands.h"

#include "app/commands.h"
#include "app/leagueapp.h"
#include "tui/menubar.h"

namespace {

TMenuItem* findItem(TMenu* menu, ushort command) {
  for (TMenuItem* item = menu != nullptr ? menu->items : nullptr; item != nullptr;
       item = item->next) {
    if (item->subMenu != nullptr) {
      if (TMenuItem* found = findItem(item->subMenu, command)) return found;
    } else if (item->command == command) {
      return item;
    }
  }
  return nullptr;
}

// Names the item and enables its command exactly while it has a step.
void showStep(ushort command, std::string_view item, const std::string& stepName) {
  if (TProgram::menuBar != nullptr) {
    if (TMenuItem* found = findItem(TProgram::menuBar->menu, command)) {
      found->name = undoItemText(item, stepName);
    }
  }
  if (stepName.empty()) {
    TView::disableCommand(command);
  } else {
    TView::enableCommand(command);
  }
}

}  // namespace

std::string undoItemText(std::string_view item, const std::string& stepName) {
  std::string text(item);
  if (stepName.empty()) return text;
  text += ' ';
  if (stepName.size() <= kShownStepName) return text + stepName;
  return text + stepName.substr(0, kShownStepName - 3) + "...";
}

void TLeagueApp::onUndo() { leagueFile_.undo(league_); }

void TLeagueApp::onRedo() { leagueFile_.redo(league_); }

void TLeagueApp::showUndoSteps() {
  const bool open = leagueFile_.isOpen();
  const UndoHistory& history = leagueFile_.history();
  const std::string& undo = open ? history.undoName() : std::string();
  const std::string& redo = open ? history.redoName() : std::string();
  // A modal view gives back the commands as they were when it began, so the state is looked at
  // as well as the names.
  if (undo == undoShown_ && redo == redoShown_ && TView::commandEnabled(cmUndo) == !undo.empty() &&
      TView::commandEnabled(cmRedo) == !redo.empty()) {
    return;
  }

  undoShown_ = undo;
  redoShown_ = redo;
  showStep(cmUndo, kUndoItem, undo);
  showStep(cmRedo, kRedoItem, redo);
}
