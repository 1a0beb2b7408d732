#pragma once

#include <cstdint>

#include "model/datetime.h"

// The reports, in the order of their commands' last digit in each Display sub-menu.
enum class Report { standings, schedule, results, dateScores, teamList, teamRecord, table };

// What a report reads beside the league: the date of Date Scores, the team of Team Record.
struct ReportChoice {
  Date date;
  std::int16_t teamNumber = 0;
};
