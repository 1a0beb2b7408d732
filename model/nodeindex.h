#ifndef TABULON_MODEL_NODEINDEX_H
#define TABULON_MODEL_NODEINDEX_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "model/roompool.h"

// A sequence of small trivially copyable entries kept in chunks of at most
// kChunkEntries contiguous entries, with a vector above them that holds each
// chunk and a copy of its last entry: the ordered list's index over its
// nodes. Finding a place is a binary search over the copies, which lie
// together, then one within a chunk, whose lines are all asked for at once,
// so a search waits for memory about twice however many entries there are;
// an insert or an erase moves entries within one chunk. A full chunk splits in
// two halves, except that appending to a full last chunk starts a new one, so
// a sequence filled in order keeps its chunks full. Chunks come from a pool
// (RoomPool, on large pages once the index is large); an emptied chunk goes
// back to it for the next split. The copies serve the searches only: an entry changed in place
// through operator[] keeps what a search reads (its key) unchanged.
//
// Positions are valid until the next insert or erase. Memory that cannot be
// obtained ends the program (std::bad_alloc is not caught).
template <typename Entry>
class NodeIndex {
  static_assert(std::is_trivially_copyable_v<Entry>);

 public:
  struct Position {
    std::size_t chunk = 0;
    int slot = 0;
  };

  NodeIndex() = default;
  NodeIndex(const NodeIndex&) = delete;
  NodeIndex& operator=(const NodeIndex&) = delete;
  ~NodeIndex() { clear(); }

  bool empty() const { return chunks_.empty(); }
  Position end() const { return {chunks_.size(), 0}; }
  bool atBegin(Position position) const { return position.chunk == 0 && position.slot == 0; }
  bool atEnd(Position position) const { return position.chunk == chunks_.size(); }
  // The position before (after) `position`, which must not be the first (the end).
  Position before(Position position) const {
    if (position.slot > 0) {
      return {position.chunk, position.slot - 1};
    }
    return {position.chunk - 1, chunks_[position.chunk - 1].count - 1};
  }
  Position after(Position position) const {
    if (position.slot + 1 < chunks_[position.chunk].count) {
      return {position.chunk, position.slot + 1};
    }
    return {position.chunk + 1, 0};
  }
  Entry& operator[](Position position) {
    return chunks_[position.chunk].chunk->entries[position.slot];
  }
  // The last entry as searches see it.
  const Entry& back() const { return chunks_.back().last; }

  // The first position whose entry satisfies `holds`, or the end; `holds` must
  // be false for a leading part of the sequence and true for the rest.
  template <typename Predicate>
  Position firstWhere(Predicate holds) const {
    std::size_t group = 0;
    std::size_t groups = groupLasts_.size();
    while (group < groups) {
      const std::size_t middle = group + (groups - group) / 2;
      if (holds(groupLasts_[middle])) {
        groups = middle;
      } else {
        group = middle + 1;
      }
    }
    if (group == groupLasts_.size()) {
      return end();
    }
    std::size_t low = group * kGroupChunks;
    std::size_t high = std::min(low + kGroupChunks, chunks_.size());
    prefetch(&chunks_[low], high - low);
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (holds(chunks_[middle].last)) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    const Ref& ref = chunks_[low];
    prefetch(ref.chunk->entries, static_cast<std::size_t>(ref.count));
    int first = 0;
    int last = ref.count - 1;
    while (first < last) {
      const int middle = first + (last - first) / 2;
      if (holds(ref.chunk->entries[middle])) {
        last = middle;
      } else {
        first = middle + 1;
      }
    }
    return {low, first};
  }

