/*
 * Cuts a text into lines in place: shareText() takes the bytes as one block, and insertShared()
 * then adds pointers into it. Scanning ends at an unfinished last line or at the first insert that
 * fails.
 */
#include "tui/linecollection.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

TLineCollection::TLineCollection(const char* text, short maxWidth)
    : TLineCollection(std::string(text == nullptr ? "" : text), maxWidth) {}

// Each line's new-line, and the byte after its first maxWidth bytes, become the NUL that ends it.
TLineCollection::TLineCollection(std::string text, short maxWidth) : TCollection(5, 5) {
  text.resize(std::min(text.size(), text.find('\0')));
  const std::size_t width = maxWidth < 0 ? 0 : static_cast<std::size_t>(maxWidth);
  const std::span<char> all = shareText(std::move(text));
  for (std::size_t start = 0; start < all.size();) {
    char* line = all.data() + start;
    auto* end = static_cast<char*>(std::memchr(line, '\n', all.size() - start));
    if (end == nullptr) return;
    *end = '\0';
    const std::size_t length = std::min(static_cast<std::size_t>(end - line), width);
    line[length] = '\0';
    if (!insertShared(line)) return;
    widest_ = std::max(widest_, static_cast<short>(length));
    // Steps on from the new-line, not from the cut: "abcdefgh\n" at width 4 stores "abcd" and
    // moves on 9 bytes.
    start += static_cast<std::size_t>(end - line) + 1;
  }
}
