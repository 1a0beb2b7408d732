#ifndef TABULON_LEAGUEFILE_LOADRESULT_H
#define TABULON_LEAGUEFILE_LOADRESULT_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Statuses of reading a league file.
inline constexpr std::int16_t kLoaded = 0;
inline constexpr std::int16_t kCannotOpen = 1;
inline constexpr std::int16_t kDamaged = 2;
// The load was stopped by its LoadProgress (leaguefile/bytesource.h).
inline constexpr std::int16_t kCancelled = 3;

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

// The text fields of the records, in the order the layout lists them.
enum class TextField : std::int16_t {
  teamName,
  teamCoach,
  teamPhone,
  teamComment,
  gameLocation,
  gameComment,
  leagueName,
  conferenceName,
  divisionName,
};

// A text field of the file longer than the file keeps: the league holds its
// first kMaxTextLength characters (leaguefile/leagueformat.h), and reading
// went on after the field's own bar.
struct CutField {
  // The 1-based line on which the field starts.
  LineNumber line = 0;
  TextField field = TextField::teamName;

  friend bool operator==(const CutField&, const CutField&) = default;
};

struct LoadResult {
  std::int16_t status = kLoaded;
  Damage damage = Damage::none;
  // For a damaged file: the 1-based line on which reading stopped.
  LineNumber line = 0;
  // For a loaded file: the fields that were cut, in file order. The league
  // then differs from the file, and saving it changes the file.
  std::vector<CutField> cutFields{};
  // For a file that cannot be opened: why, as fileProblem names it
  // (leaguefile/filesystem.h).
  int error = 0;
  // For a loaded file: the fields that hold a control byte (isControlByte),
  // which no dialog, import or option lets in, in file order. They are kept
  // as the file has them; an action that writes the league refuses to.
  std::vector<CutField> controlFields{};
  // For a loaded league whose rules file was refused (see readRulesFile): why, with the file and
  // line. The league is then loaded without rules.
  std::string rulesProblem{};

  friend bool operator==(const LoadResult&, const LoadResult&) = default;
};

// What a damage means: "the file ends before its end record", "a date cannot be read" ...
const char* damageReason(Damage damage);

// "line 7: a time cannot be read" — where a damaged file's reading stopped and why.
std::string damageText(const LoadResult& result);

// "team comment", "game location", "league name" ...
const char* textFieldName(TextField field);

// "line 7: team comment" — where a cut field stands and which field it is.
std::string cutFieldText(const CutField& cut);

// What the command line says of a loaded file's cut fields and fields with a control byte, one
// line each: "'X.LGE' line 7: team comment cut to 254 characters", "'X.LGE' line 3: team name
// holds a control character".
std::vector<std::string> loadWarnings(std::string_view path, const LoadResult& result);

#endif
