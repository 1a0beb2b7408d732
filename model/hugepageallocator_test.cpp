// Large pages: aligned, writable, counted while in use, and a single page
// given back serves the next mapping of one page.

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "model/hugepageallocator.h"
#include "model/roompool.h"

namespace {

TEST(LargePagesTest, AMappingIsAlignedWritableAndCountedUntilGivenBack) {
  const std::size_t sizes[] = {kLargePage, 3 * kLargePage};
  for (const std::size_t bytes : sizes) {
    SCOPED_TRACE(bytes);
    const std::size_t before = largePageBytesInUse();
    auto* memory = static_cast<unsigned char*>(mapLargePages(bytes));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % kLargePage, 0u);
    EXPECT_EQ(largePageBytesInUse(), before + bytes);
    std::memset(memory, 0x5A, bytes);
    EXPECT_EQ(memory[bytes - 1], 0x5A);
    unmapLargePages(memory, bytes);
    EXPECT_EQ(largePageBytesInUse(), before);
  }
}

TEST(LargePagesTest, APageGivenBackServesTheNextMappingOfOnePage) {
  void* first = mapLargePages(kLargePage);
  unmapLargePages(first, kLargePage);
  void* again = mapLargePages(kLargePage);
  EXPECT_EQ(again, first);
  std::memset(again, 1, kLargePage);
  unmapLargePages(again, kLargePage);
}

// A pool grows from small blocks to large pages and back to nothing: every
// room it hands out keeps what was written to it until given back (each
// holds the number of its take, so two that shared memory would show the
// later number twice), and clear gives back the large pages it took.
TEST(RoomPoolTest, RoomsStayDistinctFromSmallBlocksToLargePages) {
  struct Record {
    std::uint64_t words[4];
  };
  const std::size_t before = largePageBytesInUse();
  RoomPool<Record, 64> pool;
  std::vector<Record*> rooms;
  constexpr std::uint64_t kRooms = 600000;  // some 19 MB: past the small blocks
  for (std::uint64_t i = 0; i < kRooms; ++i) {
    auto* room = static_cast<Record*>(pool.take());
    *room = Record{{i, i, i, i}};
    rooms.push_back(room);
    if (i % 3 == 0) {
      pool.giveBack(rooms.back());
      rooms.pop_back();
    }
  }
  EXPECT_GT(largePageBytesInUse(), before);
  for (std::size_t at = 0; at < rooms.size(); ++at) {
    ASSERT_EQ(rooms[at]->words[0], rooms[at]->words[3]) << "room " << at;
    if (at > 0) {
      ASSERT_LT(rooms[at - 1]->words[0], rooms[at]->words[0]) << "room " << at;
    }
  }
  pool.clear();
  EXPECT_EQ(largePageBytesInUse(), before);
}

}  // namespace
