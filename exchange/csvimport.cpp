#include "exchange/csvimport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "exchange/cellformats.h"
#include "exchange/csvreader.h"
#include "exchange/formulaguard.h"
#include "leaguefile/leagueformat.h"
#include "reports/teamlookup.h"
#include "terminal/codepage437.h"

namespace {

// A column an import knows: its name and whether a row must give it.
struct ColumnRule {
  std::string_view name;
  bool required;
};

constexpr std::array<ColumnRule, 7> kTeamColumns{{
    {"number", true},
    {"name", false},
    {"coach", false},
    {"phone", false},
    {"comment", false},
    {"conference", false},
    {"division", false},
}};

constexpr std::array<ColumnRule, 10> kGameColumns{{
    {"date", true},
    {"time", true},
    {"home", true},
    {"visitor", true},
    {"location", false},
    {"comment", false},
    {"home_score", false},
    {"visitor_score", false},
    {"home_name", false},
    {"visitor_name", false},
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

// The next character of UTF-8 text, or nothing for bytes that are not UTF-8.
std::optional<char32_t> nextCharacter(std::string_view& text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 1;
  char32_t c = lead;
  if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    c = lead & 0x07U;
  } else if (lead >= 0xE0) {
    length = lead < 0xF0 ? 3 : 0;
    c = lead & 0x0FU;
  } else if (lead >= 0xC2) {
    length = 2;
    c = lead & 0x1FU;
  } else if (lead >= 0x80) {
    length = 0;
  }
  if (length == 0 || text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80U) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3FU);
  }
  const char32_t lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  text.remove_prefix(length);
  return c;
}

