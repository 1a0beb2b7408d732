#include "exchange/csvimport.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "exchange/cellformats.h"
#include "exchange/csvreader.h"
#include "exchange/formulaguard.h"
#include "exchange/leaguetext.h"
#include "model/clash.h"
#include "reports/teamlookup.h"

namespace {

// A column an import knows: its name, whether a row must give it and, for a text, the longest
// text it takes (0 for other columns).
struct ColumnRule {
  std::string_view name;
  bool required;
  std::size_t longest;
};

// The places of the columns in kTeamColumns and kGameColumns.
namespace team_column {
enum : std::size_t { number, name, coach, phone, comment, conference, division };
}
namespace game_column {
enum : std::size_t { date, time, home, visitor, location, comment, homeScore, visitorScore };
}

constexpr std::array<ColumnRule, 7> kTeamColumns{{
    {"number", true, 0},
    {"name", false, kTeamNameLength},
    {"coach", false, kTeamCoachLength},
    {"phone", false, kTeamPhoneLength},
    {"comment", false, kTeamCommentLength},
    {"conference", false, kDivisionNameLength},
    {"division", false, kDivisionNameLength},
}};

constexpr std::array<ColumnRule, 10> kGameColumns{{
    {"date", true, 0},
    {"time", true, 0},
    {"home", true, 0},
    {"visitor", true, 0},
    {"location", false, kGameLocationLength},
    {"comment", false, kGameCommentLength},
    {"home_score", false, 0},
    {"visitor_score", false, 0},
    {"home_name", false, 0},
    {"visitor_name", false, 0},
}};

std::string quoted(std::string_view text) {
  std::string out = "'";
  out.append(text).append("'");
  return out;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

const std::string kNoScore = "is no score from 0 to " + std::to_string(kHighestScore);

// Lines of a kind that a file may give without end (problems, changed texts), the first
// kListedLines of them listed and the rest counted: a hand-made file of millions of bad rows is
// refused with a list one can read, in memory that does not grow with the file.
constexpr std::size_t kListedLines = 1000;

class LineList {
 public:
  // `unlisted` names the lines that are counted only: "more problems are not listed".
  LineList(std::vector<std::string>& listed, std::string_view unlisted)
      : listed_(listed), unlistedText_(unlisted) {}

  void add(std::string line) {
    if (listed_.size() < kListedLines) {
      listed_.push_back(std::move(line));
    } else {
      ++unlisted_;
    }
  }
  // After the last line: how many were not listed, if any.
  void close(std::string_view fileName) {
    if (unlisted_ > 0) {
      listed_.push_back(std::string(fileName) + ": " + std::to_string(unlisted_) + " " +
                        std::string(unlistedText_));
    }
  }
  bool empty() const { return listed_.empty(); }

 private:
  std::vector<std::string>& listed_;
  std::string_view unlistedText_;
  std::size_t unlisted_ = 0;
};

// Where the lines of a file go: its problems, which refuse it, and its warnings, which do not.
struct FileLines {
  std::string_view fileName;
  LineList problems;
  LineList warnings;

  FileLines(std::string_view name, ImportResult& result)
      : fileName(name),
        problems(result.problems, "more problems are not listed"),
        warnings(result.warnings, "more warnings are not listed") {}

  std::string at(int line) const {
    return std::string(fileName) + ":" + std::to_string(line) + ": ";
  }
  void close() {
    problems.close(fileName);
    warnings.close(fileName);
  }
};

// One row's fields by column, and the problems found in it.
class RowReader {
 public:
  RowReader(FileLines& lines, int line, std::span<const ColumnRule> rules,
            const std::vector<std::string_view>& fields, const std::vector<int>& fieldOfRule)
      : lines_(lines), line_(line), rules_(rules), fields_(fields), fieldOfRule_(fieldOfRule) {}

  void problem(const std::string& what) {
    lines_.problems.add(lines_.at(line_) + what);
    ok_ = false;
  }
  void warning(const std::string& what) { lines_.warnings.add(lines_.at(line_) + what); }
  // "COLUMN 'FIELD' WHAT" with the field as the row gives it, and "COLUMN NUMBER WHAT". Out of
  // line and cold, so that reading a good field does not pay for the making of a message.
  [[gnu::cold, gnu::noinline]] void fieldProblem(std::size_t column, std::string_view what) {
    problem(std::string(rules_[column].name) + " " + quoted(field(column)) + " " +
            std::string(what));
  }
  [[gnu::cold, gnu::noinline]] void numberProblem(std::size_t column, int number,
                                                  std::string_view what) {
    problem(std::string(rules_[column].name) + " " + std::to_string(number) + " " +
            std::string(what));
  }
  bool ok() const { return ok_; }
  int line() const { return line_; }

  // The field of the column with that index as given (empty when the file lacks the column).
  std::string_view field(std::size_t column) const {
    const int index = fieldOfRule_[column];
    return index < 0 ? std::string_view() : fields_[static_cast<std::size_t>(index)];
  }

  // The column's text as the league keeps it (leagueText); a changed text is a warning.
  std::string text(std::size_t column) {
    const std::string_view given = withoutFormulaGuard(field(column));
    LeagueText kept = leagueText(given, TextEncoding::utf8, rules_[column].longest);
    if (!kept.problem.empty()) {
      problem(std::string(rules_[column].name) + " " + kept.problem);
    } else if (kept.changed) {
      warning(keptAsText(given, kept, TextEncoding::utf8));
    }
    return std::move(kept.text);
  }

  // A whole number in -32768..32767 (blanks around it, a minus before it) into `value`; false,
  // leaving `value` as it was, for any other field, whose problem is the caller's to name.
  bool number(std::size_t column, std::int16_t& value) const {
    std::string_view text = trimmedCell(field(column));
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 5) return false;
    int read = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') return false;
      read = read * 10 + (c - '0');
    }
    if (negative) read = -read;
    if (read < -32768 || read > 32767) return false;
    value = static_cast<std::int16_t>(read);
    return true;
  }

