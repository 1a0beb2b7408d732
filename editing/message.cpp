/*
 * Composes message texts whose lines start with the centring mark and shows them in modal boxes,
 * returning the command that ended the box where there is a choice. The helpers above the public
 * functions build the text, and messageBox supplies frame and buttons from its flags. Only
 * askContinue lays out a dialog of its own, to fit its button titles and the length of its line.
 */
#include "editing/message_internal.h"

#include <algorithm>
#include <string>

#include "editing/dialog_internal.h"
#include "tui/desktop.h"
#include "tui/messagebox.h"
#include "tui/program.h"
#include "tui/viewflags.h"

namespace {

constexpr char kCentre = '\x03';

// The lines, each led by the centring mark, a line feed between two.
std::string centredLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // The text is empty only before the first line, even if that line is itself empty, because
    // each pass adds a mark.
    text += text.empty() ? "" : "\n";
    text += kCentre;
    text += line;
  }
  return text;
}

// The text, two line feeds, an empty centred line, a line feed and the centred last line.
std::string withLastLine(std::string text, std::string_view last) {
  // With "A" and "B" this gives four rows: A, an empty one, one with only the mark, and B.
  text += "\n\n";
  text += kCentre;
  text += '\n';
  text += kCentre;
  text += last;
  return text;
}

std::string twoLines(std::string_view first, std::string_view last) {
  return withLastLine(centredLines({std::string(first)}), last);
}

}  // namespace

void showError(std::string_view line) {
  std::string text(1, kCentre);
  text += line;
  messageBox(text, mfError | mfOKButton);
}

void showError(std::string_view first, std::string_view last) {
  messageBox(twoLines(first, last), mfError | mfOKButton);
}

ushort askWarning(std::string_view first, std::string_view question) {
  return messageBox(twoLines(first, question), mfWarning | mfOKCancel);
}

ushort askWarningYesNo(const std::vector<std::string>& lines, std::string_view question) {
  return messageBox(withLastLine(centredLines(lines), question),
                    mfWarning | mfYesButton | mfNoButton);
}

ushort askYesNo(const std::vector<std::string>& lines) {
  return messageBox(centredLines(lines), mfConfirmation | mfYesButton | mfNoButton);
}

ushort askYesNo(const std::vector<std::string>& lines, std::string_view other) {
  return messageBox(centredLines(lines), mfConfirmation | mfYesButton | mfNoButton | mfOKButton,
                    other);
}

ushort askContinue(std::string_view line) {
  // The text area is 6 columns narrower than the box, so a 30-character line gets a box of 38 and
  // 32 columns for itself; up to 28 characters the minimum of 36 applies.
  const int width = std::max(36, static_cast<int>(line.size()) + 8);
  auto dialog = makeDialog(TRect(0, 0, width, 9), "Warning");
  insertStaticText(*dialog, TRect(3, 2, width - 3, 3), std::string(1, kCentre) + std::string(line));
  // The buttons and their gap take 14 + 2 + 10 = 26 columns, hence half of that left of the
  // middle: at width 36 they span 5 to 31.
  const int left = width / 2 - 13;
  insertButton(*dialog, TRect(left, 5, left + 14, 7), "~C~ontinue", cmOK, bfDefault);
  insertButton(*dialog, TRect(left + 16, 5, left + 26, 7), "Cancel", cmCancel, bfNormal);
  return TProgram::deskTop->execView(dialog.get());
}