std::string characterName(char32_t c) {
  if (c >= 0x20 && c != 0x7F) {
    std::string out;
    appendUtf8(out, c);
    return quoted(out);
  }
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

const std::string kNoScore = "is no score from 0 to " + std::to_string(kHighestScore);

// The problems found, the first kListedProblems of them listed and the rest counted: a hand-made
// file of millions of bad rows is refused with a list one can read, in memory that does not grow
// with the file.
constexpr std::size_t kListedProblems = 1000;

class ProblemList {
 public:
  explicit ProblemList(std::vector<std::string>& listed) : listed_(listed) {}

  void add(std::string problem) {
    if (listed_.size() < kListedProblems) {
      listed_.push_back(std::move(problem));
    } else {
      ++unlisted_;
    }
  }
  // After the last problem: how many were not listed, if any.
  void close(std::string_view fileName) {
    if (unlisted_ > 0) {
      listed_.push_back(std::string(fileName) + ": " + std::to_string(unlisted_) +
                        " more problems are not listed");
    }
  }

 private:
  std::vector<std::string>& listed_;
  std::size_t unlisted_ = 0;
};

// One row's fields by column, and the problems found in it.
class RowReader {
 public:
  RowReader(std::string_view fileName, int line, const std::vector<std::string_view>& fields,
            const std::vector<int>& fieldOfRule, ProblemList& problems)
      : fileName_(fileName),
        line_(line),
        fields_(fields),
        fieldOfRule_(fieldOfRule),
        problems_(problems) {}

  void problem(const std::string& what) {
    problems_.add(std::string(fileName_) + ":" + std::to_string(line_) + ": " + what);
    ok_ = false;
  }
  // "COLUMN 'FIELD' WHAT" with the field as the row gives it, and "COLUMN NUMBER WHAT". Out of
  // line and cold, so that reading a good field does not pay for the making of a message.
  [[gnu::cold, gnu::noinline]] void fieldProblem(std::string_view column, std::size_t index,
                                                 std::string_view what) {
    problem(std::string(column) + " " + quoted(field(index)) + " " + std::string(what));
  }
  [[gnu::cold, gnu::noinline]] void numberProblem(std::string_view column, int number,
                                                  std::string_view what) {
    problem(std::string(column) + " " + std::to_string(number) + " " + std::string(what));
  }
  bool ok() const { return ok_; }
  int line() const { return line_; }

  // The field of the rule with that index as given (empty when the file lacks the column).
  std::string_view field(std::size_t rule) const {
    const int index = fieldOfRule_[rule];
    return index < 0 ? std::string_view() : fields_[static_cast<std::size_t>(index)];
  }

  // A text in the league's code page, checked as described in the header.
  std::string text(const ColumnRule& rule, std::size_t index) {
    std::string_view utf8 = withoutFormulaGuard(field(index));
    const std::string_view whole = utf8;
    // Most texts are printable ASCII without '|', which the code page keeps byte for byte.
    const std::size_t plain = static_cast<std::size_t>(
        std::find_if(utf8.begin(), utf8.end(),
                     [](char c) { return c < ' ' || c >= 0x7F || c == '|'; }) -
        utf8.begin());
    if (plain == utf8.size() && plain <= kMaxTextLength) return std::string(utf8);
    std::string bytes(utf8.substr(0, plain));
    utf8.remove_prefix(plain);
    while (!utf8.empty()) {
      if (utf8.front() >= ' ' && utf8.front() < 0x7F && utf8.front() != '|') {
        bytes.push_back(utf8.front());
        utf8.remove_prefix(1);
        continue;
      }
      const std::optional<char32_t> c = nextCharacter(utf8);
      if (!c) {
        problem(std::string(rule.name) + " is not UTF-8 text");
        return "";
      }
      const std::optional<unsigned char> byte = unicodeToCp437(*c);
      if (!byte || *byte == '|') {
        problem(std::string(rule.name) + " holds " + characterName(*c) +
                ", which a league cannot keep");
        return "";
      }
      bytes.push_back(static_cast<char>(*byte));
    }
    if (bytes.size() > kMaxTextLength) {
      problem(std::string(rule.name) + " " + quoted(whole.substr(0, 20)) + "... is longer than " +
              std::to_string(kMaxTextLength) + " characters");
      return "";
    }
    return bytes;
  }

  // A whole number in -32768..32767 (blanks around it, a minus before it) into `value`; false,
  // leaving `value` as it was, for any other field, whose problem is the caller's to name.
  bool number(std::size_t index, std::int16_t& value) const {
    std::string_view text = trimmedCell(field(index));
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

  std::int16_t teamNumber(std::string_view column, std::size_t index) {
    std::int16_t value = 0;
    if (!number(index, value) || !isTeamNumber(value)) {
      problem(std::string(column) + " " + quoted(field(index)) + " is no team number from " +
              std::to_string(kLowestTeamNumber) + " to " + std::to_string(kHighestTeamNumber));
      return 0;
    }
    return value;
  }

 private:
  std::string_view fileName_;
  int line_;
  const std::vector<std::string_view>& fields_;
  const std::vector<int>& fieldOfRule_;
  ProblemList& problems_;
  bool ok_ = true;
};

// Reads the records of `text` with the header checked against `rules`; `row` gets each further
// record. Problems of the header or of the CSV itself go to `listed`, and the rows' own through the
// same list (see ProblemList).
template <std::size_t N, typename Row>
void readRows(std::string_view text, std::string_view fileName,
              const std::array<ColumnRule, N>& rules, std::vector<std::string>& listed,
              const Row& row) {
  ProblemList problems(listed);
  std::vector<int> fieldOfRule(N, -1);
  std::size_t columns = 0;
  bool header = true;
  bool headerOk = true;
  const auto where = [&](int line) {
    return std::string(fileName) + ":" + std::to_string(line) + ": ";
  };
  const CsvReadResult read = readCsv(
      text, [&](int line, const std::vector<std::string_view>& fields, std::size_t fieldCount) {
        if (header) {
          header = false;
          // A header of more fields than are kept has unknown or repeated columns among those kept.
          columns = fieldCount;
          for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string name = lowered(trimmedCell(fields[i]));
            const auto rule = std::find_if(rules.begin(), rules.end(),
                                           [&](const ColumnRule& r) { return r.name == name; });
            if (rule == rules.end()) {
              problems.add(where(line) + "unknown column " + quoted(fields[i]));
              headerOk = false;
            } else if (fieldOfRule[static_cast<std::size_t>(rule - rules.begin())] >= 0) {
              problems.add(where(line) + "column " + quoted(name) + " is named twice");
              headerOk = false;
            } else {
              fieldOfRule[static_cast<std::size_t>(rule - rules.begin())] = static_cast<int>(i);
            }
          }
          for (std::size_t r = 0; r < N; ++r) {
            if (rules[r].required && fieldOfRule[r] < 0) {
              problems.add(where(line) + "the column " + quoted(rules[r].name) + " is missing");
              headerOk = false;
            }
          }
          return;
        }
        if (!headerOk) return;
        if (fieldCount != columns) {
          problems.add(where(line) + "the row has " + std::to_string(fieldCount) +
                       " fields, the header " + std::to_string(columns));
          return;
        }
        RowReader reader(fileName, line, fields, fieldOfRule, problems);
        row(reader);
      });
  if (read.status != 0) {
    problems.add(where(read.line) + "a quote is out of place; the file cannot be read on");
  } else if (header) {
    problems.add(std::string(fileName) +
                 ": the file is empty; its first row must name the columns");
  }
  problems.close(fileName);
}

bool sameTexts(const Team& a, const Team& b) {
  return a.name == b.name && a.coach == b.coach && a.phone == b.phone && a.comment == b.comment;
}

// What makes a game the same game (compareGames gives 0): date, time and both teams.
using GameKey = std::array<std::int16_t, 9>;

GameKey gameKey(const Game& game) {
  const bool week = game.date.kind == DateKind::week;
  return {static_cast<std::int16_t>(week ? 1 : 0),
          week ? game.date.week : game.date.year,
          week ? std::int16_t{0} : game.date.month,
          week ? std::int16_t{0} : game.date.day,
          game.time.hour,
          game.time.minute,
          static_cast<std::int16_t>(game.time.half),
          game.home,
          game.visitor};
}

// What a played game adds to its teams' records.
struct PlayedResult {
  std::int16_t home;
  std::int16_t visitor;
  std::int16_t homeScore;
  std::int16_t visitorScore;
};

// The line of every game the file added, to name where a game that a later row repeats came
// from.
class AddedGames {
 public:
  // False, keeping the first line, when an earlier row added the game.
  bool add(const GameKey& key, int line) { return lines_.emplace(key, line).second; }

  // Where the game that a refused one repeats came from: an earlier row, or the league.
  std::string earlierPlace(const GameKey& key) const {
    const auto found = lines_.find(key);
    return found == lines_.end() ? " is already in the league"
                                 : " is already on line " + std::to_string(found->second);
  }

 private:
  struct KeyHash {
    std::size_t operator()(const GameKey& key) const {
      std::size_t hash = 0;
      for (const std::int16_t part : key) hash = hash * 1000003U ^ static_cast<std::uint16_t>(part);
      return hash;
    }
  };
  std::unordered_map<GameKey, int, KeyHash> lines_;
};

std::string gameName(const Game& game) {
  return dateCellText(game.date) + " " + timeCellText(game.time) + " " + std::to_string(game.home) +
         "-" + std::to_string(game.visitor);
}

ImportResult finish(ImportResult result) {
  result.status = result.problems.empty() ? 0 : 1;
  return result;
}

}  // namespace

