/*
 * Looks past leading apostrophes: "=1" and "'=1" need a guard, "''" does not.
 */
#include "exchange/formulaguard.h"

bool needsFormulaGuard(std::string_view text) {
  const std::size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}
