#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "terminal/types.h"

// The editing commands' message boxes. Every line of a message is led by the centring mark
// (byte 0x03); the texts given here are those of the lines without it.

// An error box with an OK button showing the one centred line.
void showError(std::string_view line);

// An error box with an OK button: the centred first line, two blank lines and the centred last
// line.
void showError(std::string_view first, std::string_view last);

// A warning with OK and Cancel: the centred first line, two blank lines and the centred question.
// Returns the command that ended it (cmOK only when OK was pressed).
ushort askWarning(std::string_view first, std::string_view question);

// A warning with Yes and No: the centred lines, two blank lines and the centred question. Returns
// the command that ended it (cmYes only when Yes was pressed).
ushort askWarningYesNo(const std::vector<std::string>& lines, std::string_view question);

// A confirmation with Yes and No showing the lines, each centred. Returns the command that ended
// it (cmYes only when Yes was pressed).
ushort askYesNo(const std::vector<std::string>& lines);

// The same confirmation with a third button after No, titled `other` (its hot letter between
// tildes). Returns cmYes, cmNo, cmOK for the third button, or cmCancel (Esc, the close icon).
ushort askYesNo(const std::vector<std::string>& lines, std::string_view other);

// A warning with Continue and Cancel showing the one centred line. Returns the command that ended
// it (cmOK only when Continue was pressed).
ushort askContinue(std::string_view line);
