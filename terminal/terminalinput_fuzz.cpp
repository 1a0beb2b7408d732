// Feeds arbitrary bytes to the terminal input parser and checks what must hold for any input
// (checkTerminalInput); a violation stops the run with its input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/terminalinputcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure =
      checkTerminalInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "terminal input check failed: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
