#include "tui/linecollection.h"

#include <string>

TLineCollection::TLineCollection(const char* text, short maxWidth) : TCollection(5, 5) {
  if (text == nullptr) return;
  const std::size_t width = maxWidth < 0 ? 0 : static_cast<std::size_t>(maxWidth);
  std::string line;
  line.reserve(width);
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      if (!insert(line)) return;
      if (static_cast<short>(line.size()) > widest_) widest_ = static_cast<short>(line.size());
      line.clear();
    } else if (line.size() < width) {
      line.push_back(*p);
    }
  }
}
