/*
 * Runs the same bytes through the CSV reader and both imports and returns the first broken rule as
 * text. The reader is compared record by record with a plain libcsv parse. Each import then works
 * on its own copy of one small league, built once from kLeague, and the outcome is judged by the
 * bytes the league saves as.
 */
#include "exchange/csvcheck.h"

#include <csv.h>

#include "exchange/csvimport.h"
#include "exchange/csvreader.h"
#include "leaguefile/bytesource.h"
#include "leaguefile/leaguedescription.h"
#include "leaguefile/leaguereader.h"
#include "leaguefile/leaguewriter.h"

namespace {

// Four teams in two divisions, a played and an unplayed game: what an import adds to.
constexpr std::string_view kLeague =
    "T 1 Hawks|R.T.|555-0101|champions|\r\nT 2 Lions|||new team|\r\nT 3 Owls||||\r\n"
    "T 4 Bears||||\r\nG P  3/05/92  7:30pm 1 2 21 14 North|opening|\r\n"
    "G N  3/12/92 10:00am 2 1 South||\r\nL City League|\r\nD East|North| 1 2 0\r\n"
    "D West|South| 3 4 0\r\nE";

// Reached by both libcsv callbacks through their void pointer: fields gather here until the end of
// a record moves them into records.
struct Collected {
  LibcsvRecords records;
  std::vector<std::string> fields;
};

}  // namespace

LibcsvRecords libcsvAlone(std::string_view text) {
  Collected collected;
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return {};
  // By default libcsv strips spaces and tabs around unquoted fields; calling no character a space
  // keeps them.
  csv_set_space_func(&parser, [](unsigned char) { return 0; });
  const auto onField = [](void* bytes, std::size_t size, void* data) {
    static_cast<Collected*>(data)->fields.emplace_back(static_cast<const char*>(bytes), size);
  };
  const auto onRecord = [](int, void* data) {
    auto* into = static_cast<Collected*>(data);
    into->records.records.push_back(std::move(into->fields));
    // A moved-from vector has no guaranteed content, so it is emptied before the next record.
    into->fields.clear();
  };
  // A count short of the text's size means a parse error, and csv_fini is then skipped. Otherwise
  // csv_fini delivers a last record without a line end, such as "a,b", and fails on a quote left
  // open.
  collected.records.read =
      csv_parse(&parser, text.data(), text.size(), onField, onRecord, &collected) == text.size() &&
      csv_fini(&parser, onField, onRecord, &collected) == 0;
  csv_free(&parser);
  return std::move(collected.records);
}

namespace {

// A leading UTF-8 byte order mark is cut off for libcsv only, which would otherwise keep it in the
// first field.
std::string readerProblem(std::string_view bytes) {
  LibcsvRecords read;
  bool wide = false;
  read.read =
      readCsv(bytes, [&](int, const std::vector<std::string_view>& fields, std::size_t count) {
        wide = wide || count != fields.size();
        read.records.emplace_back(fields.begin(), fields.end());
      }).status == 0;
  // A record of more fields than the reader keeps is compared by its kept ones.
  LibcsvRecords alone = libcsvAlone(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
  // Cut only when the reader itself reported more fields than it kept; otherwise a longer libcsv
  // record must show as a difference.
  if (wide) {
    for (std::vector<std::string>& record : alone.records) {
      if (record.size() > kKeptCsvFields) record.resize(kKeptCsvFields);
    }
  }
  if (read.read != alone.read) return "the reader and libcsv stop at different places";
  if (read.records != alone.records) return "the reader and libcsv give other records";
  return {};
}

// The empty text stands for a league the writer refused.
std::string leagueBytes(const League& league) {
  std::string bytes;
  if (writeLeague(league, [&bytes](std::string_view piece) { bytes += piece; }) != 0) return {};
  return bytes;
}

// The league's team records worked out again from its played games.
bool recordsAreARecount(const League& league) {
  League recount = league;
  for (const Team& team : league.teams) {
    Team fresh = team;
    resetRecord(fresh);
    recount.teams.update(fresh, compareTeams);
  }
  // Runs after every team is reset, since a game changes the records of two teams.
  for (const Game& game : league.games) {
    if (game.played == 1) {
      applyResult(recount.teams, game.home, game.visitor, game.homeScore, game.visitorScore);
    }
  }
  return describeLeague(recount) == describeLeague(league);
}

// The league read from kLeague, once.
const League& baseLeague() {
  static const League base = [] {
    League league;
    MemorySource source(kLeague, kLeague.size());
    readLeague(source, league);
    return league;
  }();
  return base;
}

std::string importProblem(std::string_view bytes, bool teams) {
  League league = baseLeague();
  // Worked out once, as the base league never changes; the import gets the copy above.
  static const std::string before = leagueBytes(baseLeague());
  const ImportResult result =
      teams ? importTeams(bytes, "fuzz.csv", league) : importGames(bytes, "fuzz.csv", league);
  const std::string name = teams ? "the team import" : "the game import";
  const std::string after = leagueBytes(league);
  if (result.status != 0) {
    return after == before ? std::string() : name + " was refused and changed the league";
  }
  if (after.empty()) return name + " took texts the league file cannot keep";
  League again;
  MemorySource saved(after, after.size());
  // Anything but a default LoadResult counts as a problem, even if the leagues match.
  if (!(readLeague(saved, again) == LoadResult{}) ||
      describeLeague(again) != describeLeague(league)) {
    return name + " gave a league that reads back as another";
  }
  if (leagueBytes(again) != after) return name + " gave a league that saves as other bytes";
  if (!recordsAreARecount(league)) return name + " left a team record that a recount changes";
  return {};
}

}  // namespace

std::string checkCsvBytes(std::string_view bytes) {
  if (std::string problem = readerProblem(bytes); !problem.empty()) return problem;
  // For the rows "number" and "5", the team import adds team 5, while the game import refuses the
  // unknown column and must leave the league's bytes alone.
  if (std::string problem = importProblem(bytes, true); !problem.empty()) return problem;
  return importProblem(bytes, false);
}
