#ifndef TABULON_MODEL_KEYSET_H
#define TABULON_MODEL_KEYSET_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/hugepageallocator.h"
#include "model/orderkey.h"

// The keys of a sequence of records (each with an OrderKey `key`) that the
// caller keeps and appends to, answering whether a key is among them in
// about one look whatever their number (a league file out of order asks
// once for every game, at random places).
//
// A filter of 16 to 32 bits a record (three bits of one 64-byte line set for
// each key) says "surely not" for nearly every new key without a look
// elsewhere. Only when it says "maybe" are the records consulted: through a
// hash table with open addressing that holds the record numbers (8 bytes a
// slot, two to four slots a record), and among the newest records not yet in
// it, at most kUnhashed; those are put in the table together, each slot
// asked for before any is written, so that the table is written at the pace
// of memory rather than waiting for each slot in turn. Both live on large
// pages where the system has them (HugePageAllocator). `clear` gives the
// room back. Memory that cannot be obtained ends the program (std::bad_alloc
// is not caught).
class KeySet {
 public:
  // Returns true when no record of `records` has `key`, which is then taken
  // as the key of the record the caller appends next; false otherwise. The
  // records are those of the last call and those appended since (all with
  // keys unlike one another), which the set takes in first: so it may be
  // given a sequence of records at any time, and then its newer records.
  template <typename Records>
  bool add(const OrderKey& key, const Records& records) {
    for (; taken_ < records.size(); ++taken_) {
      take(hashOf(records[taken_].key), taken_, records);
    }
    const std::uint64_t hash = hashOf(key);
    if (mayHold(hash) && holds(key, hash, records)) {
      return false;
    }
    take(hash, taken_++, records);
    return true;
  }

  void clear() {
    filter_ = std::vector<Line, HugePageAllocator<Line>>();
    filterRecords_ = 0;
    filterMask_ = 0;
    slots_ = std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>>();
    hashed_ = 0;
    taken_ = 0;
  }

 private:
  static constexpr std::size_t kUnhashed = 128;
  static constexpr std::size_t kLineBytes = 64;
  static constexpr std::size_t kLineWords = kLineBytes / sizeof(std::uint64_t);

  struct Line {
    std::uint64_t words[kLineWords];
  };

  static std::uint64_t hashOf(const OrderKey& key) {
    std::uint64_t hash = key.high * 0x9E3779B97F4A7C15u ^
                         (std::uint64_t{key.low} << 32 | key.identity) * 0xC2B2AE3D27D4EB4Fu;
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9u;
    return hash ^ hash >> 32;
  }

  // The filter's line is chosen by the hash's high bits, its three bits by
  // three groups of 9 low bits; the hash table's slot by the high bits too.
  bool mayHold(std::uint64_t hash) const {
    if (filterMask_ == 0) {
      return false;
    }
    const Line& line = filter_[(hash >> 32) & filterMask_];
    for (int bit = 0; bit < 3; ++bit) {
      const unsigned at = static_cast<unsigned>(hash >> (9 * bit)) & 511u;
      if ((line.words[at / 64] >> (at % 64) & 1u) == 0) {
        return false;
      }
    }
    return true;
  }

  // Takes the key of that hash as the key of records[number].
  template <typename Records>
  void take(std::uint64_t hash, std::size_t number, const Records& records) {
    if (number - hashed_ == kUnhashed) {
      hashNewest(number, records);
    }
    if (number + 1 > filterRecords_) {
      remakeFilter(number, records);
    }
    mark(hash);
  }

  void mark(std::uint64_t hash) {
    Line& line = filter_[(hash >> 32) & filterMask_];
    for (int bit = 0; bit < 3; ++bit) {
      const unsigned at = static_cast<unsigned>(hash >> (9 * bit)) & 511u;
      line.words[at / 64] |= std::uint64_t{1} << (at % 64);
    }
  }

  // Room for twice as many records (at least 2048), holding records[0] to
  // records[count - 1] again.
  template <typename Records>
  void remakeFilter(std::size_t count, const Records& records) {
    filterRecords_ = std::max<std::size_t>(2048, 2 * filterRecords_);
    // 16 bits a record: a line for 32 records.
    const std::size_t lines = filterRecords_ / 32;
    filter_.assign(lines, Line{});
    filterMask_ = lines - 1;
    for (std::size_t number = 0; number < count; ++number) {
      mark(hashOf(records[number].key));
    }
  }

  template <typename Records>
  bool holds(const OrderKey& key, std::uint64_t hash, const Records& records) const {
    for (std::size_t number = hashed_; number < taken_; ++number) {
      if (records[number].key == key) {
        return true;
      }
    }
    if (slots_.empty()) {
      return false;
    }
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = tag >> shift_; slots_[at] != 0; at = (at + 1) & (slots_.size() - 1)) {
      if (static_cast<std::uint32_t>(slots_[at] >> 32) == tag &&
          records[static_cast<std::uint32_t>(slots_[at]) - 1].key == key) {
        return true;
      }
    }
    return false;
  }

  // A slot holds the upper half of the key's hash and one more than the
  // record's number, 0 when empty; the hash's leading bits choose the slot,
  // so a larger table places every slot again from what the slots hold.
  template <typename Records>
  void hashNewest(std::size_t count, const Records& records) {
    if (2 * count > slots_.size()) {
      growTable(2 * count);
    }
    std::array<std::uint64_t, kUnhashed> newest;
    for (std::size_t i = 0; i < count - hashed_; ++i) {
      const std::uint64_t hash = hashOf(records[hashed_ + i].key);
      newest[i] = (hash >> 32) << 32 | static_cast<std::uint32_t>(hashed_ + i + 1);
      __builtin_prefetch(&slots_[static_cast<std::uint32_t>(hash >> 32) >> shift_], 1);
    }
    for (std::size_t i = 0; i < count - hashed_; ++i) {
      place(newest[i]);
    }
    hashed_ = count;
  }

  void place(std::uint64_t slot) {
    std::size_t at = static_cast<std::uint32_t>(slot >> 32) >> shift_;
    while (slots_[at] != 0) {
      at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = slot;
  }

  // At least `wanted` slots, a power of two.
  void growTable(std::size_t wanted) {
    int bits = 4;
    while ((std::size_t{1} << bits) < wanted) {
      ++bits;
    }
    std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> old(std::size_t{1} << bits, 0);
    old.swap(slots_);
    shift_ = 32 - bits;
    for (const std::uint64_t slot : old) {
      if (slot != 0) {
        place(slot);
      }
    }
  }

  std::vector<Line, HugePageAllocator<Line>> filter_;
  std::size_t filterRecords_ = 0;
  std::size_t filterMask_ = 0;
  std::vector<std::uint64_t, HugePageAllocator<std::uint64_t>> slots_;
  int shift_ = 32;
  // records[0] to records[hashed_ - 1] are in the hash table, and the keys
  // of records[0] to records[taken_ - 1] in the filter.
  std::size_t hashed_ = 0;
  std::size_t taken_ = 0;
};

#endif  // TABULON_MODEL_KEYSET_H
