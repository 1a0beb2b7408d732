/*
 * Builds a modal dialog around one input line, runs it on the desktop and copies the line's text
 * into the caller's string. The check on cmOK and the final copy share one local record, field.
 */
#include "tui/filenamedialog.h"

#include <array>

#include "tui/button.h"
#include "tui/checkeddialog.h"
#include "tui/desktop.h"
#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/program.h"

namespace {
constexpr int kNameLength = 8;
}  // namespace

ushort fileNameDialog(std::string& name) {
  name.clear();
  if (TProgram::deskTop == nullptr) return cmCancel;
  auto* dialog = new TCheckedDialog(TRect(0, 0, 34, 8), "File Information");
  dialog->options |= ofCentered;
  auto* input = new TInputLine(TRect(15, 2, 26, 3), kNameLength);
  dialog->insert(input);
  dialog->insert(new TLabel(TRect(4, 2, 14, 3), "File Name", input));
  dialog->insert(new TButton(TRect(5, 5, 15, 7), "OK", cmOK, bfDefault));
  dialog->insert(new TButton(TRect(19, 5, 29, 7), "Cancel", cmCancel, bfNormal));
  // The dialog's transfer record is the line's field: 8 characters and the NUL.
  std::array<char, kNameLength + 1> field{};
  dialog->setCheck(cmOK, field.data(), [&field] {
    return field[0] == '\0' ? TRefusal{"No File Name Given ...", 0} : TRefusal{};
  });
  input->select();
  const ushort result = TProgram::deskTop->execView(dialog);
  // The line is destroyed with the dialog, so its text is fetched before the delete; getData
  // writes 9 bytes, exactly what field holds.
  input->getData(field.data());
  name = field.data();
  delete dialog;
  return result;
}