ImportResult importTeams(std::string_view text, std::string_view fileName, OrderedList<Team>& teams,
                         League& league) {
  ImportResult result;
  OrderedList<Team> newTeams = teams;
  League newLeague = league;
  std::unordered_map<std::int16_t, std::pair<int, Team>> fromFile;  // number: line, team
  readRows(text, fileName, kTeamColumns, result.problems, [&](RowReader& row) {
    const std::int16_t number = row.teamNumber("number", 0);
    Team team(number, row.text(kTeamColumns[1], 1), row.text(kTeamColumns[2], 2),
              row.text(kTeamColumns[3], 3), row.text(kTeamColumns[4], 4));
    Division division(row.text(kTeamColumns[5], 5), row.text(kTeamColumns[6], 6));
    if (!row.ok()) return;
    const auto earlier = fromFile.find(number);
    if (earlier != fromFile.end() && !sameTexts(earlier->second.second, team)) {
      row.problem("team " + std::to_string(number) + " is already on line " +
                  std::to_string(earlier->second.first));
      return;
    }
    if (earlier == fromFile.end()) {
      if (newTeams.insert(team, compareTeams) != 0) {
        row.problem("team " + std::to_string(number) + " is already in the league");
        return;
      }
      fromFile.emplace(number, std::make_pair(row.line(), team));
      ++result.teams;
    }
    if (division.conferenceName.empty() && division.divisionName.empty()) return;
    Division stored = division;
    if (findDivision(newLeague, stored) != 0) {
      addDivision(newLeague, division);
      ++result.divisions;
      stored = division;
    }
    if (addTeamNumber(stored, number) != 0) {
      row.problem("team " + std::to_string(number) + " is already in that division");
      return;
    }
    newLeague.divisions.update(stored, compareDivisions);
  });
  if (!result.problems.empty()) return finish(std::move(result));
  teams = std::move(newTeams);
  league = std::move(newLeague);
  return finish(std::move(result));
}

