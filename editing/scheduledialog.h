#pragma once

#include <cstdint>

#include "editing/dialog_internal.h"
#include "schedule/schedule.h"
#include "terminal/types.h"

// The transfer record of the "Generate Schedule" dialog, packed as its controls lay it out:
// which teams (radio: kAllTeams, kEachDivision, kOneDivision), the cycles (1 character), the
// first date (month, day and year of at most 2 characters), the week-numbers check box (bit 0),
// the days played (bit 0 Sunday to bit 6 Saturday), the skip dates (60 characters), the start
// times (7 characters each) and the locations (10 characters each, as in the Game dialog).
inline constexpr std::uint16_t kAllTeams = 0;
inline constexpr std::uint16_t kEachDivision = 1;
inline constexpr std::uint16_t kOneDivision = 2;

struct [[gnu::packed]] ScheduleRecord {
  std::uint16_t teams;
  char cycles[2];
  char month[3];
  char day[3];
  char year[3];
  std::uint16_t weeks;
  std::uint16_t days;
  char skipDates[61];
  char times[kMostStartTimes][8];
  char locations[kMostLocations][11];
};
static_assert(sizeof(ScheduleRecord) == 154);

// The dialog (72 x 22, centred) with "Generate" (cmYes, the default) and "Cancel"; the teams'
// radio buttons have the focus. "Generate" ends it only when `accept` takes the record (a refusal
// is shown over the dialog, which stays open as typed). Returns cmYes or cmCancel (Cancel, Esc,
// the close icon); whatever ended it, the record holds the dialog's fields afterwards.
ushort scheduleDialog(ScheduleRecord& record, const Acceptance<ScheduleRecord>& accept);
