#include "leaguefile/leagueinput.h"

#include <algorithm>
#include <cstring>

LeagueInput::LeagueInput(ByteSource& source, std::size_t chunkSize)
    : source_(source), buffer_(std::max<std::size_t>(chunkSize, 1)) {
  next_ = end_ = buffer_.data();
}

// Lines of the chunk that is given up are counted before it goes, so that a
// damaged line can still be named.
bool LeagueInput::refill() {
  if (ended_) return false;
  linesBefore_ +=
      static_cast<int>(std::count(static_cast<const char*>(buffer_.data()), end_, '\n'));
  const long count = source_.read(buffer_.data(), buffer_.size());
  if (count <= 0) {
    sourceFailed_ = count < 0;
    ended_ = true;
    next_ = end_ = buffer_.data();
    return false;
  }
  next_ = buffer_.data();
  end_ = next_ + count;
  return true;
}

void LeagueInput::skipWhiteSpaceAcrossChunks() {
  for (;;) {
    while (next_ != end_ && isWhiteSpace(*next_)) ++next_;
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
  if (!isDigit(*next_)) return NumberRead::notANumber;
  std::int32_t magnitude = 0;
  for (;;) {
    while (next_ != end_ && isDigit(*next_)) {
      magnitude = std::min(magnitude * 10 + (*next_++ - '0'), kNumberLimit + 1);
    }
    if (next_ != end_ || !refill()) break;
  }
  if (magnitude > (negative ? kNumberLimit : kNumberLimit - 1)) {
    return next_ == end_ ? NumberRead::inputEnded : NumberRead::notANumber;
  }
  value = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
  return NumberRead::read;
}

void LeagueInput::readFieldAcrossChunks(char delimiter, std::string& field) {
  constexpr auto kMaxField = static_cast<std::size_t>(kMaxFieldLength);
  field.clear();
  for (;;) {
    if (next_ == end_ && !refill()) return;
    const std::size_t room = kMaxField - field.size();
    const std::size_t count = std::min(room, static_cast<std::size_t>(end_ - next_));
    const char* found = static_cast<const char*>(std::memchr(next_, delimiter, count));
    if (found != nullptr) {
      field.append(next_, found);
      next_ = found + 1;
      return;
    }
    field.append(next_, count);
    next_ += count;
    if (field.size() == kMaxField) return;
  }
}

void LeagueInput::ignoreAcrossChunks(int count, char delimiter) {
  for (int i = 0; i < count; ++i) {
    const int c = get();
    if (c < 0 || c == static_cast<unsigned char>(delimiter)) return;
  }
}

int LeagueInput::lineNumber() const {
  return linesBefore_ +
         static_cast<int>(std::count(static_cast<const char*>(buffer_.data()), next_, '\n')) + 1;
}
