#pragma once

#include <ostream>
#include <string_view>

#include "model/division.h"
#include "model/league.h"

// The headings that several reports share.

// Two lines: the title centred on an 80-column line, then as many dashes as the title has
// characters under it. Both lines start with (80 - length) / 2 blanks, none when the title is 80
// characters or longer.
void writeCentredTitle(std::ostream& text, std::string_view title);

// The league name as a centred title.
void writeLeagueTitle(std::ostream& text, const League& league);

// An empty line, then, when the conference name is not empty, a line with the conference name
// followed by " - " and the division name when that is not empty. A division without a
// conference name gets the empty line only.
void writeDivisionHeading(std::ostream& text, const Division& division);
