#include "exchange/calendarzone.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::time_t kDay = 24 * 60 * 60;
// Offsets change a few times a year, and no zone of the database changes twice within a week
// (the shortest pauses of summer time, for Ramadan, last about a month): a step of a week finds
// each change, and a season of a hundred years takes a few thousand looks.
constexpr std::time_t kStep = 7 * kDay;

// Whether the database holds a zone of that name: a file of it under TZDIR, else
// /usr/share/zoneinfo. (The C library takes an unknown name as UTF, which no calendar wants.)
bool zoneFileExists(const std::string& zone) {
  const char* folder = std::getenv("TZDIR");
  const std::string path =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo") + "/" +
      zone;
  struct stat status {};
  return !zone.empty() && zone.front() != '/' && zone.find("..") == std::string::npos &&
         ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The zone as the process's TZ while it lives; TZ as it was afterwards.
class ZoneInForce {
 public:
  explicit ZoneInForce(const std::string& zone) {
    if (const char* old = std::getenv("TZ"); old != nullptr) old_ = old;
    ::setenv("TZ", (":" + zone).c_str(), 1);
    ::tzset();
  }
  ~ZoneInForce() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ZoneInForce(const ZoneInForce&) = delete;
  ZoneInForce& operator=(const ZoneInForce&) = delete;

 private:
  std::optional<std::string> old_;
};

struct Observance {
  long offset = 0;
  bool daylight = false;
  std::string name;

  friend bool operator==(const Observance&, const Observance&) = default;
};

Observance observanceAt(std::time_t at) {
  std::tm local{};
  localtime_r(&at, &local);
  return {local.tm_gmtoff, local.tm_isdst > 0, local.tm_zone != nullptr ? local.tm_zone : ""};
}

// The first second after `before` (whose observance is `old`) and no later than `after` that is in
// another observance, found by halving.
std::time_t changeBetween(std::time_t before, std::time_t after, const Observance& old) {
  while (after - before > 1) {
    const std::time_t middle = before + (after - before) / 2;
    if (observanceAt(middle) == old) {
      before = middle;
    } else {
      after = middle;
    }
  }
  return after;
}

}  // namespace

std::optional<std::vector<ZoneChange>> zoneChanges(const std::string& zone, std::time_t from,
                                                   std::time_t to) {
  if (!zoneFileExists(zone)) return std::nullopt;
  const ZoneInForce inForce(zone);
  std::vector<ZoneChange> changes;
  std::optional<ZoneChange> lastBefore;
  std::time_t at = from - 366 * kDay;
  Observance observance = observanceAt(at);
  for (; at < to; at += kStep) {
    Observance next = observanceAt(at + kStep);
    if (next == observance) continue;
    ZoneChange change{changeBetween(at, at + kStep, observance), observance.offset, next.offset,
                      next.daylight, next.name};
    if (change.at <= from) {
      lastBefore = std::move(change);
    } else if (change.at <= to) {
      changes.push_back(std::move(change));
    }
    observance = std::move(next);
  }
  if (!lastBefore) {
    const Observance atFrom = observanceAt(from);
    lastBefore = ZoneChange{from, atFrom.offset, atFrom.offset, atFrom.daylight, atFrom.name};
  }
  changes.insert(changes.begin(), std::move(*lastBefore));
  return changes;
}
