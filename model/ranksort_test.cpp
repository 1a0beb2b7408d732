#include "model/ranksort.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Record {
  OrderKey key;
  std::uint32_t arrival;
};

bool sameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Record& x, const Record& y) {
    return x.key == y.key && x.arrival == y.arrival;
  });
}

// Records whose ranks vary only in the bytes of `varying` (a mask of the 12
// rank bytes, `low` first), few values each so that ties are common.
std::vector<Record> records(std::mt19937& random, int count, unsigned varying) {
  std::vector<Record> made;
  for (int i = 0; i < count; ++i) {
    Record record{{0x1122334455667788u, 0x99AABBCCu, 0}, static_cast<std::uint32_t>(i)};
    for (int digit = 0; digit < 12; ++digit) {
      if ((varying >> digit & 1u) == 0) continue;
      const std::uint64_t value = std::uniform_int_distribution<unsigned>(0, 3)(random) * 0x55u;
      if (digit < 4) {
        record.key.low = static_cast<std::uint32_t>((record.key.low & ~(0xFFu << (8 * digit))) |
                                                    value << (8 * digit));
      } else {
        const int shift = 8 * (digit - 4);
        record.key.high = (record.key.high & ~(std::uint64_t{0xFF} << shift)) | value << shift;
      }
    }
    record.key.identity = std::uniform_int_distribution<std::uint32_t>()(random);
    made.push_back(record);
  }
  return made;
}

// For every pattern of varying bytes tried, the sort gives what a stable
// sort by rank gives: ranks ascending, tied records in their first order.
TEST(SortByRankTest, GivesTheStableOrderOfRanks) {
  std::mt19937 random(5);
  for (const unsigned varying : {0x000u, 0x001u, 0x800u, 0x104u, 0xFFFu, 0x5A5u, 0x0F0u}) {
    for (const int count : {0, 1, 2, 300, 5000}) {
      SCOPED_TRACE(testing::Message()
                   << "bytes " << std::hex << varying << std::dec << ", " << count << " records");
      std::vector<Record> sorted = records(random, count, varying);
      std::vector<Record> expected = sorted;
      std::stable_sort(expected.begin(), expected.end(),
                       [](const Record& a, const Record& b) { return rankBefore(a.key, b.key); });
      std::vector<Record> scratch;
      sortByRank(sorted, scratch);
      EXPECT_TRUE(sameRecords(sorted, expected));
    }
  }
}

}  // namespace
