#ifndef TABULON_LEAGUEFILE_SCAN_INTERNAL_H
#define TABULON_LEAGUEFILE_SCAN_INTERNAL_H

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The reading steps of a text stream over the bytes [next, end) of a piece
// of input that may go on beyond `end`. A step that cannot be finished
// before `end` says so and leaves `next` (and its output) as it was, so the
// caller can fetch more input and take the step again.
namespace scan {

inline bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Eight bytes taken as one word, with the first byte lowest.
inline std::uint64_t word(const char* at) {
  std::uint64_t value = 0;
  std::memcpy(&value, at, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

// The top bit of every byte of `value` that is zero, and no other bit: the
// sum sets the top bit of exactly the bytes that are not zero.
inline std::uint64_t zeroBytes(std::uint64_t value) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((value & kLow7) + kLow7) | value) & ~kLow7;
}

// `c` in every byte of a word.
constexpr std::uint64_t everyByte(char c) {
  return 0x0101010101010101ULL * static_cast<unsigned char>(c);
}

// The magnitude of the most negative 16-bit number. Digits beyond the range
// are still taken, as a stream takes them, with the magnitude held just
// above it.
inline constexpr std::int32_t kNumberLimit = 32768;

// Skips blanks, tabs, line ends, vertical tabs and form feeds; false when
// `end` is reached (the skipped bytes stay skipped).
inline bool whiteSpace(const char*& next, const char* end) {
  while (next != end && isWhiteSpace(*next)) ++next;
  return next != end;
}

enum class Number { read, notANumber, needMore };

// White space, an optional sign and decimal digits, into a signed 16-bit
// number. notANumber (no digit, or a value outside the range) leaves `next`
// after the white space and the sign, where a stream stops, and `value` as
// it was.
inline Number number(const char*& next, const char* end, std::int16_t& value) {
  const char* scan = next;
  if (!whiteSpace(scan, end)) return Number::needMore;
  bool negative = false;
  if (*scan == '-' || *scan == '+') {
    negative = *scan++ == '-';
    if (scan == end) return Number::needMore;
  }
  if (!isDigit(*scan)) {
    next = scan;
    return Number::notANumber;
  }
  std::int32_t magnitude = 0;
  while (scan != end && isDigit(*scan)) {
    magnitude = std::min(magnitude * 10 + (*scan++ - '0'), kNumberLimit + 1);
  }
  if (scan == end) return Number::needMore;
  next = scan;
  if (magnitude > (negative ? kNumberLimit : kNumberLimit - 1)) return Number::notANumber;
  value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
  return Number::read;
}

enum class Text { whole, cut, needMore };

// The characters up to `delimiter`, which is consumed and not stored, into
// `text`: at most `keep` of them, the rest skipped (cut). needMore when
// `end` comes before the delimiter; `next` and `text` are then unchanged.
inline Text text(const char*& next, const char* end, char delimiter, std::size_t keep,
                 std::string& text) {
  const auto* found =
      static_cast<const char*>(std::memchr(next, delimiter, static_cast<std::size_t>(end - next)));
  if (found == nullptr) return Text::needMore;
  const auto length = static_cast<std::size_t>(found - next);
  text.assign(next, std::min(length, keep));
  next = found + 1;
  return length > keep ? Text::cut : Text::whole;
}

// Skips characters up to and including `delimiter`; false when `end` comes
// first (everything up to it is skipped).
inline bool skipPast(const char*& next, const char* end, char delimiter) {
  const auto* found =
      static_cast<const char*>(std::memchr(next, delimiter, static_cast<std::size_t>(end - next)));
  next = found == nullptr ? end : found + 1;
  return found != nullptr;
}

// Skips characters up to and including `delimiter`, at most `count`.
inline bool ignore(const char*& next, const char* end, int count, char delimiter) {
  const char* scan = next;
  for (int i = 0; i < count; ++i) {
    if (scan == end) return false;
    if (*scan++ == delimiter) break;
  }
  next = scan;
  return true;
}

}  // namespace scan

#endif
