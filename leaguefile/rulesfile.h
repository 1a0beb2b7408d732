#ifndef TABULON_LEAGUEFILE_RULESFILE_H
#define TABULON_LEAGUEFILE_RULESFILE_H

#include <cstdint>
#include <string>
#include <string_view>

#include "leaguefile/filestamp.h"
#include "leaguefile/filesystem.h"
#include "model/leaguerules.h"

// The rules file of a league: NAME.toml beside NAME.LGE, a small TOML file a secretary may
// write by hand. Its tables and keys:
//   [standings]   rank-by ("percentage" or "points"), win, tie, loss (points for each result),
//                 tiebreakers (names of tieBreakerName, each at most once)
//   [schedule]    once-a-week (true or false), timezone, game-minutes, holidays (dates)
//   [[unavailable]] team (a team number), dates
//   [[closed]]    location, dates
// Dates are written as the program shows them: "7/04/26".

// A date as the rules write it, "7/04/26": month, day and a two-digit year, a real date; false
// for anything else.
bool readRulesDate(std::string_view text, Date& date);
// The date as the rules write it: "7/04/26".
std::string rulesDateText(const Date& date);

// The base name followed by ".toml".
std::string rulesFileName(std::string_view baseName);

struct RulesReading {
  enum class Status : std::int16_t { none, read, refused };
  Status status = Status::none;
  LeagueRules rules{};
  // For a refused file, with its name and line: "CITY.toml:4: unknown key 'colour' in
  // [standings]", or why it cannot be read: "'CITY.toml': Permission denied".
  std::string problem{};
  // The stamp of the regular file read (see FileStamp), from the descriptor its bytes came from;
  // one that does not exist when no regular file was there.
  FileStamp stamp{};
};

// The rules a file's text says: read, or refused at the first unknown key or bad value.
// `fileName` leads the problem.
RulesReading parseRules(std::string_view text, std::string_view fileName);

// The rules file at `path`: none when no name is there; refused when it cannot be read as a
// regular file of at most 1 MiB, or its text is refused.
RulesReading readRulesFile(const std::string& path, FileSystem& fileSystem);

// The TOML text of the rules, every key written out, dates as the program shows them.
std::string rulesText(const LeagueRules& rules);

// Sets one key of the rules, as the command line names it: "standings.KEY" and "schedule.KEY"
// (the keys of their tables), "unavailable.TEAM" (that team's dates) and "closed.LOCATION" (that
// location's dates; an empty list takes a team or location out). `value` is written as in the
// file; a value that is not TOML is taken as a text, and for a list as its texts between commas,
// without the blanks around them (standings.tiebreakers=head-to-head, difference). Empty when the
// rules were changed, otherwise why not, and then they are as they were.
std::string setRule(LeagueRules& rules, std::string_view key, std::string_view value);

// Writes the rules to `path` through the safe file writer, unless the file there already says
// exactly these rules (so a file written by hand keeps its comments and layout): 0 done, or the
// reason it could not be written (see fileProblem). When done, `written` (if given) becomes the
// stamp of the file that holds the rules.
int writeRulesFile(const std::string& path, const LeagueRules& rules, FileSystem& fileSystem,
                   FileStamp* written = nullptr);

#endif
