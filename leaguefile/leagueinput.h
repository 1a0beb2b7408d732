#ifndef TABULON_LEAGUEFILE_LEAGUEINPUT_H
#define TABULON_LEAGUEFILE_LEAGUEINPUT_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "leaguefile/bytesource.h"
#include "leaguefile/leagueformat.h"
#include "leaguefile/loadresult.h"
#include "leaguefile/scan_internal.h"

// The league reader's view of its input: the reading steps of a text input
// stream (skip white space, take one character, read a decimal number, read
// a text field, skip up to a delimiter or a line end), done by scanning a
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
    if (!scan::whiteSpace(next_, end_)) skipWhiteSpaceAcrossChunks();
  }

  // Skips white space and reads an optional sign and decimal digits into a
  // signed 16-bit number. A value outside that range is not a number, as
  // for a stream; `value` is then unchanged. A read that fails at the end of
  // the input, as a stream's read then sets its end flag, is inputEnded.
  NumberRead readNumber(std::int16_t& value) {
    switch (scan::number(next_, end_, value)) {
      case scan::Number::read:
        return NumberRead::read;
      case scan::Number::notANumber:
        return NumberRead::notANumber;
      case scan::Number::needMore:
        break;
    }
    return readNumberAcrossChunks(value);
  }

  // Takes a text field: the characters up to the bar that ends it, which is
  // consumed and not stored, or up to the end of the input. At most
  // kMaxTextLength characters are kept; the rest of a longer field is
  // skipped up to and including its bar. Returns 0 when the field is kept
  // whole, otherwise the 1-based line on which the field starts.
  LineNumber readText(std::string& text) {
    const char* start = next_;
    switch (scan::text(next_, end_, kFieldEnd, kMaxTextLength, text)) {
      case scan::Text::whole:
        return 0;
      case scan::Text::cut:
        return lineNumberAt(start);
      case scan::Text::needMore:
        break;
    }
    return readTextAcrossChunks(text);
  }

  // Skips the rest of the line, however long, and its line feed.
  void skipLine() {
    if (!scan::skipPast(next_, end_, '\n')) skipLineAcrossChunks();
  }

  // Skips characters up to and including `delimiter`, at most `count`.
  void ignore(int count, char delimiter) {
    if (!scan::ignore(next_, end_, count, delimiter)) ignoreAcrossChunks(count, delimiter);
  }

  // For a reader that scans the chunk itself: the next byte and the end of
  // the chunk, and moving on to a place between them.
  const char* position() const { return next_; }
  const char* chunkEnd() const { return end_; }
  void advanceTo(const char* position) { next_ = position; }

  // The 1-based number of the line the next character stands on.
  LineNumber lineNumber() const { return lineNumberAt(next_); }

  // Whether the source failed to deliver its bytes; the input then counts
  // as ended.
  bool sourceFailed() const { return sourceFailed_; }

 private:
  // The ways that refill, taken at the end of a chunk only.
  [[gnu::cold]] bool refill();
  [[gnu::cold]] void skipWhiteSpaceAcrossChunks();
  [[gnu::cold]] NumberRead readNumberAcrossChunks(std::int16_t& value);
  [[gnu::cold]] LineNumber readTextAcrossChunks(std::string& text);
  [[gnu::cold]] void skipLineAcrossChunks();
  [[gnu::cold]] void ignoreAcrossChunks(int count, char delimiter);

  // The line of a place in the chunk.
  LineNumber lineNumberAt(const char* at) const;

  ByteSource& source_;
  // Left uninitialised: only the bytes read into it are ever looked at.
  std::unique_ptr<char[]> buffer_;
  std::size_t chunkSize_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  LineNumber linesBefore_ = 0;
  bool sourceFailed_ = false;
  bool ended_ = false;
};

#endif
