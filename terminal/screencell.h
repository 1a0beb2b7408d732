#pragma once

#include "terminal/types.h"

// One character cell: a code page 437 byte (every value 0-255 is a glyph) and a colour attribute in
// the PC layout: bits 0-3 foreground (bit 3 bright), bits 4-6 background, bit 7 bright background.
struct TScreenCell {
  uchar ch = ' ';
  uchar attr = 0x07;

  friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};

// An attribute pair for texts with ~hot~ parts: low byte normal, high byte highlighted.
using TAttrPair = ushort;
