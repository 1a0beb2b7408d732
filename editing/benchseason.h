#ifndef TABULON_EDITING_BENCHSEASON_H
#define TABULON_EDITING_BENCHSEASON_H

#include <cstdint>
#include <utility>
#include <vector>

#include "schedule/schedule.h"

// The season the schedule benches generate: the teams in one group playing 4 round robins on
// Saturdays and Sundays from 1/02/27, at four start times and four locations.
inline ScheduleChoices benchSeason(std::vector<std::int16_t> teams) {
  ScheduleChoices choices;
  choices.groups = {std::move(teams)};
  choices.cycles = 4;
  setCalendar(choices.first, 1, 2, 27);
  choices.playDays[0] = true;
  choices.playDays[6] = true;
  for (std::int16_t hour : {9, 11, 1, 3}) {
    Time time;
    setTime(time, hour, 0, hour >= 9 ? DayHalf::am : DayHalf::pm);
    choices.times.push_back(time);
  }
  choices.locations = {"North", "South", "Park", "Gym"};
  return choices;
}

#endif  // TABULON_EDITING_BENCHSEASON_H