 private:
  FileLines& lines_;
  int line_;
  std::span<const ColumnRule> rules_;
  const std::vector<std::string_view>& fields_;
  const std::vector<int>& fieldOfRule_;
  bool ok_ = true;
};

// Matches the header's fields to `rules` (fieldOfRule: the field of each rule, -1 for none);
// false, with the problems listed, when a column is unknown, named twice or missing.
bool readHeader(int line, const std::vector<std::string_view>& fields,
                std::span<const ColumnRule> rules, std::vector<int>& fieldOfRule,
                FileLines& lines) {
  bool ok = true;
  const auto problem = [&](const std::string& what) {
    lines.problems.add(lines.at(line) + what);
    ok = false;
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string name = lowered(trimmedCell(fields[i]));
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const ColumnRule& r) { return r.name == name; });
    if (rule == rules.end()) {
      problem("unknown column " + quoted(fields[i]));
      continue;
    }
    int& field = fieldOfRule[static_cast<std::size_t>(rule - rules.begin())];
    if (field >= 0) {
      problem("column " + quoted(name) + " is named twice");
    } else {
      field = static_cast<int>(i);
    }
  }
  for (std::size_t r = 0; r < rules.size(); ++r) {
    if (rules[r].required && fieldOfRule[r] < 0) {
      problem("the column " + quoted(rules[r].name) + " is missing");
    }
  }
  return ok;
}

// Reads the records of `text` with the header checked against `rules`; `row` gets each further
// record. Problems of the header or of the CSV itself are listed with the rows' own.
template <typename Row>
void readRows(std::string_view text, std::span<const ColumnRule> rules, FileLines& lines,
              const Row& row) {
  std::vector<int> fieldOfRule(rules.size(), -1);
  std::size_t columns = 0;
  bool header = true;
  bool headerOk = true;
  const CsvReadResult read = readCsv(
      text, [&](int line, const std::vector<std::string_view>& fields, std::size_t fieldCount) {
        if (header) {
          header = false;
          // A header of more fields than are kept has unknown or repeated columns among those kept.
          columns = fieldCount;
          headerOk = readHeader(line, fields, rules, fieldOfRule, lines);
          return;
        }
        if (!headerOk) return;
        if (fieldCount != columns) {
          lines.problems.add(lines.at(line) + "the row has " + std::to_string(fieldCount) +
                             " fields, the header " + std::to_string(columns));
          return;
        }
        RowReader reader(lines, line, rules, fields, fieldOfRule);
        row(reader);
      });
  if (read.status != 0) {
    lines.problems.add(lines.at(read.line) + "a quote is out of place; the file cannot be read on");
  } else if (header) {
    lines.problems.add(std::string(lines.fileName) +
                       ": the file is empty; its first row must name the columns");
  }
}

