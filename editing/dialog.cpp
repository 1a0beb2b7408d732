/*
 * Assembles the editing dialogs from small parts and runs them modally. A caller makes an empty
 * dialog, inserts its controls and then calls runDialog, which moves data between the caller's
 * record and the controls. That transfer follows the order of insertion, so the controls that hold
 * data must be inserted in the order of the record's fields. Labels, static texts and buttons take
 * no part in it.
 */
#include "editing/dialog_internal.h"

#include <string>

#include "tui/button.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/label.h"
#include "tui/program.h"
#include "tui/statictext.h"

std::unique_ptr<TCheckedDialog> makeDialog(const TRect& bounds, std::string_view title) {
  auto dialog = std::make_unique<TCheckedDialog>(bounds, title);
  dialog->options |= ofCentered;
  return dialog;
}

TInputLine* insertInputLine(TDialog& dialog, const TRect& bounds, int length) {
  auto* line = new TInputLine(bounds, length);
  dialog.insert(line);
  return line;
}

TInputLine* insertTextLine(TDialog& dialog, const TRect& bounds, std::size_t length) {
  static const std::string fieldSeparator(1, '|');
  TInputLine* line = insertInputLine(dialog, bounds, static_cast<int>(length));
  line->setRefused(fieldSeparator);
  return line;
}

void insertLabel(TDialog& dialog, const TRect& bounds, std::string_view text, TView* link) {
  dialog.insert(new TLabel(bounds, text, link));
}

void insertStaticText(TDialog& dialog, const TRect& bounds, std::string_view text) {
  dialog.insert(new TStaticText(bounds, text));
}

void insertButton(TDialog& dialog, const TRect& bounds, std::string_view title, ushort command,
                  ushort flags) {
  dialog.insert(new TButton(bounds, title, command, flags));
}

namespace {

void insertModeButton(TDialog& dialog, int top, int left, std::string_view title, ushort command,
                      ushort flags) {
  insertButton(dialog, TRect(left, top, left + 10, top + 2), title, command, flags);
}

}  // namespace

void insertAddButtons(TDialog& dialog, int top, int addLeft, int clearLeft, int doneLeft) {
  insertModeButton(dialog, top, addLeft, "Add", cmYes, bfDefault);
  insertModeButton(dialog, top, clearLeft, "Clear", cmNo, bfNormal);
  insertModeButton(dialog, top, doneLeft, "Done", cmCancel, bfNormal);
}

void insertModifyButtons(TDialog& dialog, int top, int modifyLeft, int cancelLeft) {
  insertModeButton(dialog, top, modifyLeft, "Modify", cmYes, bfDefault);
  insertModeButton(dialog, top, cancelLeft, "Cancel", cmCancel, bfNormal);
}

// The record must match the dialog's data controls in order and size, since its type is lost here.
// getData also runs after a cancel, so a caller that must leave its data alone has to look at the
// returned command.
ushort runDialog(TDialog& dialog, void* record) {
  dialog.setData(record);
  const ushort command = TProgram::deskTop->execView(&dialog);
  dialog.getData(record);
  return command;
}

void insertDateFields(TDialog& dialog, int left, int row) {
  const char* const labels[] = {"Mo", "Da", "Yr"};
  for (int i = 0; i < 3; ++i) {
    // Each field takes five columns and the slash one, hence the step of 6. With left = 4 the
    // fields start at columns 4, 10 and 16 and the slashes stand at 9 and 15.
    const int x = left + 6 * i;
    if (i > 0) insertStaticText(dialog, TRect(x - 1, row, x, row + 1), "/");
    TInputLine* field = insertInputLine(dialog, TRect(x, row, x + 5, row + 1), 2);
    // The label comes after its field because it needs the field's pointer as its link.
    insertLabel(dialog, TRect(x, row - 1, x + 3, row), labels[i], field);
  }
}

TSItem* items(std::initializer_list<const char*> texts) {
  TSItem* first = nullptr;
  // `link` points at the pointer to fill next: first the head, then the `next` of the item just
  // made. Items so keep their order with no special case for the first, and an empty list gives
  // nullptr.
  TSItem** link = &first;
  for (const char* text : texts) {
    *link = new TSItem(text, nullptr);
    link = &(*link)->next;
  }
  return first;
}
