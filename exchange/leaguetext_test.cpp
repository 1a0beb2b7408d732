/*
 * Runs outside texts through leagueText and compares the kept bytes, the change flag and the
 * problem's wording, then checks the message keptAsText builds from such a result. Inputs and
 * expected values are written as byte escapes, so UTF-8 and code page bytes can be told apart: ü
 * is C3 BC in the one and 81 in the other.
 */
#include "exchange/leaguetext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A text from outside in either encoding: what the league keeps, whether it changed, or why it
// is refused.
TEST(LeagueTextTest, TextsFromOutsideAsTheLeagueKeepsThem) {
  struct Expected {
    std::string text;
    bool changed;
    std::string problem;
  };
  // `longest` counts characters in the code page, not bytes of `given`: "Zürich" is seven bytes in
  // UTF-8 but counts as six.
  struct Case {
    std::string given;
    TextEncoding encoding;
    std::size_t longest;
    Expected expected;
  };
  // The cut of a quoted text counts characters too: the 21 ü are 42 bytes, and their problem
  // quotes the first 20 characters, 40 bytes, before the dots. Exactly 10 characters under a limit
  // of 10 are still kept.
  const std::vector<Case> cases = {
      {"Park", TextEncoding::utf8, 10, {"Park", false, ""}},
      {"Z\xC3\xBCrich", TextEncoding::utf8, 10, {"Z\x81rich", false, ""}},
      {"Z\x81rich", TextEncoding::cp437, 10, {"Z\x81rich", false, ""}},
      {"S\xC3\xA3o", TextEncoding::utf8, 10, {"Sao", true, ""}},
      {"0123456789", TextEncoding::utf8, 10, {"0123456789", false, ""}},
      // Longer once in the code page: Œ is two characters there.
      {"\xC5\x92"
       "12345678",
       TextEncoding::utf8,
       9,
       {"", false,
        "'\xC5\x92"
        "12345678' is longer than 9 characters"}},
      {"01234567890123456789xyz",
       TextEncoding::utf8,
       22,
       {"", false, "'01234567890123456789'... is longer than 22 characters"}},
      {"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
       "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC",
       TextEncoding::utf8,
       20,
       {"", false,
        "'\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
        "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC'... is "
        "longer than 20 characters"}},
      {"a\x1B[2J",
       TextEncoding::cp437,
       10,
       {"", false, "holds U+001B, which a league cannot keep"}},
      {"a\x07", TextEncoding::cp437, 10, {"", false, "holds U+0007, which a league cannot keep"}},
      {"a\x7F", TextEncoding::cp437, 10, {"", false, "holds U+007F, which a league cannot keep"}},
      {"a|b", TextEncoding::cp437, 10, {"", false, "holds '|', which a league cannot keep"}},
      {"a\xE2\x80\xA2", TextEncoding::utf8, 10, {"a\xF9", true, ""}},
      {"\xE2\x99\xAA",
       TextEncoding::utf8,
       10,
       {"", false, "holds '\xE2\x99\xAA', which a league cannot keep"}},
      {"\xFF", TextEncoding::utf8, 10, {"", false, "is not UTF-8 text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const LeagueText kept = leagueText(c.given, c.encoding, c.longest);
    EXPECT_EQ(kept.text, c.expected.text);
    EXPECT_EQ(kept.changed, c.expected.changed);
    EXPECT_EQ(kept.problem, c.expected.problem);
    // The refusal and its problem must agree: a text is refused exactly when there is a problem to
    // show.
    EXPECT_EQ(kept.refusal == LeagueText::Refusal::none, c.expected.problem.empty());
  }
}

TEST(LeagueTextTest, AChangedTextIsShownAsGivenAndAsKept) {
  const std::string given = "S\xC3\xA3o Paulo \xE2\x80\xA2 A";
  // The text becomes 13 characters, within the limit of 20. The bullet is kept as the byte F9,
  // which keptAsText turns back into UTF-8 as E2 88 99.
  EXPECT_EQ(keptAsText(given, leagueText(given, TextEncoding::utf8, 20), TextEncoding::utf8),
            "'S\xC3\xA3o Paulo \xE2\x80\xA2 A' kept as 'Sao Paulo \xE2\x88\x99 A'");
}

}  // namespace
