#include "leaguefile/leagueinput.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Sixteen bytes compared at once (a vector type of the compiler's).
using Lanes = unsigned char __attribute__((vector_size(16)));

// The line feeds in [begin, end), sixteen bytes at a time: each lane of
// `sums` counts the line feeds it meets, at most 255 before it is added up.
LineNumber countLineFeeds(const char* begin, const char* end) {
  constexpr std::ptrdiff_t kWidth = sizeof(Lanes);
  constexpr std::ptrdiff_t kMostPerLane = 255;
  Lanes feeds;
  std::memset(&feeds, '\n', sizeof feeds);
  LineNumber count = 0;
  while (end - begin >= kWidth) {
    const char* blockEnd = begin + std::min((end - begin) / kWidth, kMostPerLane) * kWidth;
    Lanes sums = {};
    for (; begin != blockEnd; begin += kWidth) {
      Lanes bytes;
      std::memcpy(&bytes, begin, sizeof bytes);
      sums -= reinterpret_cast<Lanes>(bytes == feeds);
    }
    for (int lane = 0; lane < kWidth; ++lane) count += sums[lane];
  }
  return count + std::count(begin, end, '\n');
}

}  // namespace

LeagueInput::LeagueInput(ByteSource& source, std::size_t chunkSize)
    : source_(source),
      buffer_(new char[std::max<std::size_t>(chunkSize, 1)]),
      chunkSize_(std::max<std::size_t>(chunkSize, 1)) {
  next_ = end_ = buffer_.get();
}

// Lines of the chunk that is given up are counted before it goes, so that a
// damaged line can still be named.
bool LeagueInput::refill() {
  if (ended_) return false;
  linesBefore_ += countLineFeeds(buffer_.get(), end_);
  const long count = source_.read(buffer_.get(), chunkSize_);
  if (count <= 0) {
    sourceFailed_ = count < 0;
    ended_ = true;
    next_ = end_ = buffer_.get();
    return false;
  }
  next_ = buffer_.get();
  end_ = next_ + count;
  return true;
}

void LeagueInput::skipWhiteSpaceAcrossChunks() {
  for (;;) {
    while (next_ != end_ && scan::isWhiteSpace(*next_)) ++next_;
    if (next_ != end_ || !refill()) return;
  }
}

LeagueInput::NumberRead LeagueInput::readNumberAcrossChunks(std::int16_t& value) {
  skipWhiteSpace();
  if (next_ == end_) return NumberRead::inputEnded;
  bool negative = false;
  if (*next_ == '-' || *next_ == '+') {
    negative = *next_++ == '-';
    if (next_ == end_ && !refill()) return NumberRead::inputEnded;
  }
  if (!scan::isDigit(*next_)) return NumberRead::notANumber;
  std::int32_t magnitude = 0;
  for (;;) {
    while (next_ != end_ && scan::isDigit(*next_)) {
      magnitude = std::min(magnitude * 10 + (*next_++ - '0'), scan::kNumberLimit + 1);
    }
    if (next_ != end_ || !refill()) break;
  }
  if (magnitude > (negative ? scan::kNumberLimit : scan::kNumberLimit - 1)) {
    return next_ == end_ ? NumberRead::inputEnded : NumberRead::notANumber;
  }
  value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
  return NumberRead::read;
}

// The line is counted while the field's start is still in the chunk.
LineNumber LeagueInput::readTextAcrossChunks(std::string& text) {
  const LineNumber startLine = lineNumber();
  text.clear();
  bool cut = false;
  for (;;) {
    if (next_ == end_ && !refill()) break;
    const auto* found = static_cast<const char*>(
        std::memchr(next_, kFieldEnd, static_cast<std::size_t>(end_ - next_)));
    const char* stop = found == nullptr ? end_ : found;
    const auto count = static_cast<std::size_t>(stop - next_);
    const std::size_t room = kMaxTextLength - std::min(text.size(), kMaxTextLength);
    text.append(next_, std::min(count, room));
    cut = cut || count > room;
    next_ = found == nullptr ? end_ : found + 1;
    if (found != nullptr) break;
  }
  return cut ? startLine : 0;
}

void LeagueInput::skipLineAcrossChunks() {
  while (refill()) {
    if (scan::skipPast(next_, end_, '\n')) return;
  }
}

void LeagueInput::ignoreAcrossChunks(int count, char delimiter) {
  for (int i = 0; i < count; ++i) {
    const int c = get();
    if (c < 0 || c == static_cast<unsigned char>(delimiter)) return;
  }
}

LineNumber LeagueInput::lineNumberAt(const char* at) const {
  return linesBefore_ + countLineFeeds(buffer_.get(), at) + 1;
}
