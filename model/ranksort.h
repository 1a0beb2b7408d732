#ifndef TABULON_MODEL_RANKSORT_H
#define TABULON_MODEL_RANKSORT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "model/orderkey.h"

// Sorts `records` (each with an OrderKey `key`) by the rank of their keys,
// `high` then `low`, keeping records of equal rank in the order they had: a
// least significant digit radix sort by bytes, which passes over the records
// once to count every byte of every rank and then once for each byte that
// is not the same in all of them (a list's dates differ in a few bytes
// only). `scratch` is working room, left holding no meaning.
template <typename Records>
void sortByRank(Records& records, Records& scratch) {
  using Record = typename Records::value_type;
  static_assert(std::is_trivially_copyable_v<Record>);
  constexpr int kLowBytes = 4;
  constexpr int kBytes = kLowBytes + 8;
  const auto byteOf = [](const Record& record, int digit) {
    return digit < kLowBytes
               ? static_cast<unsigned>(record.key.low >> (8 * digit)) & 0xFFu
               : static_cast<unsigned>(record.key.high >> (8 * (digit - kLowBytes))) & 0xFFu;
  };
  std::vector<std::array<std::size_t, 256>> counts(kBytes);
  for (const Record& record : records) {
    for (int digit = 0; digit < kBytes; ++digit) {
      ++counts[static_cast<std::size_t>(digit)][byteOf(record, digit)];
    }
  }
  scratch.resize(records.size());
  for (int digit = 0; digit < kBytes; ++digit) {
    std::array<std::size_t, 256>& count = counts[static_cast<std::size_t>(digit)];
    if (records.empty() || count[byteOf(records.front(), digit)] == records.size()) {
      continue;
    }
    std::size_t start = 0;
    for (std::size_t& slot : count) {
      const std::size_t here = slot;
      slot = start;
      start += here;
    }
    for (const Record& record : records) {
      scratch[count[byteOf(record, digit)]++] = record;
    }
    records.swap(scratch);
  }
}

#endif  // TABULON_MODEL_RANKSORT_H
