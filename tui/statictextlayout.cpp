/*
 * Splits a text at new-lines, strips the centre mark from each line and wraps what is left into
 * rows. Both public functions share forEachLine(), so they agree on what a line is and on leaving
 * the mark out of its width.
 */
#include "tui/statictextlayout.h"

#include <algorithm>

namespace {

// Splits one line (without its new-line) into rows of at most `width` bytes.
void wrapLine(std::string_view line, int width, bool centred, std::vector<std::string>& rows) {
  const auto limit = static_cast<std::size_t>(width);
  auto emit = [&](std::string_view piece) {
    std::string row;
    // A piece never exceeds the limit, so the subtraction cannot wrap. An odd blank goes to the
    // right: 3 bytes in 6 get 1 in front.
    if (centred && !piece.empty()) row.assign((limit - piece.size()) / 2, ' ');
    row.append(piece);
    rows.push_back(std::move(row));
  };
  if (line.empty()) {
    emit(line);
    return;
  }
  while (!line.empty()) {
    if (line.size() <= limit) {
      emit(line);
      return;
    }
    // The search includes the position just past the width, so a word that exactly fills the row
    // stays whole.
    std::size_t next = line.rfind(' ', limit);
    std::size_t cut = next == std::string_view::npos ? 0 : next;
    while (cut > 0 && line[cut - 1] == ' ') --cut;
    // Only blanks precede the break, so cut hard: "  abcdef" at width 3 gives "  a".
    if (cut == 0) {
      cut = limit;
      next = limit;
    }
    emit(line.substr(0, cut));
    while (next < line.size() && line[next] == ' ') ++next;
    line.remove_prefix(next);
  }
}

template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    const bool centred = !line.empty() && line.front() == kCentreMark;
    if (centred) line.remove_prefix(1);
    visit(line, centred);
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::vector<std::string> layoutStaticText(std::string_view text, int width) {
  std::vector<std::string> rows;
  // At width 0 a hard cut would take nothing and the loop would not end.
  if (width < 1) return rows;
  forEachLine(text,
              [&](std::string_view line, bool centred) { wrapLine(line, width, centred, rows); });
  return rows;
}

int staticTextNaturalWidth(std::string_view text) {
  std::size_t widest = 0;
  forEachLine(text, [&](std::string_view line, bool) { widest = std::max(widest, line.size()); });
  return static_cast<int>(widest);
}