ImportResult importGames(std::string_view text, std::string_view fileName, OrderedList<Game>& games,
                         OrderedList<Team>& teams) {
  ImportResult result;
  std::vector<bool> isTeam(65536, false);
  for (const Team& team : teams) isTeam[static_cast<std::uint16_t>(team.number)] = true;
  // The league's games are searched for each row, and the games of the file go into the list
  // together once every row is good.
  std::vector<Game> newGames;
  AddedGames added;
  std::vector<PlayedResult> played;
  readRows(text, fileName, kGameColumns, result.problems, [&](RowReader& row) {
    Game game;
    if (!readDateCell(row.field(0), game.date)) {
      row.fieldProblem("date", 0, "is no real date (M/D/YY)");
    }
    if (!readTimeCell(row.field(1), game.time)) {
      row.fieldProblem("time", 1, "is no real time (like 7:30pm)");
    }
    // Any number a team of the league bears (a league read from a file may have others than
    // 1-60); the same team on both sides only when both are known.
    bool teamsKnown = true;
    const auto readTeam = [&](std::string_view column, std::size_t field, std::int16_t& number) {
      std::int16_t read = 0;
      if (!row.number(field, read)) {
        row.fieldProblem(column, field, "is no team number");
      } else if (!isTeam[static_cast<std::uint16_t>(read)]) {
        row.numberProblem(column, read, "is no team of the league");
      } else {
        number = read;
        return;
      }
      teamsKnown = false;
    };
    readTeam("home", 2, game.home);
    readTeam("visitor", 3, game.visitor);
    if (teamsKnown && game.home == game.visitor) {
      row.problem("home and visitor are the same team (" + std::to_string(game.home) + ")");
    }
    game.location = row.text(kGameColumns[4], 4);
    game.comment = row.text(kGameColumns[5], 5);
    const bool homeGiven = !trimmedCell(row.field(6)).empty();
    const bool visitorGiven = !trimmedCell(row.field(7)).empty();
    if (homeGiven != visitorGiven) {
      row.problem("home_score and visitor_score must both be given or both be empty");
    } else if (homeGiven) {
      const auto readScore = [&row](std::string_view column, std::size_t field) {
        std::int16_t score = 0;
        if (!row.number(field, score) || !isScore(score)) {
          row.fieldProblem(column, field, kNoScore);
        }
        return score;
      };
      const std::int16_t home = readScore("home_score", 6);
      const std::int16_t visitor = readScore("visitor_score", 7);
      if (row.ok()) setScore(game, home, visitor);
    }
    if (!row.ok()) return;
    const GameKey key = gameKey(game);
    const PlayedResult score{game.home, game.visitor, game.homeScore, game.visitorScore};
    Game stored = game;
    if (games.find(stored, compareGames) == 0 || !added.add(key, row.line())) {
      row.problem("the game " + gameName(game) + added.earlierPlace(key));
      return;
    }
    ++result.games;
    if (game.played == 1) played.push_back(score);
    newGames.push_back(std::move(game));
  });
  if (!result.problems.empty()) return finish(std::move(result));
  // The results are added up per team and stored once: the same records applyResult gives game
  // by game (the two teams of a game are known and never the same).
  std::vector<int> changedAt(65536, -1);  // by team number, the team's place in `changed`
  std::vector<Team> changed;
  const auto record = [&](std::int16_t number) -> Team& {
    int& at = changedAt[static_cast<std::uint16_t>(number)];
    if (at < 0) {
      at = static_cast<int>(changed.size());
      changed.push_back(lookUpTeam(teams, number));
    }
    return changed[static_cast<std::size_t>(at)];
  };
  for (const PlayedResult& game : played) {
    addResult(record(game.home), game.homeScore, game.visitorScore);
    addResult(record(game.visitor), game.visitorScore, game.homeScore);
    ++result.played;
  }
  for (const Team& team : changed) teams.update(team, compareTeams);
  games.insertAll(std::move(newGames), compareGames);
  return finish(std::move(result));
}
