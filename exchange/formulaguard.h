#pragma once

#include <string_view>

// Spreadsheets take a cell that starts with =, +, - or @ for a formula, which can run commands
// or send the sheet away when the file is opened. The CSV writes such a text cell after an
// apostrophe, which spreadsheets read as "this is text"; a text whose leading apostrophes stand
// before one of those characters gets one more, so that the import, which takes exactly one
// away (withoutFormulaGuard), gets every text back as it was.
bool needsFormulaGuard(std::string_view text);
inline std::string_view withoutFormulaGuard(std::string_view field) {
  if (field.starts_with('\'') && needsFormulaGuard(field)) field.remove_prefix(1);
  return field;
}
