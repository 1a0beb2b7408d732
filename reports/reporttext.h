#pragma once

#include <ostream>

#include "model/datetime.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"
#include "reports/reportkind.h"

// Appends the report's lines to `text` (line feeds as line ends). The walks move the lists'
// cursors; nothing is changed.
void writeReportText(std::ostream& text, Report report, League& league, OrderedList<Game>& games,
                     const OrderedList<Team>& teams, const ReportChoice& choice);