  // Puts `entry` before the entry at `position` (at the end for the end).
  void insert(Position position, const Entry& entry) {
    std::size_t regroupFrom = kUnchanged;
    if (chunks_.empty()) {
      chunks_.push_back({entry, newChunk(), 0});
      regroupFrom = 0;
    }
    if (atEnd(position)) {
      position = {chunks_.size() - 1, chunks_.back().count};
    }
    if (chunks_[position.chunk].count == kChunkEntries) {
      regroupFrom = std::min(regroupFrom, position.chunk);
      chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(position.chunk) + 1,
                     {entry, newChunk(), 0});
      if (position.slot == kChunkEntries) {
        position = {position.chunk + 1, 0};
      } else {
        constexpr int kHalf = kChunkEntries / 2;
        Ref& full = chunks_[position.chunk];
        Ref& fresh = chunks_[position.chunk + 1];
        std::memcpy(fresh.chunk->entries, full.chunk->entries + kHalf, sizeof(Entry) * kHalf);
        fresh.count = kHalf;
        full.count = kHalf;
        refresh(full);
        refresh(fresh);
        if (position.slot > kHalf) {
          position = {position.chunk + 1, position.slot - kHalf};
        }
      }
    }
    Ref& ref = chunks_[position.chunk];
    Entry* entries = ref.chunk->entries;
    std::memmove(entries + position.slot + 1, entries + position.slot,
                 sizeof(Entry) * static_cast<std::size_t>(ref.count - position.slot));
    entries[position.slot] = entry;
    ++ref.count;
    refresh(ref);
    if (regroupFrom == kUnchanged) {
      noteLast(position.chunk);
    } else {
      regroup(regroupFrom);
    }
  }

  void erase(Position position) {
    Ref& ref = chunks_[position.chunk];
    Entry* entries = ref.chunk->entries;
    --ref.count;
    std::memmove(entries + position.slot, entries + position.slot + 1,
                 sizeof(Entry) * static_cast<std::size_t>(ref.count - position.slot));
    if (ref.count == 0) {
      chunkRooms_.giveBack(ref.chunk);
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(position.chunk));
      regroup(position.chunk);
    } else {
      refresh(ref);
      noteLast(position.chunk);
    }
  }

  void clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    groupLasts_.clear();
    groupLasts_.shrink_to_fit();
    chunkRooms_.clear();
  }

 private:
  static constexpr int kChunkEntries = 128;
  static constexpr std::size_t kGroupChunks = 16;
  static constexpr std::size_t kLineBytes = 64;
  static constexpr std::size_t kUnchanged = static_cast<std::size_t>(-1);

  struct Chunk {
    Entry entries[kChunkEntries];
  };

  // A chunk, a copy of its last entry and how many entries it holds, so
  // that a search asks for the chunk's lines before it reads any of them.
  struct Ref {
    Entry last;
    Chunk* chunk;
    int count;
  };

  static void refresh(Ref& ref) { ref.last = ref.chunk->entries[ref.count - 1]; }
  Chunk* newChunk() { return new (chunkRooms_.take()) Chunk; }

  // Asks for the lines of `count` items at once, so that a search waits for
  // memory once for them rather than at each of its steps.
  template <typename Item>
  static void prefetch(const Item* items, std::size_t count) {
    const char* bytes = reinterpret_cast<const char*>(items);
    for (std::size_t offset = 0; offset < sizeof(Item) * count; offset += kLineBytes) {
      __builtin_prefetch(bytes + offset);
    }
  }

  // The last chunk of `group` (the last of all for the last group).
  std::size_t groupEnd(std::size_t group) const {
    return std::min(group * kGroupChunks + kGroupChunks, chunks_.size()) - 1;
  }
  // Copies the last entry of chunk `chunk` to its group's when it ends the group.
  void noteLast(std::size_t chunk) {
    const std::size_t group = chunk / kGroupChunks;
    if (groupEnd(group) == chunk) {
      groupLasts_[group] = chunks_[chunk].last;
    }
  }
  // Makes the groups' last entries anew from the group of chunk `chunk` on,
  // after chunks were added or removed there.
  void regroup(std::size_t chunk) {
    const std::size_t groups = (chunks_.size() + kGroupChunks - 1) / kGroupChunks;
    groupLasts_.resize(groups);
    for (std::size_t group = chunk / kGroupChunks; group < groups; ++group) {
      groupLasts_[group] = chunks_[groupEnd(group)].last;
    }
  }

  std::vector<Ref> chunks_;
  // The last entry of each group of kGroupChunks chunks, which a search
  // looks through first: they lie in few lines that stay in the caches, and
  // then the group's chunks, 640 bytes asked for at once, where a search of
  // all the chunks' copies (600 KB for a million entries) would wait for
  // memory at each of its last steps.
  std::vector<Entry> groupLasts_;
  RoomPool<Chunk, 1> chunkRooms_;
};

#endif  // TABULON_MODEL_NODEINDEX_H
