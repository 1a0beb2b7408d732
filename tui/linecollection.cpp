#include "tui/linecollection.h"

#include <algorithm>
#include <string_view>

TLineCollection::TLineCollection(const char* text, short maxWidth) : TCollection(5, 5) {
  if (text == nullptr) return;
  const std::size_t width = maxWidth < 0 ? 0 : static_cast<std::size_t>(maxWidth);
  const std::string_view all(text);
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) return;
    const std::string_view line = all.substr(start, std::min(end - start, width));
    if (!insert(line)) return;
    widest_ = std::max(widest_, static_cast<short>(line.size()));
    start = end + 1;
  }
}
