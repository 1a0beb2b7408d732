#include "model/keyset.h"

#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Record {
  OrderKey key;
};

bool less(const OrderKey& a, const OrderKey& b) {
  return std::tie(a.high, a.low, a.identity) < std::tie(b.high, b.low, b.identity);
}

// Keys offered at random with many repeats, across every growth of the
// filter and the table: a key is refused exactly when it was added before,
// whether it is among the newest records or long in the table; and a set
// that first looks when the records are already there knows them all.
TEST(KeySetTest, RefusesExactlyTheKeysAddedBefore) {
  for (const int distinct : {3, 200, 20000}) {
    SCOPED_TRACE(testing::Message() << distinct << " distinct keys");
    std::mt19937 random(static_cast<unsigned>(distinct));
    KeySet set;
    std::vector<Record> records;
    std::set<OrderKey, decltype(&less)> added(&less);
    for (int offer = 0; offer < 3 * distinct; ++offer) {
      const auto value = std::uniform_int_distribution<int>(0, distinct - 1)(random);
      // Keys that differ in one part only.
      const OrderKey key{static_cast<std::uint64_t>(value % 7),
                         static_cast<std::uint32_t>(value % 5), static_cast<std::uint32_t>(value)};
      const bool fresh = added.insert(key).second;
      ASSERT_EQ(set.add(key, records), fresh) << "offer " << offer;
      if (fresh) records.push_back(Record{key});
    }
    // A set given the records afterwards takes them all in at its first look.
    KeySet late;
    EXPECT_FALSE(late.add(records.back().key, records));
    EXPECT_FALSE(late.add(records.front().key, records));
    EXPECT_TRUE(late.add(OrderKey{99, 0, 0}, records));
    set.clear();
    records.clear();
    EXPECT_TRUE(set.add(OrderKey{0, 0, 0}, records));
  }
}

}  // namespace
