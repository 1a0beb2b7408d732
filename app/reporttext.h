#pragma once

#include <cstdint>
#include <ostream>

#include "model/datetime.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// The six reports, in the order of their commands' last digit in each Display sub-menu.
enum class Report { standings, schedule, results, dateScores, teamList, teamRecord };

// What a report reads beside the league: the date of Date Scores, the team of Team Record.
struct ReportChoice {
  Date date;
  std::int16_t teamNumber = 0;
};

// Appends the report's lines to `text` (line feeds as line ends). The walks move the lists'
// cursors; nothing is changed.
void writeReportText(std::ostream& text, Report report, League& league, OrderedList<Game>& games,
                     const OrderedList<Team>& teams, const ReportChoice& choice);
