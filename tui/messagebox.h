#pragma once

#include <string_view>

#include "terminal/types.h"

// Message box kinds (the title): one of them...
inline constexpr ushort mfWarning = 0x0000;       // "Warning"
inline constexpr ushort mfError = 0x0001;         // "Error"
inline constexpr ushort mfInformation = 0x0002;   // "Information"
inline constexpr ushort mfConfirmation = 0x0003;  // "Confirm"
// ...plus buttons, shown in this order: "~Y~es" (cmYes), "~N~o" (cmNo), "~O~K" (cmOK),
// "Cancel" (cmCancel).
inline constexpr ushort mfYesButton = 0x0100;
inline constexpr ushort mfNoButton = 0x0200;
inline constexpr ushort mfOKButton = 0x0400;
inline constexpr ushort mfCancelButton = 0x0800;
inline constexpr ushort mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr ushort mfOKCancel = mfOKButton | mfCancelButton;

// Shows a modal message box centred on the desktop and returns the command of the button that
// ended it (cmYes, cmNo, cmOK, cmCancel); Esc and the close icon give cmCancel. The first button
// is the default one (Enter) and has the focus; a button's hot letter presses it. The text is
// laid out as a static text (tui/statictextlayout.h: new-lines start rows, a line led by 0x03 is
// centred, long lines wrap), and the box is sized to it: as wide as its widest row plus a margin
// of three columns on each side (at least 30 columns and wide enough for the title and the buttons,
// at most the desktop's width), with one blank row above the text and one between text and buttons.
// With no running program it shows nothing and returns cmCancel.
ushort messageBox(std::string_view text, ushort aOptions);

// The same with the OK button titled `okTitle` (its hot letter between tildes), for a box whose
// third answer is something else than OK, such as a look before saying Yes.
ushort messageBox(std::string_view text, ushort aOptions, std::string_view okTitle);
