/*
 * Runs a pick-list dialog modally on the desktop and reduces its ending to a command and a line
 * position.
 */
#include "editing/picklist_internal.h"

#include <memory>

#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/picklistdialog.h"
#include "tui/program.h"

PickChoice runPickList(short width, std::string_view title, std::string_view heading,
                       std::string_view action, const std::string& lines,
                       std::initializer_list<std::string_view> others) {
  auto dialog =
      std::make_unique<TPickListDialog>(width, title, heading, action, lines.c_str(), others);
  const ushort command = TProgram::deskTop->execView(dialog.get());
  if (command != cmOK) {
    // Any ending other than OK, Yes or No is reported as cmCancel, so callers have four outcomes
    // to handle.
    return {command == cmYes || command == cmNo ? command : cmCancel, -1};
  }
  // The index is read while the dialog still exists; it is destroyed on return.
  return {cmOK, dialog->selectedIndex()};
}
