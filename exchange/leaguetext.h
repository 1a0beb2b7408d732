#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "terminal/textencoding.h"

// A text that comes into the league from outside — a field of an imported CSV file, a value on
// the command line — as the league keeps it: in code page 437, the league file's character set;
// without a control byte (isControlByte) or the bar, as the dialogs refuse them; and no longer
// than the dialog that edits the field takes (the model's kTeamNameLength ...). Every such text
// goes through leagueText, the one conversion into the league's character set.

// The outside text is written in a TextEncoding: UTF-8 (CSV files, and the command line in a
// UTF-8 locale) or bytes of the code page itself (the command line in any other locale).

struct LeagueText {
  enum class Refusal { none, notUtf8, character, tooLong };

  std::string text;      // in the code page; empty when refused
  bool changed = false;  // a character the code page lacks became its nearest form
  Refusal refusal = Refusal::none;
  // When refused, what is wrong, to follow the field's name: "is not UTF-8 text",
  // "holds '♪', which a league cannot keep", "holds U+001B, which a league cannot keep",
  // "'Muller's Mavericks' is longer than 16 characters".
  std::string problem;
};

// `given` in the league's code page. A character the code page lacks, or has only among the symbols
// drawn for control bytes (• → ← § ¶), becomes its nearest form (nearestCp437Form: ã gives a, •
// gives ∙); one without a nearest form, a control character and the bar refuse the text, and so
// does a text longer than `longest` characters once in the code page.
LeagueText leagueText(std::string_view given, TextEncoding encoding, std::size_t longest);

// "'São Paulo' kept as 'Sao Paulo'": a changed text as given and as kept, both in `encoding`.
std::string keptAsText(std::string_view given, const LeagueText& kept, TextEncoding encoding);
