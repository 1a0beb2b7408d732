#include "tui/palette.h"

TPalette TPalette::range(uchar first, int count) {
  std::string entries;
  for (int i = 0; i < count; ++i) entries.push_back(static_cast<char>(first + i));
  return TPalette(entries);
}

uchar TPalette::operator[](int index) const {
  if (index < 1 || index > size()) return 0;
  return static_cast<uchar>(entries_[static_cast<std::size_t>(index - 1)]);
}

namespace {

// Written as byte strings so each block reads as one line per meaning group.
constexpr char kColor[] =
    "\x71"                      // 1 desktop background
    "\x70\x78\x74\x20\x28\x24"  // 2-7 menu: normal, disabled, hot, selected, sel. disabled, sel.
                                // hot
    "\x17\x1F\x1A\x31\x31\x1E\x71\x1F"  // 8-15 blue window
    "\x37\x3F\x3A\x13\x13\x3E\x21\x3F"  // 16-23 cyan window
    "\x70\x7F\x7A\x13\x13\x70\x7F\x7E"  // 24-31 grey window
    "\x70\x7F\x7A\x13\x13"              // 32-36 dialog frame passive, active, icons, scroll bar
    "\x70\x70\x7F\x7E"                  // 37-40 static text, label normal, label focused, label hot
    "\x20\x2B\x2F\x78\x2E\x70"      // 41-46 button normal, default, focused, disabled, hot, shadow
    "\x30\x3F\x3E"                  // 47-49 cluster normal, focused, hot
    "\x31\x1F\x34\x31\x31\x31\x31"  // 50-56 input normal, selected, arrows, reserved
    "\x30\x2F\x3E\x31\x13"          // 57-61 list normal, focused, selected, divider, info
    "\x38\x70";                     // 62-63 cluster disabled, reserved

constexpr char kMonochrome[] =
    "\x07"
    "\x70\x78\x7F\x07\x08\x0F"
    "\x07\x0F\x0F\x07\x07\x07\x70\x07"
    "\x07\x0F\x0F\x07\x07\x07\x70\x07"
    "\x07\x0F\x0F\x07\x07\x07\x70\x07"
    "\x07\x0F\x0F\x07\x07"
    "\x07\x07\x0F\x0F"
    "\x70\x7F\x0F\x78\x7F\x07"
    "\x07\x0F\x0F"
    "\x70\x0F\x7F\x07\x07\x07\x07"
    "\x07\x70\x0F\x07\x07"
    "\x08\x07";

}  // namespace

const TPalette& appColorPalette() {
  static const TPalette palette(std::string_view(kColor, sizeof kColor - 1));
  return palette;
}

const TPalette& appMonochromePalette() {
  static const TPalette palette(std::string_view(kMonochrome, sizeof kMonochrome - 1));
  return palette;
}
