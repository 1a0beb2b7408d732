#ifndef TABULON_LEAGUEFILE_LOADRESULT_H
#define TABULON_LEAGUEFILE_LOADRESULT_H

#include <cstdint>

// Statuses of reading a league file.
inline constexpr std::int16_t kLoaded = 0;
inline constexpr std::int16_t kCannotOpen = 1;
inline constexpr std::int16_t kDamaged = 2;

// Why a damaged file could not be read to its end record.
enum class Damage : std::int16_t {
  none,
  endMissing,  // the input ended before the end record
  badNumber,   // no number where the layout puts a team number or a score
  badDate,     // no number where a date's text form has one
  badTime,     // no number where a time's text form has one
  unreadable,  // the file's bytes could not be read
};

// A 1-based line of a file: 64 bits, since a file may hold more than 2^31 line feeds.
using LineNumber = std::int64_t;

struct LoadResult {
  std::int16_t status = kLoaded;
  Damage damage = Damage::none;
  // For a damaged file: the 1-based line on which reading stopped.
  LineNumber line = 0;

  friend bool operator==(const LoadResult&, const LoadResult&) = default;
};

#endif
