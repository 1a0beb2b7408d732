#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/keys.h"

// Undo and Redo: the last items of the League menu, after a separator. Alt-Backspace undoes, as
// is the custom; Ctrl-Y redoes, as terminals send Shift-Alt-Backspace as Alt-Backspace.
inline constexpr std::string_view kUndoItem = "~U~ndo";
inline constexpr std::string_view kRedoItem = "R~e~do";
inline constexpr ushort kUndoKey = kbAltBack;
inline constexpr ushort kRedoKey = kbCtrlY;

// The longest step name an item shows: the League menu stays within 80 columns.
inline constexpr std::size_t kShownStepName = 52;

// "~U~ndo Set Score 4/11/26 Hawks v Lions": the item followed by the step's name, cut to
// kShownStepName with "..." at the end; the item alone when there is no step.
std::string undoItemText(std::string_view item, const std::string& stepName);
