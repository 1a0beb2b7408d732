#pragma once

#include <memory>
#include <string_view>
#include <vector>

// An indexed collection of text items, each an owned NUL-terminated byte string (any byte but NUL
// is kept exactly). The collection owns every item it holds: removing an item with atFree or
// freeAll, or destroying the collection, releases it. The limit reports room in steps of `delta`
// items, starting with `limit`; it is bookkeeping only and never limits what can be added, and the
// storage underneath grows geometrically so that filling a collection stays linear.
class TCollection {
 public:
  explicit TCollection(int aLimit = 5, int aDelta = 5);
  virtual ~TCollection() = default;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  // Counts are 32-bit: a collection holds as many items as memory allows (up to the 32-bit
  // maximum), such as every line of a long report.
  int getCount() const { return static_cast<int>(items_.size()); }
  // Room currently reserved; grows by the delta whenever an insert finds it full.
  int getLimit() const { return limit_; }

  // The item at a 0-based index, or nullptr when the index is out of range.
  const char* at(int index) const;

  // Appends a copy of the text (cut at its first NUL, if any). Returns false, adding nothing, when
  // the collection already holds the 32-bit maximum number of items.
  bool insert(std::string_view text);
  // Inserts a copy before the given index (index == count appends); false for a bad index.
  bool atInsert(int index, std::string_view text);
  // Removes and releases the item at the index; false for a bad index.
  bool atFree(int index);
  void freeAll();

 private:
  void reserveOne();

  std::vector<std::unique_ptr<char[]>> items_;
  int limit_;
  int delta_;
};
