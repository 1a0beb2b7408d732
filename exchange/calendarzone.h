#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// The changes of a time zone's offset from UTC, as the system's time zone database (the C
// library's, /usr/share/zoneinfo or TZDIR) knows them, for a calendar's VTIMEZONE.
struct ZoneChange {
  std::time_t at = 0;     // the instant the offset changes (UTC)
  long offsetFrom = 0;    // seconds east of UTC before it
  long offsetTo = 0;      // and from then on
  bool daylight = false;  // whether the new offset is daylight saving time
  std::string name;       // its abbreviation ("CEST")
};

// The zone's observance in force at `from` (as a change at `from` with the same offset before and
// after when none happened in the year before it) and every change from then to `to`, in order;
// nothing when the database has no zone of that name. The process's TZ is the same afterwards.
std::optional<std::vector<ZoneChange>> zoneChanges(const std::string& zone, std::time_t from,
                                                   std::time_t to);
