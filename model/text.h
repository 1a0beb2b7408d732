#ifndef TABULON_MODEL_TEXT_H
#define TABULON_MODEL_TEXT_H

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

// Texts are std::string values of 8-bit characters.

// The longest field `readField` takes in one call.
inline constexpr int kMaxFieldLength = 255;

// Reads characters up to `delimiter`, which is consumed and not stored, or up
// to the end of the input. After kMaxFieldLength characters reading stops and
// the rest of the field, delimiter included, stays in the stream. A stream that
// has already failed, or is at its end, gives the empty text. Meeting the end
// of the input sets eofbit; taking nothing at all (not even the delimiter) also
// sets failbit.
std::string readField(std::istream& in, char delimiter);

// The characters of `line` from column `start` (0-based), at most `count` of
// them, with trailing blanks (code 32 only) removed. Empty when `start` is
// negative or not less than the length, or when `count` is not positive.
std::string cutField(std::string_view line, int start, int count);

// The control bytes, which no text of a league holds when it comes in through a dialog, an
// import or the command line: below 0x20 (a line feed, an escape) and 0x7F. A terminal obeys
// them, and a line feed would break the league file's one record a line.
constexpr bool isControlByte(char c) {
  return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
}
bool holdsControlByte(std::string_view text);

// The character at `index`, or the NUL character when the index is negative
// or not less than the length.
char charAt(std::string_view text, int index);

// The text order: character by character as unsigned 8-bit codes, a prefix
// before the longer text. -1, 0 or 1 as `a` is before, equal to or after `b`.
// (std::string's own relational operators give the same order.)
std::int16_t compareText(std::string_view a, std::string_view b);

// Reads a decimal number the way the league's readers do: white space is
// skipped, then an optional sign and decimal digits are taken (leading zeros do
// not change the base). Without a digit, or for a number outside the signed
// 16-bit range, failbit is set and `value` keeps what it held.
std::istream& readNumber(std::istream& in, std::int16_t& value);

#endif  // TABULON_MODEL_TEXT_H
