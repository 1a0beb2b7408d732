#include "exchange/leaguetext.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "leaguefile/leagueformat.h"
#include "model/text.h"
#include "terminal/codepage437.h"

namespace {

// How much of a refused long text its problem quotes.
constexpr std::size_t kQuotedCharacters = 20;

std::string quoted(std::string_view text) {
  std::string out = "'";
  out.append(text).append("'");
  return out;
}

// The problem of a character the league cannot keep: printable ones quoted, control characters
// by their number.
std::string cannotKeep(char32_t c) {
  std::string name;
  if (c >= 0x20 && c != 0x7F) {
    std::string character;
    appendUtf8(character, c);
    name = quoted(character);
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(c));
    name = number;
  }
  return "holds " + name + ", which a league cannot keep";
}

// A printable byte that the code page keeps as itself in UTF-8 too.
bool isPlainAscii(char c) { return c >= ' ' && c < 0x7F && c != kFieldEnd; }

// The first kQuotedCharacters characters of `given`, and "..." after them when there are more.
std::string quotedStart(std::string_view given, TextEncoding encoding) {
  std::string_view rest = given;
  std::size_t characters = 0;
  while (!rest.empty() && characters < kQuotedCharacters) {
    if (encoding == TextEncoding::cp437 || !takeUtf8Character(rest)) rest.remove_prefix(1);
    ++characters;
  }
  return quoted(given.substr(0, given.size() - rest.size())) + (rest.empty() ? "" : "...");
}

// The UTF-8 text in the code page: `problem` set, and the text incomplete, at the first character
// that cannot be kept; the text incomplete too once it is longer than `longest`, which is the
// caller's to refuse (so that a huge field is not converted whole).
void fromUtf8(std::string_view utf8, std::size_t longest, LeagueText& result) {
  while (!utf8.empty() && result.text.size() <= longest) {
    if (isPlainAscii(utf8.front())) {
      result.text.push_back(utf8.front());
      utf8.remove_prefix(1);
      continue;
    }
    const std::optional<char32_t> c = takeUtf8Character(utf8);
    if (!c) {
      result.refusal = LeagueText::Refusal::notUtf8;
      result.problem = "is not UTF-8 text";
      return;
    }
    const std::optional<uchar> byte = unicodeToCp437(*c);
    if (byte && !isControlByte(static_cast<char>(*byte)) && *byte != kFieldEnd) {
      result.text.push_back(static_cast<char>(*byte));
      continue;
    }
    const std::optional<std::string> form = nearestCp437Form(*c);
    if (!form) {
      result.refusal = LeagueText::Refusal::character;
      result.problem = cannotKeep(*c);
      return;
    }
    result.text += *form;
    result.changed = true;
  }
}

void fromCp437(std::string_view bytes, LeagueText& result) {
  const auto refused = std::find_if(bytes.begin(), bytes.end(),
                                    [](char c) { return isControlByte(c) || c == kFieldEnd; });
  if (refused != bytes.end()) {
    result.refusal = LeagueText::Refusal::character;
    result.problem = cannotKeep(static_cast<unsigned char>(*refused));
    return;
  }
  result.text.assign(bytes);
}

}  // namespace

LeagueText leagueText(std::string_view given, TextEncoding encoding, std::size_t longest) {
  LeagueText result;
  // Most texts are short printable ASCII, which every encoding and the code page share.
  if (given.size() <= longest && std::all_of(given.begin(), given.end(), isPlainAscii)) {
    result.text.assign(given);
    return result;
  }
  if (encoding == TextEncoding::utf8) {
    fromUtf8(given, longest, result);
  } else {
    fromCp437(given, result);
  }
  if (result.problem.empty() && result.text.size() > longest) {
    result.refusal = LeagueText::Refusal::tooLong;
    result.problem =
        quotedStart(given, encoding) + " is longer than " + std::to_string(longest) + " characters";
  }
  if (!result.problem.empty()) {
    result.text.clear();
    result.changed = false;
  }
  return result;
}

std::string keptAsText(std::string_view given, const LeagueText& kept, TextEncoding encoding) {
  return quoted(given) + " kept as " +
         quoted(encoding == TextEncoding::utf8 ? cp437ToUtf8(kept.text) : kept.text);
}
