#pragma once

#include <cctype>

#include "tui/group.h"

// Whether the key event presses the hot character `hot` of a control: its Alt key, or the bare
// letter (either case) in the owner's post-process pass, that is when the focused view left it.
inline bool pressesHotKey(const TView& view, const TEvent& event, char hot) {
  if (hot == 0) return false;
  if (event.keyDown.keyCode == getAltCode(hot)) return true;
  if (view.owner == nullptr || view.owner->phase != TGroup::phPostProcess) return false;
  const uchar c = event.keyDown.charCode;
  return c != 0 && std::toupper(c) == std::toupper(static_cast<unsigned char>(hot));
}
