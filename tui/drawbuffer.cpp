/*
 * Composes one row of screen cells, a character and an attribute each, before it is written out.
 * The methods that write cells clip at both ends of the buffer, so callers can pass positions
 * outside it.
 */
#include "tui/drawbuffer.h"

#include <algorithm>

TDrawBuffer::TDrawBuffer() { cells_.fill(TScreenCell{' ', 0x07}); }

int TDrawBuffer::moveChar(int indent, char c, uchar attr, int count) {
  if (indent < 0) {
    // The part left of the buffer is dropped: indent -2 with count 5 fills cells 0 to 2 and
    // returns 3.
    count += indent;
    indent = 0;
  }
  // The inner max keeps the upper bound from falling below 0, where clamp is undefined.
  const int n = std::clamp(count, 0, std::max(0, kMaxWidth - indent));
  for (int i = indent; i < indent + n; ++i) {
    TScreenCell& cell = cells_[static_cast<std::size_t>(i)];
    // A zero character or attribute leaves that half of the cell as it was.
    if (c != 0) cell.ch = static_cast<uchar>(c);
    if (attr != 0) cell.attr = attr;
  }
  return n;
}

int TDrawBuffer::moveStr(int indent, std::string_view text, uchar attr) {
  int n = 0;
  for (char c : text) {
    const int i = indent + n;
    if (i >= kMaxWidth) break;
    if (i >= 0) cells_[static_cast<std::size_t>(i)] = TScreenCell{static_cast<uchar>(c), attr};
    // Characters cut off on the left count too, so the result is how much of the text was passed.
    ++n;
  }
  return n;
}

int TDrawBuffer::moveCStr(int indent, std::string_view text, TAttrPair attrs) {
  // The low byte colours plain text, the high byte the text between tildes.
  const uchar normal = static_cast<uchar>(attrs & 0xFF);
  const uchar high = static_cast<uchar>(attrs >> 8);
  bool hot = false;
  int n = 0;
  for (char c : text) {
    if (c == '~') {
      hot = !hot;
      continue;
    }
    const int i = indent + n;
    if (i >= kMaxWidth) break;
    if (i >= 0) {
      cells_[static_cast<std::size_t>(i)] = TScreenCell{static_cast<uchar>(c), hot ? high : normal};
    }
    ++n;
  }
  return n;
}

int TDrawBuffer::moveBuf(int indent, const TScreenCell* cells, int count) {
  int n = 0;
  for (; n < count && indent + n < kMaxWidth; ++n) {
    if (indent + n >= 0) cells_[static_cast<std::size_t>(indent + n)] = cells[n];
  }
  return n;
}

void TDrawBuffer::putChar(int indent, char c) {
  if (indent >= 0 && indent < kMaxWidth) {
    cells_[static_cast<std::size_t>(indent)].ch = static_cast<uchar>(c);
  }
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
  if (indent >= 0 && indent < kMaxWidth) cells_[static_cast<std::size_t>(indent)].attr = attr;
}

int cstrlen(std::string_view text) {
  return static_cast<int>(text.size() -
                          static_cast<std::size_t>(std::count(text.begin(), text.end(), '~')));
}

char hotKey(std::string_view text) {
  const auto tilde = text.find('~');
  // "~F~ile" gives F; a text with no tilde, or with its first one at the end, gives 0.
  if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
  return text[tilde + 1];
}
