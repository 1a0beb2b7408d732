/*
 * Checks the choice of encoding under several pairs of locale and variable, and the conversion of
 * sample texts to both encodings. Both tests walk a table of rows and name the current row in the
 * trace of a failure.
 */
#include "terminal/textencoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the variables for the life of the object; unset ones are removed.
class Environment {
 public:
  // LC_ALL outranks LC_CTYPE and LANG, so setting it alone decides the locale, whatever the
  // machine running the test has in the others.
  Environment(std::optional<std::string> localeName, std::optional<std::string> encoding) {
    set("LC_ALL", localeName);
    set(kEncodingVariable, encoding);
  }
  ~Environment() {
    unsetenv("LC_ALL");
    unsetenv(kEncodingVariable);
  }

 private:
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
};

TEST(TextEncodingTest, TheLocaleChoosesUnlessTheVariableDoes) {
  struct Row {
    std::optional<std::string> localeName;
    std::optional<std::string> variable;
    TextEncoding encoding;
  };
  // Names must match exactly: "CP437" in capitals is no known name, so the C.UTF-8 locale decides
  // and gives utf8. The rows that expect utf8 from the locale need C.UTF-8 to exist on the system.
  const std::vector<Row> rows = {
      {"C.UTF-8", std::nullopt, TextEncoding::utf8},
      {"C", std::nullopt, TextEncoding::cp437},
      {"POSIX", std::nullopt, TextEncoding::cp437},
      {"C.UTF-8", "cp437", TextEncoding::cp437},
      {"C", "utf-8", TextEncoding::utf8},
      {"C.UTF-8", "", TextEncoding::utf8},
      {"C", "latin1", TextEncoding::cp437},
      {"C.UTF-8", "CP437", TextEncoding::utf8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.localeName.value_or("-") + " " + row.variable.value_or("-"));
    // Needs its name: an unnamed temporary would be destroyed before the next line reads the
    // variables.
    const Environment environment(row.localeName, row.variable);
    EXPECT_EQ(outputEncoding(), row.encoding);
  }
}

TEST(TextEncodingTest, Cp437BytesInEachEncoding) {
  struct Row {
    std::string bytes;
    std::string utf8;
  };
  const std::vector<Row> rows = {
      {"M\x81ller Park\n", "M\xC3\xBCller Park\n"},
      {"\xC9\xCD\xBB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},
      // ASCII, control bytes among it, stays as it is.
      {"a\x1b[2J\x07\n", "a\x1b[2J\x07\n"},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    EXPECT_EQ(encodedText(row.bytes, TextEncoding::utf8), row.utf8);
    EXPECT_EQ(encodedText(row.bytes, TextEncoding::cp437), row.bytes);
  }
}

}  // namespace
