#ifndef TABULON_MODEL_ROOMPOOL_H
#define TABULON_MODEL_ROOMPOOL_H

#include <cstddef>

#include "model/hugepageallocator.h"

// Rooms for objects of type T that their owner places in them, takes out of
// them one at a time and destroys itself: the chunks of an ordered list's
// index. The pool takes blocks of rooms as it grows, one
// allocation for many rooms, and a room given back serves the next take;
// `clear` and the destructor give every block back, and with it every room.
//
// While the pool's blocks hold less than kLargeFrom bytes (8 MiB unless the owner says
// otherwise), each holds kSmallBlockRooms rooms; from then on each is one page of 2 MiB on large
// pages (HugePageAllocator). A large structure's rooms then lie on few pages, so that reaching one
// at random finds its page in the address cache instead of walking the page tables (the index of a
// million games takes some 30 MB: 7,000 pages of 4 KiB, far more than the cache holds), while a
// small one takes no more memory than before: only the newest large block is partly used, at most
// one page of 2 MiB (a quarter of what a pool large from 8 MiB holds).
//
// Memory that cannot be obtained ends the program (std::bad_alloc is not
// caught).
template <typename T, int kSmallBlockRooms, std::size_t kLargeFrom = std::size_t{8} << 20>
class RoomPool {
 public:
  RoomPool() = default;
  RoomPool(const RoomPool&) = delete;
  RoomPool& operator=(const RoomPool&) = delete;
  ~RoomPool() { clear(); }

  // Room for one T, not constructed.
  void* take() {
    if (free_ != nullptr) {
      Room* room = free_;
      free_ = room->nextFree;
      return room;
    }
    if (taken_ == blockRooms_) {
      addBlock();
    }
    return &roomsOf(blocks_)[taken_++];
  }

  // Takes back a room of this pool whose object has been destroyed.
  void giveBack(void* room) {
    Room* given = static_cast<Room*>(room);
    given->nextFree = free_;
    free_ = given;
  }

  // Gives back every block; the objects in them must have been destroyed.
  [[gnu::noinline]] void clear() {
    while (blocks_ != nullptr) {
      Block* doomed = blocks_;
      blocks_ = doomed->previous;
      HugePageAllocator<unsigned char>().deallocate(reinterpret_cast<unsigned char*>(doomed),
                                                    doomed->bytes);
    }
    held_ = 0;
    blockRooms_ = 0;
    taken_ = 0;
    free_ = nullptr;
  }

 private:
  union Room {
    Room* nextFree;
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  // The newest block links to the one taken before it; its rooms follow it.
  struct Block {
    Block* previous;
    std::size_t bytes;
  };
  static constexpr std::size_t kRoomsAt =
      (sizeof(Block) + alignof(Room) - 1) / alignof(Room) * alignof(Room);
  static_assert(alignof(Room) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  static Room* roomsOf(Block* block) {
    return reinterpret_cast<Room*>(reinterpret_cast<unsigned char*>(block) + kRoomsAt);
  }

  // Out of line, as clear(): the take that calls it is inlined where a node
  // is made, and neither should make that code larger.
  [[gnu::noinline]] void addBlock() {
    const bool large = held_ >= kLargeFrom;
    const std::size_t rooms =
        large ? (kLargePage - kRoomsAt) / sizeof(Room) : static_cast<std::size_t>(kSmallBlockRooms);
    const std::size_t bytes = large ? kLargePage : kRoomsAt + rooms * sizeof(Room);
    Block* block = reinterpret_cast<Block*>(HugePageAllocator<unsigned char>().allocate(bytes));
    block->previous = blocks_;
    block->bytes = bytes;
    blocks_ = block;
    held_ += bytes;
    blockRooms_ = rooms;
    taken_ = 0;
  }

  Block* blocks_ = nullptr;
  std::size_t held_ = 0;
  // The newest block's rooms and how many of them have been handed out.
  std::size_t blockRooms_ = 0;
  std::size_t taken_ = 0;
  Room* free_ = nullptr;
};

#endif  // TABULON_MODEL_ROOMPOOL_H
