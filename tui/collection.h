#pragma once

#include <span>
#include <string>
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
  virtual ~TCollection();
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

 protected:
  // For a collection whose items are all parts of one text: makes `text` the collection's own
  // (once, while it is empty) and returns its bytes, which the derived collection may change, for
  // instance to end each item with a NUL, before it appends the items with insertShared. The text
  // is released with the collection or by freeAll; atFree of such an item only drops it.
  std::span<char> shareText(std::string text);
  // Appends the NUL-terminated item that starts at `item`, within the shared text; false, adding
  // nothing, at the 32-bit maximum number of items.
  bool insertShared(const char* item);

 private:
  bool isShared(const char* item) const;
  void reserveOne();

  // Each item is an allocation of its own or a part of `shared_`.
  std::vector<const char*> items_;
  std::string shared_;
  int limit_;
  int delta_;
};
