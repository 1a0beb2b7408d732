#ifndef TABULON_MODEL_KEYSET_H
#define TABULON_MODEL_KEYSET_H

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "model/orderkey.h"

// The keys of a sequence of records (each with an OrderKey `key`) that the
// caller keeps and appends to, answering whether a key is among them in
// about one look whatever their number (a league file out of order asks
// once for every game, at random places).
//
// A filter of 16 to 32 bits a record (three bits of one 64-byte line set for
// each key, kept on 2 MiB pages where the system gives them) says "surely
// not" for nearly every new key without a look elsewhere. Only when it says
// "maybe" are the records consulted: through a hash table with open
// addressing that holds the record numbers (8 bytes a slot, two to four
// slots a record), and among the newest records not yet in it, at most
// kUnhashed; those are put in the table together, each slot asked for
// before any is written, so that the table is written at the pace of memory
// rather than waiting for each slot in turn. `clear` gives the room back.
// Memory that cannot be obtained ends the program (std::bad_alloc is not
// caught).
class KeySet {
 public:
  // Adds `key` as the key of records[number] and returns true, or returns
  // false, adding nothing, when one of the records added before has it. The
  // records added are records[0] to records[number - 1], `number` the next.
  template <typename Record>
  bool add(const OrderKey& key, std::size_t number, const std::vector<Record>& records) {
    const std::uint64_t hash = hashOf(key);
    if (mayHold(hash) && holds(key, hash, number, records)) {
      return false;
    }
    if (number - hashed_ == kUnhashed) {
      hashNewest(number, records);
    }
    if (number + 1 > filterRecords_) {
      remakeFilter(number, records);
    }
    mark(hash);
    return true;
  }

  void clear() {
    filter_.reset();
    filterRecords_ = 0;
    filterMask_ = 0;
    slots_ = std::vector<std::uint64_t>();
    hashed_ = 0;
  }

 private:
  static constexpr std::size_t kUnhashed = 128;
  static constexpr std::size_t kLineBytes = 64;
  static constexpr std::size_t kLineWords = kLineBytes / sizeof(std::uint64_t);
  static constexpr std::size_t kHugePage = std::size_t{1} << 21;

  struct Line {
    std::uint64_t words[kLineWords];
  };
  struct Free {
    void operator()(Line* lines) const { ::operator delete (lines, std::align_val_t{kHugePage}); }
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

  void mark(std::uint64_t hash) {
    Line& line = filter_[(hash >> 32) & filterMask_];
    for (int bit = 0; bit < 3; ++bit) {
      const unsigned at = static_cast<unsigned>(hash >> (9 * bit)) & 511u;
      line.words[at / 64] |= std::uint64_t{1} << (at % 64);
    }
  }

  // Room for twice as many records (at least 2048), holding records[0] to
  // records[count - 1] again.
  template <typename Record>
  void remakeFilter(std::size_t count, const std::vector<Record>& records) {
    filterRecords_ = std::max<std::size_t>(2048, 2 * filterRecords_);
    // 16 bits a record: a line for 32 records.
    const std::size_t lines = filterRecords_ / 32;
    const std::size_t bytes = (lines * kLineBytes + kHugePage - 1) & ~(kHugePage - 1);
    filter_.reset(static_cast<Line*>(::operator new (bytes, std::align_val_t{kHugePage})));
    madvise(filter_.get(), bytes, MADV_HUGEPAGE);
    std::fill(filter_.get(), filter_.get() + lines, Line{});
    filterMask_ = lines - 1;
    for (std::size_t number = 0; number < count; ++number) {
      mark(hashOf(records[number].key));
    }
  }

  template <typename Record>
  bool holds(const OrderKey& key, std::uint64_t hash, std::size_t count,
             const std::vector<Record>& records) const {
    for (std::size_t number = hashed_; number < count; ++number) {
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
  template <typename Record>
  void hashNewest(std::size_t count, const std::vector<Record>& records) {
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
    std::vector<std::uint64_t> old(std::size_t{1} << bits, 0);
    old.swap(slots_);
    shift_ = 32 - bits;
    for (const std::uint64_t slot : old) {
      if (slot != 0) {
        place(slot);
      }
    }
  }

  std::unique_ptr<Line[], Free> filter_;
  std::size_t filterRecords_ = 0;
  std::size_t filterMask_ = 0;
  std::vector<std::uint64_t> slots_;
  int shift_ = 32;
  // records[0] to records[hashed_ - 1] are in the hash table.
  std::size_t hashed_ = 0;
};

#endif  // TABULON_MODEL_KEYSET_H
