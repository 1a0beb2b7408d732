#include "terminal/terminalwriter.h"

#include "terminal/codepage437.h"

namespace {

// PC colour numbers (1 blue, 4 red) as ANSI colour numbers (1 red, 4 blue).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// Unchanged cells between two changed ones are rewritten up to this many (a move costs more).
constexpr int kMaxGap = 4;
// REP pays off from this many repeated cells on.
constexpr int kMinRepeat = 6;

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// REP repeats the preceding graphic character, but terminals differ for characters beyond
// ASCII: tmux, for one, repeats nothing after a multi-byte character, which would leave the
// rest of the row unwritten. So only glyphs that are plain ASCII are repeated with it.
bool repeatable(uchar ch) { return ch == 0 || (ch >= 0x20 && ch < 0x7F); }

}  // namespace

void TerminalWriter::forget() {
  x_ = -1;
  y_ = -1;
  attr_ = -1;
}

void TerminalWriter::moveTo(int x, int y, std::string& out) {
  if (x == x_ && y == y_) return;
  if (y == y_ && options_.cha) {
    out += "\x1b[";
    appendNumber(out, x + 1);
    out += 'G';
  } else {
    out += "\x1b[";
    appendNumber(out, y + 1);
    out += ';';
    appendNumber(out, x + 1);
    out += 'H';
  }
  x_ = x;
  y_ = y;
}

void TerminalWriter::setAttribute(uchar attr, std::string& out) {
  if (attr == attr_) return;
  const bool known = attr_ >= 0;
  const int oldAttr = known ? attr_ : 0;
  std::string params;
  auto add = [&](int p) {
    if (!params.empty()) params += ';';
    appendNumber(params, p);
  };
  if (!known) add(0);
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x0F;
  const int oldFg = oldAttr & 0x0F;
  const int oldBg = (oldAttr >> 4) & 0x0F;
  if (options_.colors) {
    if (options_.sixteen) {
      if (!known || fg != oldFg) add(((fg & 8) ? 90 : 30) + kAnsi[fg & 7]);
      if (!known || bg != oldBg) add(((bg & 8) ? 100 : 40) + kAnsi[bg & 7]);
    } else {
      const bool bold = fg & 8;
      const bool oldBold = known && (oldFg & 8);
      if (bold != oldBold) add(bold ? 1 : 22);
      if (!known || (fg & 7) != (oldFg & 7)) add(30 + kAnsi[fg & 7]);
      if (!known || (bg & 7) != (oldBg & 7)) add(40 + kAnsi[bg & 7]);
    }
  } else {
    auto rendition = [](int f, int b) {
      return ((b != 0) ? 1 : 0) | ((f == 8) ? 2 : ((f & 8) ? 4 : 0));
    };
    const int now = rendition(fg, bg);
    const int before = known ? rendition(oldFg, oldBg) : 0;
    if ((before & 6) != (now & 6)) {
      if (before & 6) add(22);
      if (now & 2) add(2);
      if (now & 4) add(1);
    }
    if ((before & 1) != (now & 1)) add((now & 1) ? 7 : 27);
  }
  attr_ = attr;
  if (params.empty()) return;
  out += "\x1b[";
  out += params;
  out += 'm';
}

void TerminalWriter::putGlyph(uchar ch, std::string& out) {
  appendUtf8(out, ch == 0 ? U' ' : cp437ToUnicode(ch));
}

void TerminalWriter::update(TScreenBuffer& shown, const TScreenBuffer& screen, bool all,
                            std::string& out) {
  const int w = screen.width();
  const int h = screen.height();
  if (shown.width() != w || shown.height() != h) {
    shown.resize(w, h);
    all = true;
  }
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      if (!all && shown.at(x, y) == screen.at(x, y)) {
        ++x;
        continue;
      }
      // A run of changed cells, taking in short unchanged gaps.
      int end = x + 1;
      int lastChanged = x;
      while (end < w) {
        if (all || !(shown.at(end, y) == screen.at(end, y))) {
          lastChanged = end;
        } else if (end - lastChanged > kMaxGap) {
          break;
        }
        ++end;
      }
      end = lastChanged + 1;
      moveTo(x, y, out);
      for (int i = x; i < end;) {
        const TScreenCell cell = screen.at(i, y);
        int same = 1;
        while (i + same < end && screen.at(i + same, y) == cell) ++same;
        setAttribute(cell.attr, out);
        putGlyph(cell.ch, out);
        if (options_.rep && same >= kMinRepeat && repeatable(cell.ch)) {
          out += "\x1b[";
          appendNumber(out, same - 1);
          out += 'b';
        } else {
          for (int k = 1; k < same; ++k) putGlyph(cell.ch, out);
        }
        for (int k = 0; k < same; ++k) shown.at(i + k, y) = cell;
        i += same;
      }
      x_ = end;
      if (x_ >= w) x_ = y_ = -1;  // the terminal may be waiting to wrap
      x = end;
    }
  }
}
