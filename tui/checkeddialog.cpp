/*
 * Hooks a check into the modal loop's valid() call, so that a refusal keeps the dialog running and
 * an offset in the record leads back to a control.
 */
#include "tui/checkeddialog.h"

#include <utility>

#include "tui/messagebox.h"

TCheckedDialog::TCheckedDialog(const TRect& bounds, std::string_view aTitle)
    : TDialog(bounds, aTitle) {}

void TCheckedDialog::setCheck(ushort command, void* record, Check check) {
  checkedCommand_ = command;
  record_ = record;
  check_ = std::move(check);
}

bool TCheckedDialog::valid(ushort command) {
  if (!TDialog::valid(command)) return false;
  if (command != checkedCommand_ || !check_) return true;
  // Comes before the check, which reads the record and not the controls.
  getData(record_);
  const TRefusal refusal = check_();
  if (!refusal.refused()) return true;
  if (!refusal.declined)
    messageBox(std::string(1, '\x03') += refusal.message, mfError | mfOKButton);
  focusField(refusal.field);
  return false;
}

void TCheckedDialog::focusField(std::size_t offset) {
  std::size_t at = 0;
  for (TView* view : subviews()) {
    const std::size_t fieldSize = view->dataSize();
    // A view without data shares its offset with the next field: with a label between two 4-byte
    // lines, offset 4 must skip the label.
    if (fieldSize > 0 && at == offset) {
      view->select();
      return;
    }
    at += fieldSize;
  }
}
