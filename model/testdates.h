#ifndef TABULON_MODEL_TESTDATES_H
#define TABULON_MODEL_TESTDATES_H

#include <cstdint>

#include "model/datetime.h"

// Dates as the tests write them: calendar(5, 3) is 5/03/26, week(3) is Week 3.

inline Date calendar(std::int16_t month, std::int16_t day, std::int16_t year = 26) {
  Date date;
  setCalendar(date, month, day, year);
  return date;
}

inline Date week(std::int16_t number) {
  Date date;
  date.kind = DateKind::week;
  date.week = number;
  return date;
}

#endif  // TABULON_MODEL_TESTDATES_H
