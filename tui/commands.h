#pragma once

#include "terminal/types.h"

// The framework's commands. Commands 0-255 can be disabled through command sets (tui/commandset.h);
// the framework's own lie below 100, the application's from 100 on.
inline constexpr ushort cmValid = 0;
inline constexpr ushort cmQuit = 1;
inline constexpr ushort cmError = 2;
inline constexpr ushort cmMenu = 3;
inline constexpr ushort cmClose = 4;
inline constexpr ushort cmZoom = 5;
inline constexpr ushort cmResize = 6;
inline constexpr ushort cmNext = 7;
inline constexpr ushort cmPrev = 8;
inline constexpr ushort cmHelp = 9;

// Dialog commands: a modal dialog ends with the one its button sends.
inline constexpr ushort cmOK = 10;
inline constexpr ushort cmCancel = 11;
inline constexpr ushort cmYes = 12;
inline constexpr ushort cmNo = 13;
// Broadcast by a dialog on Enter: the default button answers it by pressing itself.
inline constexpr ushort cmDefault = 14;

inline constexpr ushort cmTile = 25;
inline constexpr ushort cmCascade = 26;

// Broadcasts between views (never disabled, never in menus).
// infoPtr: the view that received or released the focus.
inline constexpr ushort cmReceivedFocus = 50;
inline constexpr ushort cmReleasedFocus = 51;
// Sent to every view once after enableCommands/disableCommands changed the set.
inline constexpr ushort cmCommandSetChanged = 52;
// infoPtr: the TScrollBar whose value changed / that was clicked.
inline constexpr ushort cmScrollBarChanged = 53;
inline constexpr ushort cmScrollBarClicked = 54;
// infoPtr: the window number as an intptr_t.
inline constexpr ushort cmSelectWindowNum = 55;
// infoPtr: the list viewer whose focused item was chosen (double click or Space).
inline constexpr ushort cmListItemSelected = 56;
// Sent to a button about to be pressed by its hot key; infoPtr: the button.
inline constexpr ushort cmGrabDefault = 61;
inline constexpr ushort cmReleaseDefault = 62;

// Help contexts.
inline constexpr ushort hcNoContext = 0;
inline constexpr ushort hcDragging = 1;
