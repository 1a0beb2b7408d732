/*
 * Reads delimited fields and 16-bit numbers from a stream, and cuts, tests and compares text
 * already in memory. The two readers take characters straight from the stream's buffer and report
 * through the stream's state, so a caller learns of failure from the stream, not from the value.
 * The in-memory functions answer a position outside the text with an empty result.
 */
#include "model/text.h"

#include <limits>

std::string readField(std::istream& in, char delimiter) {
  std::string field;
  // `true` keeps leading blanks and line ends, which belong to the field.
  const std::istream::sentry ready(in, true);
  if (!ready) {
    return field;
  }
  using Traits = std::istream::traits_type;
  std::streambuf& source = *in.rdbuf();
  bool tookAny = false;
  // A field that reaches the limit returns with whatever follows it, even its delimiter, still
  // unread.
  while (field.size() < static_cast<std::size_t>(kMaxFieldLength)) {
    const Traits::int_type next = source.sbumpc();
    if (Traits::eq_int_type(next, Traits::eof())) {
      // Text that ends without a delimiter is still a field; the read fails only when there was
      // nothing to take.
      in.setstate(tookAny ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
      return field;
    }
    tookAny = true;
    const char c = Traits::to_char_type(next);
    if (c == delimiter) {
      return field;
    }
    field.push_back(c);
  }
  return field;
}

std::string cutField(std::string_view line, int start, int count) {
  if (start < 0 || count <= 0 || static_cast<std::size_t>(start) >= line.size()) {
    return {};
  }
  std::string_view field =
      line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
  const std::size_t end = field.find_last_not_of(' ');
  // Only trailing blanks go: "ab  cd" cut from 0 for 4 gives "ab", and a cut of blanks alone gives
  // an empty string.
  return std::string(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

bool holdsControlByte(std::string_view text) {
  for (const char c : text) {
    if (isControlByte(c)) return true;
  }
  return false;
}

char charAt(std::string_view text, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= text.size()) {
    return '\0';
  }
  return text[static_cast<std::size_t>(index)];
}

std::int16_t compareText(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned, so bytes from 128 up sort after ASCII whether or not char is signed.
    const auto left = static_cast<unsigned char>(a[i]);
    const auto right = static_cast<unsigned char>(b[i]);
    if (left != right) {
      return left < right ? -1 : 1;
    }
  }
  if (a.size() == b.size()) {
    return 0;
  }
  return a.size() < b.size() ? -1 : 1;
}

std::istream& readNumber(std::istream& in, std::int16_t& value) {
  const std::istream::sentry ready(in);
  if (!ready) {
    return in;
  }
  using Traits = std::istream::traits_type;
  std::streambuf& source = *in.rdbuf();
  Traits::int_type next = source.sgetc();
  bool negative = false;
  if (Traits::eq_int_type(next, Traits::to_int_type('-')) ||
      Traits::eq_int_type(next, Traits::to_int_type('+'))) {
    negative = Traits::eq_int_type(next, Traits::to_int_type('-'));
    next = source.snextc();
  }
  // The magnitude is capped just past the 16-bit range so long runs of
  // digits cannot overflow it.
  constexpr long kLimit = static_cast<long>(std::numeric_limits<std::int16_t>::max()) + 2;
  long magnitude = 0;
  bool anyDigit = false;
  while (!Traits::eq_int_type(next, Traits::eof())) {
    const char c = Traits::to_char_type(next);
    if (c < '0' || c > '9') {
      break;
    }
    anyDigit = true;
    magnitude = magnitude * 10 + (c - '0');
    // The cap is 32769, one past the largest magnitude allowed (that of -32768), so a capped
    // number fails with either sign. The loop still consumes the remaining digits.
    if (magnitude > kLimit) {
      magnitude = kLimit;
    }
    next = source.snextc();
  }
  std::ios::iostate state = std::ios::goodbit;
  if (Traits::eq_int_type(next, Traits::eof())) {
    state |= std::ios::eofbit;
  }
  const long number = negative ? -magnitude : magnitude;
  // On failure `value` keeps what it held.
  if (!anyDigit || number < std::numeric_limits<std::int16_t>::min() ||
      number > std::numeric_limits<std::int16_t>::max()) {
    state |= std::ios::failbit;
  } else {
    value = static_cast<std::int16_t>(number);
  }
  in.setstate(state);
  return in;
}
