/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8 text. Two tables hold the
 * glyphs outside ASCII: kLow for bytes below 0x20 and kHigh from 0x7F up, so an index into them is
 * the byte or the byte less 0x7F. The text functions go character by character through the
 * single-character ones.
 */
#include "terminal/codepage437.h"

namespace {

// Byte 0x00 shows as a blank; 0x20-0x7E are ASCII.
constexpr std::u32string_view kLow = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view kHigh =
    U"⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌"
    U"█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

static_assert(kLow.size() == 0x20);
// Bytes 0x7F to 0xFF make 0x81 entries; a glyph too few or too many would shift the bytes after
// it.
static_assert(kHigh.size() == 0x81);

}  // namespace

char32_t cp437ToUnicode(uchar byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  // Byte 0x82 takes entry 3, which is é.
  return kHigh[byte - 0x7F];
}

std::optional<uchar> unicodeToCp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<uchar>(c);
  if (c < 0x20) return std::nullopt;
  // Entry 0 is the blank, already answered above as 0x20.
  for (std::size_t i = 1; i < kLow.size(); ++i) {
    if (kLow[i] == c) return static_cast<uchar>(i);
  }
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == c) return static_cast<uchar>(0x7F + i);
  }
  return std::nullopt;
}

// The lead byte tells the length and each further byte carries six bits: U+00E9 becomes C3 A9,
// U+2022 becomes E2 80 A2.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Length 0 marks a byte that cannot start a character, such as a continuation byte.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; whole && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      whole = (next >> 6) == 0x2;
      c = (c << 6) | (next & 0x3F);
    }
    const std::optional<uchar> byte = whole ? unicodeToCp437(c) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    // A whole character the code page lacks gives one "?" for all its bytes. A broken one gives
    // "?" for its first byte only, and reading starts again at the next byte.
    i += whole ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<uchar>(c)));
  return out;
}