bool sameTexts(const Team& a, const Team& b) {
  return a.name == b.name && a.coach == b.coach && a.phone == b.phone && a.comment == b.comment;
}

// The teams of a file, each row checked against the league and the rows before it and applied
// to copies of the league's teams and divisions (not its games), which replace them once every
// row is good.
class TeamRows {
 public:
  TeamRows(const League& league, ImportResult& result) : result_(result) {
    league_.teams = league.teams;
    league_.divisions = league.divisions;
  }

  void check(RowReader& row) {
    const std::int16_t number = teamNumber(row);
    Team team(number, row.text(team_column::name), row.text(team_column::coach),
              row.text(team_column::phone), row.text(team_column::comment));
    Division division(row.text(team_column::conference), row.text(team_column::division));
    if (!row.ok()) return;
    const Source source = takeTeam(row, team);
    if (source == Source::refused) return;
    if (division.conferenceName.empty() && division.divisionName.empty()) return;
    if (source == Source::file) {
      placeInDivision(division, number);
    } else if (!holds(division, number)) {
      row.problem("team " + std::to_string(number) +
                  " is already in the league, not in that division");
    }
  }

  // Warns of every team the file added that no division holds: no Standings or Team List
  // shows it.
  void warnOfTeamsWithoutDivision(FileLines& lines) const {
    std::vector<bool> placed(65536, false);
    for (const Division& division : league_.divisions) {
      for (const std::int16_t number : division.teamNumbers) {
        placed[static_cast<std::uint16_t>(number)] = true;
      }
    }
    for (const auto& [number, entry] : addedLines_) {
      if (!placed[static_cast<std::uint16_t>(number)]) {
        lines.warnings.add(lines.at(entry) + "team " + std::to_string(number) +
                           " is in no division: no Standings or Team List shows it");
      }
    }
  }

  void commit(League& league) {
    league.teams = std::move(league_.teams);
    league.divisions = std::move(league_.divisions);
  }

 private:
  static std::int16_t teamNumber(RowReader& row) {
    std::int16_t value = 0;
    if (!row.number(team_column::number, value) || !isTeamNumber(value)) {
      row.problem("number " + quoted(row.field(team_column::number)) + " is no team number from " +
                  std::to_string(kLowestTeamNumber) + " to " + std::to_string(kHighestTeamNumber));
      return 0;
    }
    return value;
  }

  // Where a row's team comes from: a team the file gave before, or the league has, with the
  // same texts is that team; another of the same number refuses the row.
  enum class Source { refused, file, league };

  // Adds a team the league lacks.
  Source takeTeam(RowReader& row, const Team& team) {
    const auto earlier = fromFile_.find(team.number);
    if (earlier != fromFile_.end()) {
      if (sameTexts(earlier->second.team, team)) return earlier->second.source;
      row.problem("team " + std::to_string(team.number) + " is already on line " +
                  std::to_string(earlier->second.line));
      return Source::refused;
    }
    Source source = Source::file;
    Team stored(team.number);
    if (league_.teams.find(stored, compareTeams) == 0) {
      if (!sameTexts(stored, team)) {
        row.problem("team " + std::to_string(team.number) + " is already in the league");
        return Source::refused;
      }
      source = Source::league;
    } else {
      league_.teams.insert(team, compareTeams);
      addedLines_.emplace_back(team.number, row.line());
      ++result_.teams;
    }
    fromFile_.emplace(team.number, FileTeam{row.line(), team, source});
    return source;
  }

  // Whether the league has the division and it holds the team number.
  bool holds(const Division& division, std::int16_t number) const {
    Division stored = division;
    if (findDivision(league_, stored) != 0) return false;
    return stored.teamNumbers.find(number, compareTeamNumbers) == 0;
  }

