/*
 * Writes the title and division headings to the stream given, each ending its own lines.
 */
#include "reports/headings.h"

#include <string>

#include "reports/field.h"

void writeCentredTitle(std::ostream& text, std::string_view title) {
  // The length is made signed so that a title over 80 characters gives a zero or negative indent,
  // which blanks writes as nothing. An 11-character title gets (80 - 11) / 2 = 34 blanks.
  const int length = static_cast<int>(title.size());
  const int indent = (80 - length) / 2;
  text << blanks(indent) << title << '\n';
  text << blanks(indent) << std::string(title.size(), '-') << '\n';
}

void writeLeagueTitle(std::ostream& text, const League& league) {
  writeCentredTitle(text, league.leagueName);
}

void writeDivisionHeading(std::ostream& text, const Division& division) {
  text << '\n';
  if (division.conferenceName.empty()) return;
  text << division.conferenceName;
  if (!division.divisionName.empty()) text << " - " << division.divisionName;
  text << '\n';
}
