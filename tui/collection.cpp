#include "tui/collection.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

std::unique_ptr<char[]> copyText(std::string_view text) {
  const std::size_t length = std::min(text.size(), text.find('\0'));
  auto copy = std::make_unique<char[]>(length + 1);
  std::memcpy(copy.get(), text.data(), length);
  copy[length] = '\0';
  return copy;
}

}  // namespace

TCollection::TCollection(int aLimit, int aDelta)
    : limit_(std::max(aLimit, 0)), delta_(std::max(aDelta, 1)) {
  items_.reserve(static_cast<std::size_t>(limit_));
}

const char* TCollection::at(int index) const {
  if (index < 0 || index >= getCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

bool TCollection::insert(std::string_view text) { return atInsert(getCount(), text); }

bool TCollection::atInsert(int index, std::string_view text) {
  if (index < 0 || index > getCount()) return false;
  if (getCount() == std::numeric_limits<int>::max()) return false;
  reserveOne();
  items_.insert(items_.begin() + index, copyText(text));
  return true;
}

bool TCollection::atFree(int index) {
  if (index < 0 || index >= getCount()) return false;
  items_.erase(items_.begin() + index);
  return true;
}

void TCollection::freeAll() { items_.clear(); }

void TCollection::reserveOne() {
  if (getCount() < limit_) return;
  limit_ = static_cast<int>(std::min<long long>(static_cast<long long>(limit_) + delta_,
                                                std::numeric_limits<int>::max()));
}
