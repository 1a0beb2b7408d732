/*
 * Converts between code page 437 bytes, Unicode characters and UTF-8 text. Two glyph tables cover
 * the bytes on either side of printable ASCII; they are indexed to go from byte to character and
 * searched to go back, so both directions rest on the same data. The text conversions work through
 * single characters: utf8ToCp437 decodes one and looks up its byte, cp437ToUtf8 looks up the
 * character and encodes it. The nearest forms are a separate lookup that utf8ToCp437 does not
 * consult; it writes "?" instead.
 */
#include "terminal/codepage437.h"

namespace {

// Byte 0x00 shows as a blank; 0x20-0x7E are ASCII.
constexpr std::u32string_view kLow = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
// Starts at byte 0x7F, so Ç at index 1 is byte 0x80.
constexpr std::u32string_view kHigh =
    U"⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌"
    U"█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// A glyph lost or added in a table would shift every byte after it; a wrong length stops the
// build.
static_assert(kLow.size() == 0x20);
static_assert(kHigh.size() == 0x81);

// Characters that share a nearest form, and that form. Latin letters lose their marks (a letter
// the code page has with the same mark stays: ő gives ö), ligatures and letters of their own are
// spelled out, the punctuation of word processors becomes plain characters, spaces of other widths
// a blank. Of the symbols drawn for control bytes, those met in spreadsheets get a form; the rest
// (☺, ♪, ◙ ...) are left without one.
struct NearestForm {
  std::u32string_view characters;
  // Every character here must itself have a byte in the code page, because nearestCp437Form
  // dereferences the lookup without testing it.
  std::u32string_view form;
};

constexpr NearestForm kNearestForms[] = {
    {U"ÀÁÂÃĀĂĄ", U"A"},
    {U"ãāăą", U"a"},
    {U"ĆĈĊČ", U"C"},
    {U"ćĉċč", U"c"},
    {U"ÐĎĐ", U"D"},
    {U"ðďđ", U"d"},
    {U"ÈÊËĒĔĖĘĚ", U"E"},
    {U"ēĕėęě", U"e"},
    {U"ĜĞĠĢ", U"G"},
    {U"ĝğġģ", U"g"},
    {U"ĤĦ", U"H"},
    {U"ĥħ", U"h"},
    {U"ÌÍÎÏĨĪĬĮİ", U"I"},
    {U"ĩīĭįı", U"i"},
    {U"Ĳ", U"IJ"},
    {U"ĳ", U"ij"},
    {U"Ĵ", U"J"},
    {U"ĵ", U"j"},
    {U"Ķ", U"K"},
    {U"ķĸ", U"k"},
    {U"ĹĻĽĿŁ", U"L"},
    {U"ĺļľŀł", U"l"},
    {U"ŃŅŇŊ", U"N"},
    {U"ńņňŋ", U"n"},
    {U"ŉ", U"'n"},
    {U"ÒÓÔÕØŌŎ", U"O"},
    {U"õøōŏ", U"o"},
    {U"Ő", U"Ö"},
    {U"ő", U"ö"},
    {U"Œ", U"OE"},
    {U"œ", U"oe"},
    {U"ŔŖŘ", U"R"},
    {U"ŕŗř", U"r"},
    {U"ŚŜŞŠȘ", U"S"},
    {U"śŝşšșſ", U"s"},
    {U"ŢŤŦȚ", U"T"},
    {U"ţťŧț", U"t"},
    {U"Þ", U"Th"},
    {U"þ", U"th"},
    {U"ÙÚÛŨŪŬŮŲ", U"U"},
    {U"ũūŭůų", U"u"},
    {U"Ű", U"Ü"},
    {U"ű", U"ü"},
    {U"Ŵ", U"W"},
    {U"ŵ", U"w"},
    {U"ÝŶŸ", U"Y"},
    {U"ýŷ", U"y"},
    {U"ŹŻŽ", U"Z"},
    {U"źżž", U"z"},
    {U"‘’‚‛′´ʼ", U"'"},
    {U"“”„‟″", U"\""},
    {U"‐‑‒–—―−", U"-"},
    {U"…", U"..."},
    {U"‹", U"<"},
    {U"›", U">"},
    {U"•", U"∙"},
    {U"→", U"->"},
    {U"←", U"<-"},
    {U"↔", U"<->"},
    {U"§", U"S"},
    {U"¶", U"P"},
    {U"©", U"(c)"},
    {U"®", U"(R)"},
    {U"™", U"TM"},
    {U"€", U"EUR"},
    {U"×", U"x"},
    {U"¹", U"1"},
    {U"³", U"3"},
    {U"¾", U"3/4"},
    {U"⁄∕", U"/"},
    {U"№", U"No"},
    {U"\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A\u202F\u205F\u3000", U" "},
    {U"\u00AD\u200B\u2060\uFEFF", U""},
};

}  // namespace

