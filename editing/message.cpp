#include "editing/message_internal.h"

#include <string>

#include "tui/messagebox.h"

namespace {

constexpr char kCentre = '\x03';

// The first line, two line feeds, an empty centred line, a line feed and the last line, each led
// by the centring mark.
std::string twoLines(std::string_view first, std::string_view last) {
  std::string text(1, kCentre);
  text += first;
  text += "\n\n";
  text += kCentre;
  text += '\n';
  text += kCentre;
  text += last;
  return text;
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

ushort askYesNo(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += text.empty() ? "" : "\n";
    text += kCentre;
    text += line;
  }
  return messageBox(text, mfConfirmation | mfYesButton | mfNoButton);
}
