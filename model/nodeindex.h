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
// kChunkEntries contiguous entries, the chunks in groups of at most
// kGroupChunks, each group holding its chunks and a copy of each one's last
// entry, and a vector above the groups with a copy of each group's last
// entry: the ordered list's index over its nodes, a tree of three levels
// whose top is one sorted vector. Finding a place is a binary search over
// the groups' copies, which lie together and stay in the caches, then over
// one group's copies and within one chunk, whose lines are each asked for at
// once, so that a search waits for memory about twice however many entries
// there are. An insert or an erase moves entries within one chunk, and
// chunks within one group; only a group made or emptied moves the vectors
// above, one entry for every 400 to 1,000 of the sequence. A full chunk or
// group splits in two halves; appending starts a new one before the last is
// full (see placeAtEnd). Chunks and groups come from pools (RoomPool, on
// large pages once the index is large); an emptied one goes back to its pool
// for the next split. The copies serve the searches only: an entry changed
// in place through operator[] keeps what a search reads (its key) unchanged.
//
// Positions are valid until the next insert or erase. Memory that cannot be
// obtained ends the program (std::bad_alloc is not caught).
template <typename Entry>
class NodeIndex {
  static_assert(std::is_trivially_copyable_v<Entry>);

 public:
  struct Position {
    std::size_t group = 0;
    int chunk = 0;
    int slot = 0;
  };

  NodeIndex() = default;
  NodeIndex(const NodeIndex&) = delete;
  NodeIndex& operator=(const NodeIndex&) = delete;
  ~NodeIndex() { clear(); }

  bool empty() const { return groups_.empty(); }
  Position end() const { return {groups_.size(), 0, 0}; }
  bool atBegin(Position position) const {
    return position.group == 0 && position.chunk == 0 && position.slot == 0;
  }
  bool atEnd(Position position) const { return position.group == groups_.size(); }
  // The position before (after) `position`, which must not be the first (the end).
  Position before(Position position) const {
    if (position.slot > 0) {
      return {position.group, position.chunk, position.slot - 1};
    }
    if (position.chunk > 0) {
      const Ref& ref = groups_[position.group]->refs[position.chunk - 1];
      return {position.group, position.chunk - 1, ref.count - 1};
    }
    const Group& group = *groups_[position.group - 1];
    return {position.group - 1, group.count - 1, group.refs[group.count - 1].count - 1};
  }
  Position after(Position position) const {
    const Group& group = *groups_[position.group];
    if (position.slot + 1 < group.refs[position.chunk].count) {
      return {position.group, position.chunk, position.slot + 1};
    }
    if (position.chunk + 1 < group.count) {
      return {position.group, position.chunk + 1, 0};
    }
    return {position.group + 1, 0, 0};
  }
  Entry& operator[](Position position) {
    return groups_[position.group]->refs[position.chunk].chunk->entries[position.slot];
  }
  // The last entry as searches see it.
  const Entry& back() const { return groupLasts_.back(); }

  // The first position whose entry satisfies `holds`, or the end; `holds` must
  // be false for a leading part of the sequence and true for the rest.
  template <typename Predicate>
  Position firstWhere(Predicate holds) const {
    const std::size_t low = firstOf(groupLasts_.data(), groupLasts_.size(), holds);
    if (low == groupLasts_.size()) {
      return end();
    }
    const Group& group = *groups_[low];
    prefetch(&group, 1);
    const int chunk = firstOf(group.refs, group.count, [&holds](const Ref& ref) {
      return holds(ref.last);
    });
    const Ref& ref = group.refs[chunk];
    prefetch(ref.chunk->entries, static_cast<std::size_t>(ref.count));
    return {low, chunk, firstOf(ref.chunk->entries, ref.count - 1, holds)};
  }

