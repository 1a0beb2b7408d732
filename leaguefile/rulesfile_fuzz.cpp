// Feeds arbitrary bytes to the rules file reader and to --rules-set and checks what must hold for
// any input: a problem is one printable line, rules read back from their own text are the same
// rules, and a key set is kept by the text too. A violation stops the run with its input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "leaguefile/rulesfile.h"

namespace {

void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "rules check failed: %s: %.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

void checkProblem(const std::string& problem) {
  for (const char c : problem) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) fail("control byte in", problem);
  }
}

void checkRoundTrip(const LeagueRules& rules) {
  const std::string text = rulesText(rules);
  const RulesReading again = parseRules(text, "again.toml");
  if (again.status != RulesReading::Status::read || !(again.rules == rules)) {
    fail("written rules read back differently", text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RulesReading reading = parseRules(bytes, "fuzz.toml");
  checkProblem(reading.problem);
  if (reading.status == RulesReading::Status::read) checkRoundTrip(reading.rules);
  const std::size_t equals = bytes.find('=');
  if (equals != std::string_view::npos) {
    LeagueRules rules;
    const std::string problem = setRule(rules, bytes.substr(0, equals), bytes.substr(equals + 1));
    checkProblem(problem);
    checkRoundTrip(rules);
  }
  return 0;
}
