/*
 * Keeps a vector of pointers to NUL-terminated strings of two kinds: separate heap copies made by
 * copyText, and positions inside the single buffer shared_. isShared tells them apart by address,
 * and both atFree and freeAll ask it before delete[], which must be given just the copies.
 */
#include "tui/collection.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

namespace {

const char* copyText(std::string_view text) {
  // Without a NUL, find gives npos, the largest size, so the minimum is the full length.
  const std::size_t length = std::min(text.size(), text.find('\0'));
  char* copy = new char[length + 1];
  std::memcpy(copy, text.data(), length);
  copy[length] = '\0';
  return copy;
}

}  // namespace

TCollection::TCollection(int aLimit, int aDelta)
    : limit_(std::max(aLimit, 0)), delta_(std::max(aDelta, 1)) {
  items_.reserve(static_cast<std::size_t>(limit_));
}

TCollection::~TCollection() { freeAll(); }

const char* TCollection::at(int index) const {
  if (index < 0 || index >= getCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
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
  const auto item = items_.begin() + index;
  if (!isShared(*item)) delete[] * item;
  items_.erase(item);
  return true;
}

void TCollection::freeAll() {
  for (const char* item : items_) {
    if (!isShared(item)) delete[] item;
  }
  items_.clear();
  // The text goes last, since isShared compares against its address range during the loop.
  shared_ = std::string();
}

std::span<char> TCollection::shareText(std::string text) {
  shared_ = std::move(text);
  return {shared_.data(), shared_.size()};
}

bool TCollection::insertShared(const char* item) {
  if (getCount() == std::numeric_limits<int>::max()) return false;
  reserveOne();
  items_.push_back(item);
  return true;
}

bool TCollection::isShared(const char* item) const {
  // std::less orders pointers into unrelated allocations, which a plain < does not guarantee.
  const std::less<const char*> before;
  return !before(item, shared_.data()) && before(item, shared_.data() + shared_.size());
}

void TCollection::reserveOne() {
  if (getCount() < limit_) return;
  // Adding in long long keeps the sum from overflowing near the int maximum.
  limit_ = static_cast<int>(std::min<long long>(static_cast<long long>(limit_) + delta_,
                                                std::numeric_limits<int>::max()));
}