  // Puts `entry` before the entry at `position` (at the end for the end).
  void insert(Position position, const Entry& entry) {
    if (atEnd(position)) {
      position = placeAtEnd(entry);
    } else if (groups_[position.group]->refs[position.chunk].count == kChunkEntries) {
      position = splitChunk(position);
    }
    Group& group = *groups_[position.group];
    Ref& ref = group.refs[position.chunk];
    Entry* entries = ref.chunk->entries;
    std::memmove(entries + position.slot + 1, entries + position.slot,
                 sizeof(Entry) * static_cast<std::size_t>(ref.count - position.slot));
    entries[position.slot] = entry;
    ++ref.count;
    refresh(position.group, position.chunk);
  }

  void erase(Position position) {
    Group& group = *groups_[position.group];
    Ref& ref = group.refs[position.chunk];
    Entry* entries = ref.chunk->entries;
    --ref.count;
    std::memmove(entries + position.slot, entries + position.slot + 1,
                 sizeof(Entry) * static_cast<std::size_t>(ref.count - position.slot));
    if (ref.count > 0) {
      refresh(position.group, position.chunk);
      return;
    }
    chunkRooms_.giveBack(ref.chunk);
    --group.count;
    std::memmove(group.refs + position.chunk, group.refs + position.chunk + 1,
                 sizeof(Ref) * static_cast<std::size_t>(group.count - position.chunk));
    if (group.count > 0) {
      groupLasts_[position.group] = group.refs[group.count - 1].last;
      return;
    }
    groupRooms_.giveBack(&group);
    groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(position.group));
    groupLasts_.erase(groupLasts_.begin() + static_cast<std::ptrdiff_t>(position.group));
  }

  void clear() {
    groups_.clear();
    groups_.shrink_to_fit();
    groupLasts_.clear();
    groupLasts_.shrink_to_fit();
    chunkRooms_.clear();
    groupRooms_.clear();
  }

 private:
  static constexpr int kChunkEntries = 64;
  static constexpr int kGroupChunks = 16;
  static constexpr int kFilledChunkEntries = kChunkEntries * 3 / 4;
  static constexpr int kFilledGroupChunks = kGroupChunks * 3 / 4;
  static constexpr std::size_t kLineBytes = 64;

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

  struct Group {
    Ref refs[kGroupChunks];
    int count;
  };

  Chunk* newChunk() { return new (chunkRooms_.take()) Chunk; }
  Group* newGroup() { return new (groupRooms_.take()) Group; }

  // The first of `items[0]` to `items[last]` that satisfies `holds`, `last`
  // when none before it does. The compiler chooses each half with a branch
  // for the keys' field-by-field comparison; a guessed branch lets the next
  // steps start before the item has come, and a form that waits for each
  // comparison instead was slower at a million games (model/NOTES.md).
  template <typename Item, typename Count, typename Predicate>
  static Count firstOf(const Item* items, Count last, Predicate holds) {
    Count first = 0;
    Count length = last;
    while (length > 0) {
      const Count half = length / 2;
      const bool below = !holds(items[first + half]);
      first = below ? first + half + 1 : first;
      length = below ? length - half - 1 : half;
    }
    return first;
  }

  // Asks for the lines of `count` items at once, so that a search waits for
  // memory once for them rather than at each of its steps.
  template <typename Item>
  static void prefetch(const Item* items, std::size_t count) {
    const char* bytes = reinterpret_cast<const char*>(items);
    for (std::size_t offset = 0; offset < sizeof(Item) * count; offset += kLineBytes) {
      __builtin_prefetch(bytes + offset);
    }
  }

  // The copies of the last entry of chunk `chunk` of group `group`, after it changed.
  void refresh(std::size_t group, int chunk) {
    Group& owner = *groups_[group];
    Ref& ref = owner.refs[chunk];
    ref.last = ref.chunk->entries[ref.count - 1];
    if (chunk == owner.count - 1) {
      groupLasts_[group] = ref.last;
    }
  }

  // Where an entry appended goes: after the last chunk's last entry, or in a
  // new chunk when that one holds kFilledChunkEntries (in a new group when
  // the last group holds kFilledGroupChunks), so that a sequence filled in
  // order leaves room in every chunk and group for entries inserted later
  // (a league read and then added to) before any has to split.
  Position placeAtEnd(const Entry& entry) {
    if (!groups_.empty()) {
      Group& last = *groups_.back();
      const std::size_t group = groups_.size() - 1;
      const Ref& ref = last.refs[last.count - 1];
      if (ref.count < kFilledChunkEntries) {
        return {group, last.count - 1, ref.count};
      }
      if (last.count < kFilledGroupChunks) {
        last.refs[last.count] = {ref.last, newChunk(), 0};
        return {group, last.count++, 0};
      }
    }
    Group* fresh = newGroup();
    fresh->refs[0] = {entry, newChunk(), 0};
    fresh->count = 1;
    groups_.push_back(fresh);
    groupLasts_.push_back(entry);
    return {groups_.size() - 1, 0, 0};
  }

  // Makes room for one more entry in the full chunk at `position`: a new chunk
  // after it takes its second half (a full group first splits likewise).
  // Returns where the entry goes now.
  Position splitChunk(Position position) {
    if (groups_[position.group]->count == kGroupChunks) {
      position = splitGroup(position);
    }
    Group& group = *groups_[position.group];
    std::memmove(group.refs + position.chunk + 2, group.refs + position.chunk + 1,
                 sizeof(Ref) * static_cast<std::size_t>(group.count - position.chunk - 1));
    ++group.count;
    Ref& full = group.refs[position.chunk];
    Ref& fresh = group.refs[position.chunk + 1];
    constexpr int kHalf = kChunkEntries / 2;
    fresh = {full.last, newChunk(), kHalf};
    std::memcpy(fresh.chunk->entries, full.chunk->entries + kHalf, sizeof(Entry) * kHalf);
    full.count = kHalf;
    full.last = full.chunk->entries[kHalf - 1];
    if (position.slot > kHalf) {
      return {position.group, position.chunk + 1, position.slot - kHalf};
    }
    return position;
  }

  // Moves the second half of the full group at `position` into a new group
  // after it; returns where `position` is now.
  Position splitGroup(Position position) {
    constexpr int kHalf = kGroupChunks / 2;
    Group& full = *groups_[position.group];
    Group* fresh = newGroup();
    std::memcpy(fresh->refs, full.refs + kHalf, sizeof(Ref) * kHalf);
    fresh->count = kHalf;
    full.count = kHalf;
    const Entry freshLast = groupLasts_[position.group];
    groupLasts_[position.group] = full.refs[kHalf - 1].last;
    const auto at = static_cast<std::ptrdiff_t>(position.group) + 1;
    groups_.insert(groups_.begin() + at, fresh);
    groupLasts_.insert(groupLasts_.begin() + at, freshLast);
    if (position.chunk >= kHalf) {
      return {position.group + 1, position.chunk - kHalf, position.slot};
    }
    return position;
  }

  // The groups in order and a copy of each one's last entry, which a search
  // looks through first: they lie in few lines that stay in the caches.
  std::vector<Group*> groups_;
  std::vector<Entry> groupLasts_;
  // Every search reads a chunk at random, from memory once the index is large:
  // from 2 MiB (some 65,000 entries) the chunks go to large pages, so that at a
  // million entries 6% of them lie on small pages instead of a quarter (an
  // insert there 3-8% faster). The newest page, partly used, can cost a smaller
  // index up to 2 MiB (100,000 tied entries: 10 bytes more an entry).
  RoomPool<Chunk, 8, std::size_t{2} << 20> chunkRooms_;
  // A group's bytes are about a 28th of its chunks', and every search reads
  // one at random: the groups go to large pages once there are some 400 of
  // them (about 230,000 entries).
  RoomPool<Group, 4, std::size_t{256} << 10> groupRooms_;
};

#endif  // TABULON_MODEL_NODEINDEX_H
