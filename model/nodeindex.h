#ifndef TABULON_MODEL_NODEINDEX_H
#define TABULON_MODEL_NODEINDEX_H

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

// A sequence of small trivially copyable entries kept in chunks of at most
// kChunkEntries contiguous entries, with a vector above them that holds each
// chunk and a copy of its last entry: the ordered list's index over its
// nodes. Finding a place is a binary search over the copies, which lie
// together, then one within a chunk, whose lines are all asked for at once,
// so a search waits for memory about twice however many entries there are;
// an insert or an erase moves entries within one chunk. A full chunk splits in
// two halves, except that appending to a full last chunk starts a new one, so
// a sequence filled in order keeps its chunks full. An emptied chunk is given
// back. The copies serve the searches only: an entry changed in place through
// operator[] keeps what a search reads (its key) unchanged.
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
    return {position.chunk - 1, chunks_[position.chunk - 1].chunk->count - 1};
  }
  Position after(Position position) const {
    if (position.slot + 1 < chunks_[position.chunk].chunk->count) {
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
    std::size_t low = 0;
    std::size_t high = chunks_.size();
    while (low < high) {
      const std::size_t middle = low + (high - low) / 2;
      if (holds(chunks_[middle].last)) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    if (low == chunks_.size()) {
      return end();
    }
    const Chunk& chunk = *chunks_[low].chunk;
    const char* bytes = reinterpret_cast<const char*>(chunk.entries);
    for (std::size_t offset = 0; offset < sizeof(Entry) * static_cast<std::size_t>(chunk.count);
         offset += kLineBytes) {
      __builtin_prefetch(bytes + offset);
    }
    int first = 0;
    int last = chunk.count - 1;
    while (first < last) {
      const int middle = first + (last - first) / 2;
      if (holds(chunk.entries[middle])) {
        last = middle;
      } else {
        first = middle + 1;
      }
    }
    return {low, first};
  }

  // Puts `entry` before the entry at `position` (at the end for the end).
  void insert(Position position, const Entry& entry) {
    if (chunks_.empty()) {
      chunks_.push_back({entry, new Chunk});
    }
    if (atEnd(position)) {
      position = {chunks_.size() - 1, chunks_.back().chunk->count};
    }
    Chunk* chunk = chunks_[position.chunk].chunk;
    if (chunk->count == kChunkEntries) {
      Chunk* fresh = new Chunk;
      chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(position.chunk) + 1,
                     {entry, fresh});
      if (position.slot == kChunkEntries) {
        position = {position.chunk + 1, 0};
      } else {
        constexpr int kHalf = kChunkEntries / 2;
        std::memcpy(fresh->entries, chunk->entries + kHalf, sizeof(Entry) * kHalf);
        fresh->count = kHalf;
        chunk->count = kHalf;
        refresh(position.chunk);
        refresh(position.chunk + 1);
        if (position.slot > kHalf) {
          position = {position.chunk + 1, position.slot - kHalf};
        }
      }
      chunk = chunks_[position.chunk].chunk;
    }
    std::memmove(chunk->entries + position.slot + 1, chunk->entries + position.slot,
                 sizeof(Entry) * static_cast<std::size_t>(chunk->count - position.slot));
    chunk->entries[position.slot] = entry;
    ++chunk->count;
    refresh(position.chunk);
  }

  void erase(Position position) {
    Chunk* chunk = chunks_[position.chunk].chunk;
    --chunk->count;
    std::memmove(chunk->entries + position.slot, chunk->entries + position.slot + 1,
                 sizeof(Entry) * static_cast<std::size_t>(chunk->count - position.slot));
    if (chunk->count == 0) {
      delete chunk;
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(position.chunk));
    } else {
      refresh(position.chunk);
    }
  }

  void clear() {
    for (const Ref& ref : chunks_) {
      delete ref.chunk;
    }
    chunks_.clear();
    chunks_.shrink_to_fit();
  }

 private:
  static constexpr int kChunkEntries = 128;
  static constexpr std::size_t kLineBytes = 64;

  struct Chunk {
    int count = 0;
    Entry entries[kChunkEntries];
  };

  // A chunk and a copy of its last entry.
  struct Ref {
    Entry last;
    Chunk* chunk;
  };

  void refresh(std::size_t index) {
    Ref& ref = chunks_[index];
    ref.last = ref.chunk->entries[ref.chunk->count - 1];
  }

  std::vector<Ref> chunks_;
};

#endif  // TABULON_MODEL_NODEINDEX_H
