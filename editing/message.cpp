#include "editing/message_internal.h"

#include <string>

#include "tui/messagebox.h"

namespace {

constexpr char kCentre = '\x03';

// The lines, each led by the centring mark, a line feed between two.
std::string centredLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += text.empty() ? "" : "\n";
    text += kCentre;
    text += line;
  }
  return text;
}

// The text, two line feeds, an empty centred line, a line feed and the centred last line.
std::string withLastLine(std::string text, std::string_view last) {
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
