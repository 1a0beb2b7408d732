// Feeds arbitrary bytes to the CSV reader and to both imports and checks what must hold for any
// input (checkCsvBytes); a violation stops the run with its input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/csvcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure =
      checkCsvBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "CSV check failed: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
