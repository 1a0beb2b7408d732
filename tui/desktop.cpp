/*
 * Draws the desktop's background and arranges the windows in front of it. setHint splits a text
 * into the lines that TBackground::draw centres, and tile and cascade both pick their windows with
 * tileable. Events go to the group first, and handleEvent then acts on cmNext and cmPrev if they
 * are still commands.
 */
#include "tui/desktop.h"

#include <algorithm>
#include <cmath>
#include <utility>

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
  const auto color = static_cast<uchar>(getColor(1));
  TDrawBuffer b;
  b.moveChar(0, pattern, color, size.x);
  writeLine(0, 0, size.x, size.y, b);
  if (hint.empty()) return;
  std::size_t widest = 0;
  for (const std::string& line : hint) widest = std::max(widest, line.size());
  const int width = static_cast<int>(widest) + 4;
  const int height = static_cast<int>(hint.size()) + 2;
  // Centred also when larger than the desktop, so that its middle shows; writes are clipped.
  const int left = (size.x - width) / 2;
  const int top = (size.y - height) / 2;
  for (int row = 0; row < height; ++row) {
    TDrawBuffer box;
    box.moveChar(0, ' ', color, width);
    if (row > 0 && row <= static_cast<int>(hint.size())) {
      const std::string& line = hint[static_cast<std::size_t>(row - 1)];
      box.moveStr((width - static_cast<int>(line.size())) / 2, line, color);
    }
    writeLine(left, top + row, width, 1, box);
  }
}

const TPalette& TBackground::getPalette() const {
  static const TPalette palette("\x01");
  return palette;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = new TBackground(getExtent(), kDefaultBkgrnd);
  insert(background);
}

void TDeskTop::setHint(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    // Skips the new-line too, with min guarding a last line that has none. An empty line in the
    // middle is kept, while a new-line at the very end adds no further line.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  background->hint = std::move(lines);
  background->drawView();
}

namespace {

std::vector<TView*> tileable(const std::vector<TView*>& views) {
  std::vector<TView*> out;
  for (TView* v : views) {
    if ((v->options & ofTileable) && (v->state & sfVisible)) out.push_back(v);
  }
  return out;
}

}  // namespace

void TDeskTop::tile(const TRect& r) {
  const std::vector<TView*> windows = tileable(subviews());
  const int n = static_cast<int>(windows.size());
  if (n == 0) return;
  // Five windows give 3 columns, baseRows 1 and extra 2, so the columns hold 1, 2 and 2 windows.
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int baseRows = n / cols;
  const int extra = n % cols;  // the last `extra` columns hold one window more
  const int w = r.b.x - r.a.x;
  const int h = r.b.y - r.a.y;
  int index = 0;
  for (int c = 0; c < cols; ++c) {
    const int rows = baseRows + (c >= cols - extra ? 1 : 0);
    // Multiplying before dividing makes one column's right edge the next one's left edge: a width
    // of 80 in 3 columns is cut at 0, 26, 53 and 80, with no gap.
    const int x0 = r.a.x + w * c / cols;
    const int x1 = r.a.x + w * (c + 1) / cols;
    for (int row = 0; row < rows; ++row) {
      TRect bounds(x0, r.a.y + h * row / rows, x1, r.a.y + h * (row + 1) / rows);
      windows[static_cast<std::size_t>(index++)]->locate(bounds);
    }
  }
}

void TDeskTop::cascade(const TRect& r) {
  const std::vector<TView*> windows = tileable(zOrder());
  int offset = 0;
  for (TView* v : windows) {
    TPoint min, max;
    v->sizeLimits(min, max);
    TRect bounds(r.a.x + offset, r.a.y + offset, r.b.x, r.b.y);
    // A window that would be too small at this offset gets its minimum size in the bottom-right
    // corner, without starting above or left of r. The offset stays, so the next window tries the
    // same step.
    if (bounds.b.x - bounds.a.x < min.x || bounds.b.y - bounds.a.y < min.y) {
      bounds.a = TPoint{std::max(r.a.x, r.b.x - min.x), std::max(r.a.y, r.b.y - min.y)};
    } else {
      ++offset;
    }
    v->locate(bounds);
  }
}

void TDeskTop::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what != evCommand) return;
  auto selectable = [&](TView* v) {
    return v != background && (v->options & ofSelectable) && (v->state & sfVisible);
  };
  if (event.message.command == cmNext) {
    // zOrder starts at the rear, so the first match is the rearmost window.
    for (TView* v : zOrder()) {
      if (selectable(v) && v != current) {
        v->select();
        break;
      }
    }
    clearEvent(event);
  } else if (event.message.command == cmPrev) {
    if (current && current != background) {
      TView* old = current;
      // The old window drops to just in front of the background; the search from the front then
      // finds the new front window, or the same one again when it is alone.
      old->putInFrontOf(background);
      const auto& z = zOrder();
      for (auto it = z.rbegin(); it != z.rend(); ++it) {
        if (selectable(*it)) {
          (*it)->select();
          break;
        }
      }
    }
    clearEvent(event);
  }
}