  // The division gets the team unless it has it already (then the row asks for what holds); a
  // division the league lacks is added.
  void placeInDivision(Division division, std::int16_t number) {
    Division stored = division;
    if (findDivision(league_, stored) != 0) {
      addDivision(league_, division);
      ++result_.divisions;
      stored = division;
    }
    if (addTeamNumber(stored, number) == 0) league_.divisions.update(stored, compareDivisions);
  }

  League league_;
  ImportResult& result_;
  struct FileTeam {
    int line;  // of its first row
    Team team;
    Source source;
  };
  std::unordered_map<std::int16_t, FileTeam> fromFile_;   // by number
  std::vector<std::pair<std::int16_t, int>> addedLines_;  // new teams: number, line
};

// What makes a game the same game (compareGames gives 0): date, time and both teams. The slot
// (date and time) comes first, in the order of the game list for the real dates and times a row
// holds (the half, then the hour on the clock, then the minute).
using GameKey = std::array<std::int16_t, 10>;
constexpr std::size_t kSlotParts = 8;

GameKey gameKey(const Game& game) {
  const bool week = game.date.kind == DateKind::week;
  return {static_cast<std::int16_t>(week ? 1 : 0),
          week ? game.date.week : game.date.year,
          week ? std::int16_t{0} : game.date.month,
          week ? std::int16_t{0} : game.date.day,
          static_cast<std::int16_t>(game.time.half),
          static_cast<std::int16_t>(game.time.hour % 12),
          game.time.minute,
          game.time.hour,
          game.home,
          game.visitor};
}

// -1, 0 or 1 as the slot of `a` comes before, with or after that of `b`.
int compareSlots(const GameKey& a, const GameKey& b) {
  const auto slotEnd = [](const GameKey& key) { return key.begin() + kSlotParts; };
  if (std::equal(a.begin(), slotEnd(a), b.begin())) return 0;
  return std::lexicographical_compare(a.begin(), slotEnd(a), b.begin(), slotEnd(b)) ? -1 : 1;
}

// What a played game adds to its teams' records.
struct PlayedResult {
  std::int16_t home;
  std::int16_t visitor;
  std::int16_t homeScore;
  std::int16_t visitorScore;
};

// The line of every game the file added, to name where a game that a later row repeats came
// from. While the rows come slot by slot in the list's order (an exported schedule) only the
// rows of the last slot can hold a game, and they are looked through; the first row out of that
// order, or a slot of many games, puts the lines in a hash index.
class AddedGames {
 public:
  // False, keeping the first line, when an earlier row added the game.
  bool add(const GameKey& key, int line) {
    if (!indexed_ && !inOrder_.empty()) {
      const int slot = compareSlots(key, inOrder_.back().first);
      if (slot < 0 || (slot == 0 && ++slotRun_ > kLongSlot)) index();
      if (slot > 0) slotRun_ = 1;
    }
    if (indexed_) return index_.emplace(key, line).second;
    if (lineOf(key) != 0) return false;
    inOrder_.emplace_back(key, line);
    return true;
  }

  // Where the game that a refused one repeats came from: an earlier row, or the league.
  std::string earlierPlace(const GameKey& key) const {
    const int line = lineOf(key);
    return line == 0 ? " is already in the league" : " is already on line " + std::to_string(line);
  }

 private:
  static constexpr int kLongSlot = 16;

  // The line of the row that added the game, 0 for none.
  int lineOf(const GameKey& key) const {
    if (indexed_) {
      const auto found = index_.find(key);
      return found == index_.end() ? 0 : found->second;
    }
    for (auto at = inOrder_.rbegin(); at != inOrder_.rend() && compareSlots(at->first, key) == 0;
         ++at) {
      if (at->first == key) return at->second;
    }
    return 0;
  }

  void index() {
    index_.insert(inOrder_.begin(), inOrder_.end());
    inOrder_ = {};
    indexed_ = true;
  }

  struct KeyHash {
    std::size_t operator()(const GameKey& key) const {
      std::size_t hash = 0;
      for (const std::int16_t part : key) hash = hash * 1000003U ^ static_cast<std::uint16_t>(part);
      return hash;
    }
  };
  std::vector<std::pair<GameKey, int>> inOrder_;
  int slotRun_ = 1;
  bool indexed_ = false;
  std::unordered_map<GameKey, int, KeyHash> index_;
};

