#include "tui/filenamedialog.h"

#include <array>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/program.h"

namespace {
// The line's transfer field is 9 bytes: 8 characters and the NUL.
constexpr int kNameLength = 8;
}  // namespace

ushort fileNameDialog(std::string& name) {
  name.clear();
  if (TProgram::deskTop == nullptr) return cmCancel;
  auto* dialog = new TDialog(TRect(0, 0, 34, 8), "File Information");
  dialog->options |= ofCentered;
  auto* input = new TInputLine(TRect(15, 2, 26, 3), kNameLength);
  dialog->insert(input);
  dialog->insert(new TLabel(TRect(4, 2, 14, 3), "File Name", input));
  dialog->insert(new TButton(TRect(5, 5, 15, 7), "OK", cmOK, bfDefault));
  dialog->insert(new TButton(TRect(19, 5, 29, 7), "Cancel", cmCancel, bfNormal));
  input->select();
  const ushort result = TProgram::deskTop->execView(dialog);
  std::array<char, kNameLength + 1> field{};
  input->getData(field.data());
  name = field.data();
  delete dialog;
  return result;
}
