// The index against a plain vector: random inserts and erases at places
// found by searching, in sequences long enough for many chunks and many
// groups of chunks, the whole sequence and the searches compared as they go.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/nodeindex.h"

namespace {

struct Item {
  std::int64_t key = 0;
  std::int64_t tag = 0;
};

using Index = NodeIndex<Item>;

// The position of the first item whose key is not below `key`.
Index::Position firstFrom(const Index& index, std::int64_t key) {
  return index.firstWhere([key](const Item& item) { return item.key >= key; });
}

std::size_t firstFrom(const std::vector<Item>& items, std::int64_t key) {
  return static_cast<std::size_t>(
      std::partition_point(items.begin(), items.end(),
                           [key](const Item& item) { return item.key < key; }) -
      items.begin());
}

// Walks the index both ways and compares it with the reference.
void expectSame(Index& index, const std::vector<Item>& items) {
  ASSERT_EQ(index.empty(), items.empty());
  std::size_t at = 0;
  for (Index::Position position = firstFrom(index, INT64_MIN); !index.atEnd(position);
       position = index.after(position), ++at) {
    ASSERT_LT(at, items.size());
    ASSERT_EQ(index[position].key, items[at].key) << "at " << at;
    ASSERT_EQ(index[position].tag, items[at].tag) << "at " << at;
  }
  ASSERT_EQ(at, items.size());
  Index::Position position = index.end();
  while (at > 0) {
    ASSERT_FALSE(index.atBegin(position));
    position = index.before(position);
    --at;
    ASSERT_EQ(index[position].key, items[at].key) << "at " << at;
  }
  ASSERT_TRUE(index.atBegin(position));
  if (!items.empty()) {
    ASSERT_EQ(index.back().key, items.back().key);
  }
}

// Keys are even, so that an odd key searches between them; the tag tells
// equal keys apart (an insert goes before the first item of its key or
// above it, as the list's searches place it).
struct Fill {
  const char* name;
  int operations;
  int keys;
  int erasePercent;
  bool inOrder;
};

TEST(NodeIndexTest, InsertsAndErasesKeepTheSequenceAndItsSearches) {
  const Fill fills[] = {
      {"random, growing", 40000, 1 << 20, 10, false},
      {"random, few keys", 30000, 64, 30, false},
      {"in order, then emptied", 30000, 1 << 20, 0, true},
      {"random, growing and shrinking", 60000, 1 << 16, 50, false},
  };
  for (const Fill& fill : fills) {
    SCOPED_TRACE(fill.name);
    std::mt19937 random(11);
    Index index;
    std::vector<Item> items;
    for (int step = 0; step < fill.operations; ++step) {
      const bool erase =
          !items.empty() && std::uniform_int_distribution<int>(0, 99)(random) < fill.erasePercent;
      if (erase) {
        const std::int64_t key = 2 * std::uniform_int_distribution<int>(0, fill.keys)(random);
        const std::size_t at = std::min(firstFrom(items, key), items.size() - 1);
        Index::Position position = firstFrom(index, items[at].key);
        while (index[position].tag != items[at].tag) {
          position = index.after(position);
        }
        index.erase(position);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        const std::int64_t key =
            fill.inOrder ? 2 * step : 2 * std::uniform_int_distribution<int>(0, fill.keys)(random);
        const Item item{key, step};
        index.insert(firstFrom(index, key), item);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(firstFrom(items, key)), item);
      }
      if (step % 5000 == 0) {
        expectSame(index, items);
      }
      const std::int64_t probe = std::uniform_int_distribution<int>(-1, 2 * fill.keys + 1)(random);
      const std::size_t expected = firstFrom(items, probe);
      const Index::Position found = firstFrom(index, probe);
      ASSERT_EQ(index.atEnd(found), expected == items.size()) << "step " << step;
      if (expected < items.size()) {
        ASSERT_EQ(index[found].tag, items[expected].tag) << "step " << step;
      }
    }
    expectSame(index, items);
    while (!items.empty()) {
      const std::size_t at = items.size() / 2;
      Index::Position position = firstFrom(index, items[at].key);
      while (index[position].tag != items[at].tag) {
        position = index.after(position);
      }
      index.erase(position);
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
      if (items.size() % 3000 == 0) {
        expectSame(index, items);
      }
    }
    expectSame(index, items);
  }
}

}  // namespace
