#ifndef TABULON_LEAGUEFILE_LEAGUEINPUT_H
#define TABULON_LEAGUEFILE_LEAGUEINPUT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "leaguefile/bytesource.h"
#include "model/text.h"

// The league reader's view of its input: the reading steps of a text input
// stream (skip white space, take one character, read a decimal number, read
// a field up to a delimiter, skip up to a delimiter), done by scanning a
// buffer that is refilled from the source a chunk at a time, so a file of
// any size is read with one chunk of memory. Once the input has ended every
// step finds nothing, as on a stream at its end. The source must outlive
// the input.
class LeagueInput {
 public:
  static constexpr std::size_t kChunkSize = 1 << 20;

  enum class NumberRead { read, notANumber, inputEnded };

  explicit LeagueInput(ByteSource& source, std::size_t chunkSize = kChunkSize);

  // The next character as an unsigned code, or -1 when the input has ended.
  int get() {
    if (next_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(*next_++);
  }

  // The next character without taking it, or -1 when the input has ended.
  int peek() {
    if (next_ == end_ && !refill()) return -1;
    return static_cast<unsigned char>(*next_);
  }

  // Skips blanks, tabs, line ends, vertical tabs and form feeds.
  void skipWhiteSpace() {
    while (next_ != end_ && isWhiteSpace(*next_)) ++next_;
    if (next_ == end_) skipWhiteSpaceAcrossChunks();
  }

  // Skips white space and reads an optional sign and decimal digits into a
  // signed 16-bit number. A value outside that range is not a number, as
  // for a stream; `value` is then unchanged. A read that fails at the end of
  // the input, as a stream's read then sets its end flag, is inputEnded.
  NumberRead readNumber(std::int16_t& value) {
    // Numbers that lie wholly inside the chunk, as nearly all do, are read
    // straight from it; the others go the way that refills.
    const char* scan = next_;
    while (scan != end_ && isWhiteSpace(*scan)) ++scan;
    bool negative = false;
    if (scan != end_ && (*scan == '-' || *scan == '+')) negative = *scan++ == '-';
    if (scan != end_ && isDigit(*scan)) {
      std::int32_t magnitude = 0;
      while (scan != end_ && isDigit(*scan)) {
        magnitude = std::min(magnitude * 10 + (*scan++ - '0'), kNumberLimit + 1);
      }
      if (scan != end_) {
        next_ = scan;
        if (magnitude > (negative ? kNumberLimit : kNumberLimit - 1)) {
          return NumberRead::notANumber;
        }
        value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
        return NumberRead::read;
      }
    }
    return readNumberAcrossChunks(value);
  }

  // Takes characters up to `delimiter`, which is consumed and not stored,
  // or up to the end of the input, but at most kMaxFieldLength of them: after
  // kMaxFieldLength characters the rest, delimiter included, stays in the input.
  void readField(char delimiter, std::string& field) {
    // A field that ends inside the chunk, as nearly all do, is taken
    // straight from it; the others go the way that refills.
    const char* limit =
        next_ + std::min(static_cast<std::ptrdiff_t>(kMaxFieldLength), end_ - next_);
    const char* scan = next_;
    while (scan != limit && *scan != delimiter) ++scan;
    if (scan != limit) {
      field.assign(next_, static_cast<std::size_t>(scan - next_));
      next_ = scan + 1;
    } else if (scan - next_ == kMaxFieldLength) {
      field.assign(next_, static_cast<std::size_t>(scan - next_));
      next_ = scan;
    } else {
      readFieldAcrossChunks(delimiter, field);
    }
  }

  // Skips characters up to and including `delimiter`, at most `count`.
  void ignore(int count, char delimiter) {
    if (end_ - next_ <= count) {
      ignoreAcrossChunks(count, delimiter);
      return;
    }
    for (int i = 0; i < count; ++i) {
      if (*next_++ == delimiter) return;
    }
  }

  // The 1-based number of the line the next character stands on.
  int lineNumber() const;

  // Whether the source failed to deliver its bytes; the input then counts
  // as ended.
  bool sourceFailed() const { return sourceFailed_; }

 private:
  // The magnitude of the most negative 16-bit number. Digits beyond the
  // range are still taken, as a stream takes them, with the magnitude held
  // just above it.
  static constexpr std::int32_t kNumberLimit = 32768;

  static bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  bool refill();
  void skipWhiteSpaceAcrossChunks();
  NumberRead readNumberAcrossChunks(std::int16_t& value);
  void readFieldAcrossChunks(char delimiter, std::string& field);
  void ignoreAcrossChunks(int count, char delimiter);

  ByteSource& source_;
  std::vector<char> buffer_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  int linesBefore_ = 0;
  bool sourceFailed_ = false;
  bool ended_ = false;
};

#endif
