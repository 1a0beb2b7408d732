/*
 * Builds a dialog sized to its text, runs it modally and returns the command that ended it. The
 * layout is worked out in one direction: the text, title and chosen buttons give the width, the
 * width fixes where the text wraps, and the wrapped rows fix the height and the row of the
 * buttons.
 */
#include "tui/messagebox.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/program.h"
#include "tui/statictext.h"
#include "tui/statictextlayout.h"

namespace {

struct ButtonKind {
  ushort flag;
  const char* title;
  ushort command;
};

// Table order is the order on screen, and the first entry whose flag is set becomes the default,
// so moving an entry can change what Enter does.
constexpr std::array<ButtonKind, 4> kButtons = {{
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "~O~K", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
}};

// Indexed by the low two bits of the options, so the order must match the values of mfWarning to
// mfConfirmation.
constexpr std::array<const char*, 4> kTitles = {"Warning", "Error", "Information", "Confirm"};

constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;
constexpr int kMargin = 3;
constexpr int kMinWidth = 30;

}  // namespace

ushort messageBox(std::string_view text, ushort aOptions) {
  return messageBox(text, aOptions, "~O~K");
}

ushort messageBox(std::string_view text, ushort aOptions, std::string_view okTitle) {
  TGroup* host = TProgram::deskTop != nullptr ? static_cast<TGroup*>(TProgram::deskTop)
                                              : static_cast<TGroup*>(TProgram::application);
  if (host == nullptr) return cmCancel;

  std::vector<const ButtonKind*> buttons;
  for (const ButtonKind& kind : kButtons) {
    if ((aOptions & kind.flag) != 0) buttons.push_back(&kind);
  }
  const std::string title = kTitles[aOptions & 0x3];
  const int count = static_cast<int>(buttons.size());
  // Three buttons take 3 * 10 + 2 * 2 = 34 columns; with none, the max keeps the number of gaps
  // from becoming -1.
  const int buttonsWidth = count * kButtonWidth + std::max(count - 1, 0) * kButtonGap;

  const int maxWidth = std::max(host->size.x, kMinWidth);
  int width = staticTextNaturalWidth(text) + 2 * kMargin;
  width =
      std::max({width, kMinWidth, buttonsWidth + 2 * kMargin, static_cast<int>(title.size()) + 12});
  width = std::min(width, maxWidth);
  const int textWidth = width - 2 * kMargin;
  const int rows = std::max(static_cast<int>(layoutStaticText(text, textWidth).size()), 1);
  // The six extra rows are two frame lines, a blank row above and below the text, and the two rows
  // of a button.
  const int height = rows + 6;

  auto* dialog = new TDialog(TRect(0, 0, width, height), title);
  dialog->options |= ofCentered;
  dialog->insert(new TStaticText(TRect(kMargin, 2, width - kMargin, 2 + rows), text));
  int x = (width - buttonsWidth) / 2;
  TButton* first = nullptr;
  for (const ButtonKind* kind : buttons) {
    const std::string_view buttonTitle = kind->command == cmOK ? okTitle : kind->title;
    auto* button = new TButton(TRect(x, rows + 3, x + kButtonWidth, rows + 5), buttonTitle,
                               kind->command, first == nullptr ? bfDefault : bfNormal);
    dialog->insert(button);
    if (first == nullptr) first = button;
    x += kButtonWidth + kButtonGap;
  }
  if (first != nullptr) first->select();
  const ushort result = host->execView(dialog);
  delete dialog;
  return result;
}
