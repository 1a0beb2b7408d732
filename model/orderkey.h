#ifndef TABULON_MODEL_ORDERKEY_H
#define TABULON_MODEL_ORDERKEY_H

#include <cstdint>

// A key that places an element in a consistent order without calling the
// comparison: elements of one family compare as their ranks (`high`, then
// `low`) do, and two of equal rank compare zero exactly when their
// `identity`s are equal. A type whose comparison has such a key declares its
// own `orderKey` beside the type: it fills `key` and returns true for the
// comparisons it knows, false for any other.
struct OrderKey {
  std::uint64_t high = 0;
  std::uint32_t low = 0;
  std::uint32_t identity = 0;
};

inline bool sameRank(const OrderKey& a, const OrderKey& b) {
  return a.high == b.high && a.low == b.low;
}

inline bool rankBefore(const OrderKey& a, const OrderKey& b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

inline bool operator==(const OrderKey& a, const OrderKey& b) {
  return sameRank(a, b) && a.identity == b.identity;
}

inline bool operator<(const OrderKey& a, const OrderKey& b) {
  return sameRank(a, b) ? a.identity < b.identity : rankBefore(a, b);
}

#endif  // TABULON_MODEL_ORDERKEY_H
