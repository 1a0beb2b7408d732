#pragma once

#include <string>
#include <string_view>

#include "terminal/types.h"

// A palette maps a view's colour indices (1-based) to indices of its owner's palette; the
// program's palette at the end of the chain maps to screen attributes (see terminal/screencell.h).
// An empty palette passes indices through unchanged. Entries are never 0.
class TPalette {
 public:
  TPalette() = default;
  explicit TPalette(std::string_view entries) : entries_(entries) {}
  // Entries first, first + 1, ..., first + count - 1: the common shape of a view that takes a
  // consecutive block of its owner's palette.
  static TPalette range(uchar first, int count);

  int size() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  // The entry at a 1-based index; 0 for an index outside the palette.
  uchar operator[](int index) const;

 private:
  std::string entries_;
};

// The attribute getColor gives for an index that a palette of the chain does not have.
inline constexpr uchar kErrorAttr = 0x4F;

// The program's palettes: indices 1-63 as listed in tui/NOTES-core.md (1 desktop, 2-7 menu bar
// and status line, 8-15 blue window, 16-23 cyan window, 24-31 grey window, 32-63 grey dialog).
// The colour one is the classic look for 8 colours; the monochrome one uses only normal, bold,
// dim and reverse renditions.
const TPalette& appColorPalette();
const TPalette& appMonochromePalette();

// First program palette index of each block.
inline constexpr uchar kAppMenuFirst = 2;
inline constexpr uchar kAppBlueWindowFirst = 8;
inline constexpr uchar kAppCyanWindowFirst = 16;
inline constexpr uchar kAppGrayWindowFirst = 24;
inline constexpr uchar kAppGrayDialogFirst = 32;
inline constexpr int kWindowPaletteSize = 8;
inline constexpr int kDialogPaletteSize = 32;
inline constexpr int kMenuPaletteSize = 6;

// The attribute of the cells under a view's drop shadow: dark grey on black, dim in monochrome.
inline constexpr uchar kShadowAttr = 0x08;