char32_t cp437ToUnicode(uchar byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  return kHigh[byte - 0x7F];
}

std::optional<uchar> unicodeToCp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<uchar>(c);
  if (c < 0x20) return std::nullopt;
  // Index 0 is the blank of byte 0x00; a space has already returned as 0x20.
  for (std::size_t i = 1; i < kLow.size(); ++i) {
    if (kLow[i] == c) return static_cast<uchar>(i);
  }
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    // For example é is at index 3, which gives 0x7F + 3 = 0x82.
    if (kHigh[i] == c) return static_cast<uchar>(0x7F + i);
  }
  return std::nullopt;
}

std::optional<char32_t> takeUtf8Character(std::string_view& text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  char32_t c = lead;
  // The lead byte fixes the length and holds the top bits of the character. Length 0 marks bytes
  // that cannot start one: 0x80-0xBF are continuation bytes, 0xC0 and 0xC1 could only start
  // overlong forms, and 0xF5 and above would pass U+10FFFF.
  if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    c = lead & 0x07U;
  } else if (lead >= 0xE0) {
    length = lead < 0xF0 ? 3 : 0;
    c = lead & 0x0FU;
  } else if (lead >= 0xC2) {
    length = 2;
    c = lead & 0x1FU;
  } else if (lead >= 0x80) {
    length = 0;
  }
  // The size must be tested before the loop reads the continuation bytes.
  if (length == 0 || text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80U) return std::nullopt;
    // Each continuation byte adds six bits: E2 86 92 goes from 0x2 to 0x86 to 0x2192 (→).
    c = (c << 6) | (byte(i) & 0x3FU);
  }
  // A value below the least that needs this length is overlong: E0 80 AF decodes to 0x2F, under
  // 0x800.
  const char32_t lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // Shortened only once every check has passed, which keeps the text whole on failure.
  text.remove_prefix(length);
  return c;
}

std::optional<std::string> nearestCp437Form(char32_t c) {
  // The combining marks of text written decomposed (u and a mark for ü) are dropped, which
  // leaves the letter.
  if (c >= 0x300 && c <= 0x36F) return std::string();
  // The first entry that lists the character decides, so a character belongs in one entry only.
  for (const NearestForm& entry : kNearestForms) {
    if (entry.characters.find(c) == std::u32string_view::npos) continue;
    std::string bytes;
    for (const char32_t f : entry.form) bytes.push_back(static_cast<char>(*unicodeToCp437(f)));
    return bytes;
  }
  return std::nullopt;
}

// The size of the character picks one to four bytes, six bits in each after the first: € (0x20AC)
// gives E2 82 AC.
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
  // Enough for the whole result, since each pass takes at least one byte and writes exactly one.
  out.reserve(text.size());
  while (!text.empty()) {
    const std::optional<char32_t> c = takeUtf8Character(text);
    // A refused character leaves the text as it was, so without this step the loop would never
    // end.
    if (!c) text.remove_prefix(1);
    const std::optional<uchar> byte = c ? unicodeToCp437(*c) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<uchar>(c)));
  return out;
}