std::string gameName(const Game& game) {
  return dateCellText(game.date) + " " + timeCellText(game.time) + " " + std::to_string(game.home) +
         "-" + std::to_string(game.visitor);
}

// The game's name and, when it has one, its location: "3/5/92 7:30pm 1-2 at 'North Field'".
std::string placedGameName(const Game& game) {
  const bool placed = game.location.find_first_not_of(' ') != std::string::npos;
  return gameName(game) + (placed ? " at " + quoted(game.location) : "");
}

// "field taken twice: GAME and OTHER" or "team plays twice: GAME and OTHER", each placed.
std::string clashText(ClashKind kind, const Game& game, const Game& other) {
  return std::string(kind == ClashKind::slotTaken ? "field taken twice: " : "team plays twice: ") +
         placedGameName(game) + " and " + placedGameName(other);
}

// The games of a file, each row checked against the league's teams, its games (by binary search)
// and the rows before it, then committed at once: the games into the list in one batch, the
// played ones' results into their teams' records.
class GameRows {
 public:
  GameRows(League& league, ImportResult& result, bool allowClashes)
      : games_(league.games),
        teams_(league.teams),
        result_(result),
        allowClashes_(allowClashes),
        isTeam_(65536, false) {
    for (const Team& team : teams_) isTeam_[static_cast<std::uint16_t>(team.number)] = true;
  }

  void check(RowReader& row) {
    Game game;
    readWhen(row, game);
    readTeams(row, game);
    game.location = row.text(game_column::location);
    game.comment = row.text(game_column::comment);
    readScores(row, game);
    if (row.ok()) take(row, std::move(game));
  }

  // Each row whose game clashes (model/clash.h) with a game of the league on its day or with an
  // earlier row's is a bad row naming the other game, or, when clashes are allowed, a warning.
  void checkClashes(FileLines& lines) const {
    std::vector<const Game*> games;
    if (!games_.empty() && !newGames_.empty()) {
      std::unordered_set<std::uint64_t> days;
      for (const Game& game : newGames_) days.insert(dayKey(game.date));
      for (const Game& game : games_) {
        if (days.contains(dayKey(game.date))) games.push_back(&game);
      }
    }
    const std::size_t held = games.size();
    games.reserve(held + newGames_.size());
    for (const Game& game : newGames_) games.push_back(&game);
    std::size_t named = games.size();
    for (const ClashPair& clash : findClashes(games)) {
      if (clash.later < held || clash.later == named) continue;
      named = clash.later;
      const std::size_t row = clash.later - held;
      const std::string place = clash.earlier < held
                                    ? " in the league"
                                    : " on line " + std::to_string(newLines_[clash.earlier - held]);
      (allowClashes_ ? lines.warnings : lines.problems)
          .add(lines.at(newLines_[row]) +
               clashText(clash.kind, newGames_[row], *games[clash.earlier]) + place);
    }
  }

  void commit() {
    addResults();
    games_.insertAll(std::move(newGames_), compareGames);
  }

 private:
  static void readWhen(RowReader& row, Game& game) {
    if (!readDateCell(row.field(game_column::date), game.date)) {
      row.fieldProblem(game_column::date,
                       namesAnotherCentury(trimmedCell(row.field(game_column::date)))
                           ? "has a year outside 2000-2099"
                           : "is no real date (M/D/YY)");
    }
    if (!readTimeCell(row.field(game_column::time), game.time)) {
      row.fieldProblem(game_column::time, "is no real time (like 7:30pm)");
    }
  }

  // Any number a team of the league bears (a league read from a file may have others than 1-60);
  // the same team on both sides only when both are known.
  void readTeams(RowReader& row, Game& game) const {
    const bool homeKnown = readTeam(row, game_column::home, game.home);
    const bool visitorKnown = readTeam(row, game_column::visitor, game.visitor);
    if (homeKnown && visitorKnown && game.home == game.visitor) {
      row.problem("home and visitor are the same team (" + std::to_string(game.home) + ")");
    }
  }

