#pragma once

#include <ostream>

#include "model/datetime.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"
#include "reports/reportkind.h"

// Appends the report's lines to `text` (line feeds as line ends).
void writeReportText(std::ostream& text, Report report, const League& league,
                     const ReportChoice& choice);
