#pragma once

#include <array>
#include <string_view>

#include "terminal/screencell.h"
#include "terminal/types.h"

// One line of cells a view fills before writing it with writeLine/writeBuf. Texts are byte
// strings in code page 437. Writes past the end of the buffer are cut off; every operation returns
// the number of cells it wrote.
class TDrawBuffer {
 public:
  static constexpr int kMaxWidth = 1024;

  TDrawBuffer();

  // count copies of c from indent on; an attribute of 0 keeps the cells' attributes, a character
  // of 0 keeps their characters.
  int moveChar(int indent, char c, uchar attr, int count);
  // The text from indent on in one attribute.
  int moveStr(int indent, std::string_view text, uchar attr);
  // The text from indent on; the tildes are not shown and switch between the low (normal) and the
  // high (highlighted) attribute of the pair, as in "~F~ile".
  int moveCStr(int indent, std::string_view text, TAttrPair attrs);
  // Copies cells.
  int moveBuf(int indent, const TScreenCell* cells, int count);
  void putChar(int indent, char c);
  void putAttribute(int indent, uchar attr);

  const TScreenCell* data() const { return cells_.data(); }
  const TScreenCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

 private:
  std::array<TScreenCell, kMaxWidth> cells_;
};

// Length of a text as moveCStr shows it (tildes not counted).
int cstrlen(std::string_view text);
// The hot character of a "~X~xx" text (the first after a tilde), 0 when it has none.
char hotKey(std::string_view text);