  bool readTeam(RowReader& row, std::size_t column, std::int16_t& number) const {
    std::int16_t read = 0;
    if (!row.number(column, read)) {
      row.fieldProblem(column, "is no team number");
      return false;
    }
    if (!isTeam_[static_cast<std::uint16_t>(read)]) {
      row.numberProblem(column, read, "is no team of the league");
      return false;
    }
    number = read;
    return true;
  }

  // Both scores empty: a game not played; both given: a played game.
  static void readScores(RowReader& row, Game& game) {
    const bool homeGiven = !trimmedCell(row.field(game_column::homeScore)).empty();
    const bool visitorGiven = !trimmedCell(row.field(game_column::visitorScore)).empty();
    if (homeGiven != visitorGiven) {
      row.problem("home_score and visitor_score must both be given or both be empty");
      return;
    }
    if (!homeGiven) return;
    const std::int16_t home = readScore(row, game_column::homeScore);
    const std::int16_t visitor = readScore(row, game_column::visitorScore);
    if (row.ok()) setScore(game, home, visitor);
  }

  static std::int16_t readScore(RowReader& row, std::size_t column) {
    std::int16_t score = 0;
    if (!row.number(column, score) || !isScore(score)) row.fieldProblem(column, kNoScore);
    return score;
  }

  // Adds the game unless the league or an earlier row has it.
  void take(RowReader& row, Game&& game) {
    const GameKey key = gameKey(game);
    Game stored = game;
    if (games_.find(stored, compareGames) == 0 || !added_.add(key, row.line())) {
      row.problem("the game " + gameName(game) + added_.earlierPlace(key));
      return;
    }
    ++result_.games;
    if (game.played == 1) {
      played_.push_back({game.home, game.visitor, game.homeScore, game.visitorScore});
    }
    newGames_.push_back(std::move(game));
    newLines_.push_back(row.line());
  }

  // The results are added up per team and stored once: the same records applyResult gives game
  // by game (the two teams of a game are known and never the same).
  void addResults() {
    std::vector<int> changedAt(65536, -1);  // by team number, the team's place in `changed`
    std::vector<Team> changed;
    const auto record = [&](std::int16_t number) -> Team& {
      int& at = changedAt[static_cast<std::uint16_t>(number)];
      if (at < 0) {
        at = static_cast<int>(changed.size());
        changed.push_back(lookUpTeam(teams_, number));
      }
      return changed[static_cast<std::size_t>(at)];
    };
    for (const PlayedResult& game : played_) {
      addResult(record(game.home), game.homeScore, game.visitorScore);
      addResult(record(game.visitor), game.visitorScore, game.homeScore);
      ++result_.played;
    }
    for (const Team& team : changed) teams_.update(team, compareTeams);
  }

  OrderedList<Game>& games_;
  OrderedList<Team>& teams_;
  ImportResult& result_;
  bool allowClashes_;
  std::vector<bool> isTeam_;  // by team number
  std::vector<Game> newGames_;
  std::vector<int> newLines_;  // the line of each new game
  AddedGames added_;
  std::vector<PlayedResult> played_;
};

ImportResult finish(ImportResult result) {
  result.status = result.problems.empty() ? 0 : 1;
  return result;
}

}  // namespace

ImportResult importTeams(std::string_view text, std::string_view fileName, League& league) {
  ImportResult result;
  FileLines lines(fileName, result);
  TeamRows rows(league, result);
  readRows(text, kTeamColumns, lines, [&rows](RowReader& row) { rows.check(row); });
  if (lines.problems.empty()) {
    rows.warnOfTeamsWithoutDivision(lines);
    rows.commit(league);
  }
  lines.close();
  return finish(std::move(result));
}

ImportResult importGames(std::string_view text, std::string_view fileName, League& league,
                         bool allowClashes) {
  ImportResult result;
  FileLines lines(fileName, result);
  GameRows rows(league, result, allowClashes);
  readRows(text, kGameColumns, lines, [&rows](RowReader& row) { rows.check(row); });
  rows.checkClashes(lines);
  if (lines.problems.empty()) rows.commit();
  lines.close();
  return finish(std::move(result));
}
