/*
 * Shows the divisions as lines of text and turns the chosen line back into a division by position
 * alone. The writer and the lookup must therefore go through the same list in the same order.
 */
#include "editing/divisionpick.h"

#include <sstream>

#include "editing/message_internal.h"
#include "editing/picklist_internal.h"
#include "reports/field.h"
#include "tui/commands.h"

namespace {

constexpr short kDivisionPickWidth = 45;
constexpr std::string_view kDivisionPickHeading = "  Conference             Division";

}  // namespace

void writeDivisionPickLines(const League& league, std::ostream& out) {
  for (const Division& division : league.divisions) {
    out << ' ' << alignLeft(division.conferenceName, 20) << " - " << division.divisionName << '\n';
  }
}

std::int16_t divisionFromPickLine(const League& league, int line, Division& division) {
  // Accepts every division because each one has a line. A filter here that the writer lacks would
  // shift the positions and pick the wrong division.
  return elementAtLine(league.divisions, line, division, [](const Division&) { return true; });
}

ushort pickDivision(const League& league, Division& division, std::string_view action,
                    std::string_view title) {
  std::ostringstream lines;
  writeDivisionPickLines(league, lines);
  const PickChoice choice =
      runPickList(kDivisionPickWidth, title, kDivisionPickHeading, action, lines.str());
  if (choice.command != cmOK) {
    return cmCancel;
  }
  // Reports a cancel to the caller, so cmOK always comes with a filled `division`.
  if (divisionFromPickLine(league, choice.line, division) != 0) {
    showError("Nonexistent Division ...");
    return cmCancel;
  }
  return cmOK;
}
