#include "leaguefile/leaguereader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "leaguefile/leagueformat.h"
#include "leaguefile/scan_internal.h"
#include "model/datetime.h"
#include "model/division.h"

namespace {

// Reads the fields of one record as the layout lists them. The first step
// that fails marks the reading damaged, notes where, and, as on a failed
// stream, makes every later step do nothing.
class FieldReader {
 public:
  explicit FieldReader(LeagueInput& input) : input_(input) {}

  bool damaged() const { return damage_ != Damage::none; }
  LoadResult damage() const { return {kDamaged, damage_, line_, {}}; }
  std::vector<CutField>& cutFields() { return cutFields_; }
  std::vector<CutField>& controlFields() { return controlFields_; }

  // Notes a text that holds a control byte, which starts on `line`.
  void noteControlBytes(const std::string& text, LineNumber line, TextField field) {
    if (holdsControlByte(text)) controlFields_.push_back({line, field});
  }

  void fail(Damage damage) {
    if (damaged()) return;
    damage_ = input_.sourceFailed() ? Damage::unreadable : damage;
    line_ = input_.lineNumber();
  }

  // Names the record's text fields, which follow in the layout's order.
  void recordLetter(char letter) {
    switch (letter) {
      case kTeamRecord:
        nextField_ = TextField::teamName;
        return;
      case kGameRecord:
        nextField_ = TextField::gameLocation;
        return;
      case kLeagueNameRecord:
        nextField_ = TextField::leagueName;
        return;
      default:
        nextField_ = TextField::conferenceName;
        return;
    }
  }
  void number(std::int16_t& value) { read(value, Damage::badNumber); }
  void space() {}
  void blank() {
    if (!damaged()) input_.get();
  }

  void state(Game& game) {
    if (damaged()) return;
    input_.skipWhiteSpace();
    const int letter = input_.get();
    if (letter < 0) fail(Damage::endMissing);
    game.played = letter == kPlayedGame ? 1 : 0;
  }

  // A week date starts with W and takes its number after the next blank
  // (at most five characters on); any other date is month/day/year.
  void date(Date& date) {
    if (damaged()) return;
    input_.skipWhiteSpace();
    const int first = input_.peek();
    if (first < 0) {
      fail(Damage::endMissing);
      return;
    }
    if (first == 'W') {
      input_.get();
      input_.ignore(5, ' ');
      read(date.week, Damage::badDate);
      date.kind = DateKind::week;
      return;
    }
    read(date.month, Damage::badDate);
    skip(2, '/');
    read(date.day, Damage::badDate);
    skip(2, '/');
    read(date.year, Damage::badDate);
    date.kind = DateKind::calendar;
  }

  // hour:minute, then a for am or any other character for pm, up to its m.
  void time(Time& time) {
    read(time.hour, Damage::badTime);
    skip(2, ':');
    read(time.minute, Damage::badTime);
    if (damaged()) return;
    input_.skipWhiteSpace();
    const int half = input_.get();
    if (half < 0) fail(Damage::endMissing);
    time.half = half == 'a' ? DayHalf::am : DayHalf::pm;
    skip(2, 'm');
  }

  void text(std::string& text) {
    if (damaged()) return;
    const LineNumber cutLine = input_.readText(text);
    if (cutLine != 0) cutFields_.push_back({cutLine, nextField_});
    // The line is worked out only for such a text: a whole one ends right before its bar.
    if (holdsControlByte(text)) {
      const auto lineFeeds = static_cast<LineNumber>(std::count(text.begin(), text.end(), '\n'));
      noteControlBytes(text, cutLine != 0 ? cutLine : input_.lineNumber() - lineFeeds, nextField_);
    }
    nextField_ = static_cast<TextField>(static_cast<int>(nextField_) + 1);
  }

  // Numbers up to the one that ends the list; a repeated number is dropped.
  void teamNumbers(Division& division) {
    for (;;) {
      std::int16_t number = kTeamNumbersEnd;
      read(number, Damage::badNumber);
      if (damaged() || number == kTeamNumbersEnd) return;
      addTeamNumber(division, number);
    }
  }

  void lineEnd() {
    if (!damaged()) input_.skipLine();
  }

 private:
  void read(std::int16_t& value, Damage damage) {
    if (damaged()) return;
    switch (input_.readNumber(value)) {
      case LeagueInput::NumberRead::read:
        return;
      case LeagueInput::NumberRead::notANumber:
        fail(damage);
        return;
      case LeagueInput::NumberRead::inputEnded:
        fail(Damage::endMissing);
        return;
    }
  }

  void skip(int count, char delimiter) {
    if (!damaged()) input_.ignore(count, delimiter);
  }

  LeagueInput& input_;
  TextField nextField_ = TextField::teamName;
  std::vector<CutField> cutFields_;
  std::vector<CutField> controlFields_;
  Damage damage_ = Damage::none;
  LineNumber line_ = 0;
};

// One team's record, added up game by game in 16-bit arithmetic that wraps
// as the model's counters do.
struct Tally {
  enum Result { kWon, kLost, kTied };
  std::uint16_t results[3] = {};
  std::uint16_t pointsFor = 0;
  std::uint16_t pointsAgainst = 0;

  // The result picks its counter by arithmetic rather than by a branch,
  // since wins, losses and ties come in no order a guess could follow
  // (kWon is 0, so at most one of the two terms counts).
  void add(std::int16_t ownScore, std::int16_t opponentScore) {
    const int result =
        (ownScore < opponentScore ? kLost : kWon) + (ownScore == opponentScore ? kTied : kWon);
    std::uint16_t& counter = results[result];
    counter = static_cast<std::uint16_t>(counter + 1);
    pointsFor = static_cast<std::uint16_t>(pointsFor + static_cast<std::uint16_t>(ownScore));
    pointsAgainst =
        static_cast<std::uint16_t>(pointsAgainst + static_cast<std::uint16_t>(opponentScore));
  }

  void storeIn(Team& team) const {
    team.won = static_cast<std::int16_t>(results[kWon]);
    team.lost = static_cast<std::int16_t>(results[kLost]);
    team.tied = static_cast<std::int16_t>(results[kTied]);
    team.pointsFor = static_cast<std::int16_t>(pointsFor);
    team.pointsAgainst = static_cast<std::int16_t>(pointsAgainst);
    team.percentage = winningPercentage(team);
  }
};

// What a played game adds to its teams' records.
struct GameResult {
  std::int16_t home;
  std::int16_t visitor;
  std::int16_t homeScore;
  std::int16_t visitorScore;
};

// The teams of the file, the first of each number, and the results of the
// played games, gathered while the file is read and turned into the team
// list at its end. Adding a result is commutative, so a game counts the
// same whether its teams came before it or after it.
class TeamRecords {
 public:
  TeamRecords() : slots_(kNumbers, kNoTeam) {}

  void addTeam(const Team& team) {
    std::int32_t& slot = slotOf(team.number);
    if (slot != kNoTeam) return;
    slot = static_cast<std::int32_t>(teams_.size());
    teams_.push_back({team, {}});
  }

  void addPlayedGame(const GameResult& result) {
    if (!count(result)) pending_.push_back(result);
  }

  void fill(OrderedList<Team>& teams) {
    for (const GameResult& result : pending_) count(result);
    for (const std::int32_t slot : slots_) {
      if (slot == kNoTeam) continue;
      Entry& entry = teams_[static_cast<std::size_t>(slot)];
      entry.tally.storeIn(entry.team);
      teams.insert(entry.team, compareTeams);
    }
  }

 private:
  static constexpr std::size_t kNumbers = 1 << 16;
  static constexpr std::int32_t kNoTeam = -1;

  struct Entry {
    Team team;
    Tally tally;
  };

  // Slots in ascending order of team number.
  std::int32_t& slotOf(std::int16_t number) {
    return slots_[static_cast<std::size_t>(number - std::numeric_limits<std::int16_t>::min())];
  }

  // False when a team of the game has not been read (yet).
  bool count(const GameResult& result) {
    const std::int32_t home = slotOf(result.home);
    const std::int32_t visitor = slotOf(result.visitor);
    if (home == kNoTeam || visitor == kNoTeam) return false;
    if (home != visitor) {
      teams_[static_cast<std::size_t>(home)].tally.add(result.homeScore, result.visitorScore);
    }
    teams_[static_cast<std::size_t>(visitor)].tally.add(result.visitorScore, result.homeScore);
    return true;
  }

  std::vector<std::int32_t> slots_;
  std::vector<Entry> teams_;
  std::vector<GameResult> pending_;
};

// Game records in exactly the text gameRecord writes, read by one pass over
// the chunk. Reading them step by step gives the same game, so anything
// else, down to a number with a plus sign or a record that runs past the
// end of the chunk, is left to the steps: nearly every game of a file that
// `save` wrote is read here, at a fraction of the cost.
class CanonicalGame {
 public:
  // `next` is the character after the record letter and its blank. On
  // success the game is filled and the position after its line end is
  // returned; otherwise nullptr, and `game` must be read again.
  static const char* read(const char* next, const char* end, Game& game) {
    CanonicalGame line(next, end);
    return line.readGame(game) ? line.next_ : nullptr;
  }

 private:
  CanonicalGame(const char* next, const char* end) : next_(next), end_(end) {}

  bool readGame(Game& game) {
    // State, blank, 8-character date, blank, 7-character time.
    constexpr std::ptrdiff_t kFixedPart = 18;
    if (end_ - next_ < kFixedPart || next_[1] != ' ' || next_[10] != ' ') return false;
    if (next_[0] == kPlayedGame) {
      game.played = 1;
    } else if (next_[0] != kUnplayedGame) {
      return false;
    }
    if (!readDate(next_ + 2, game.date) || !readTime(next_ + 11, game.time)) return false;
    next_ += kFixedPart;
    if (!number(game.home) || !number(game.visitor)) return false;
    if (game.played == 1 && (!number(game.homeScore) || !number(game.visitorScore))) return false;
    if (!blank() || !text(game.location) || !text(game.comment)) return false;
    if (next_ != end_ && *next_ == '\r') ++next_;
    if (next_ == end_ || *next_ != '\n') return false;
    ++next_;
    return true;
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }
  static std::int16_t twoDigits(const char* at) {
    return static_cast<std::int16_t>((at[0] - '0') * 10 + (at[1] - '0'));
  }
  // A number of two columns, the first one blank or a digit.
  static bool twoColumns(const char* at, std::int16_t& value) {
    if (!digit(at[1])) return false;
    if (at[0] == ' ') {
      value = static_cast<std::int16_t>(at[1] - '0');
      return true;
    }
    if (!digit(at[0])) return false;
    value = twoDigits(at);
    return true;
  }

  // " 3/05/92" or "Week 03 ".
  static bool readDate(const char* at, Date& date) {
    if (at[0] == 'W') {
      if (at[1] != 'e' || at[2] != 'e' || at[3] != 'k' || at[4] != ' ' || !digit(at[5]) ||
          !digit(at[6]) || at[7] != ' ') {
        return false;
      }
      date.week = twoDigits(at + 5);
      date.kind = DateKind::week;
      return true;
    }
    if (at[2] != '/' || at[5] != '/' || !digit(at[3]) || !digit(at[4]) || !digit(at[6]) ||
        !digit(at[7]) || !twoColumns(at, date.month)) {
      return false;
    }
    date.day = twoDigits(at + 3);
    date.year = twoDigits(at + 6);
    date.kind = DateKind::calendar;
    return true;
  }

  // " 7:30pm".
  static bool readTime(const char* at, Time& time) {
    if (at[2] != ':' || !digit(at[3]) || !digit(at[4]) || at[6] != 'm' ||
        !twoColumns(at, time.hour)) {
      return false;
    }
    if (at[5] == 'a') {
      time.half = DayHalf::am;
    } else if (at[5] == 'p') {
      time.half = DayHalf::pm;
    } else {
      return false;
    }
    time.minute = twoDigits(at + 3);
    return true;
  }

  bool blank() {
    if (next_ == end_ || *next_ != ' ') return false;
    ++next_;
    return true;
  }

  // A blank, an optional minus and one to five digits of a 16-bit number,
  // ended by a blank; all of it within the eight bytes ahead. The numbers
  // of a league mostly have one or two digits, and telling the two apart
  // costs no branch: what the second character adds is multiplied by
  // whether it is a digit.
  bool number(std::int16_t& value) {
    const char* at = next_;
    if (end_ - at < 8 || *at != ' ') return false;
    const unsigned negative = at[1] == '-' ? 1 : 0;
    at += 1 + negative;
    const unsigned first = static_cast<unsigned char>(at[0]) - unsigned{'0'};
    const unsigned second = static_cast<unsigned char>(at[1]) - unsigned{'0'};
    if (first > 9) return false;
    const unsigned twoDigits = second <= 9 ? 1 : 0;
    auto magnitude = static_cast<std::int32_t>(first + twoDigits * (9 * first + second));
    at += 1 + twoDigits;
    for (int more = 0; digit(*at); ++more) {
      if (more == 3) return false;
      magnitude = magnitude * 10 + (*at++ - '0');
    }
    if (*at != ' ' || magnitude > (negative != 0 ? scan::kNumberLimit : scan::kNumberLimit - 1)) {
      return false;
    }
    value = static_cast<std::int16_t>(negative != 0 ? -magnitude : magnitude);
    next_ = at;
    return true;
  }

  // The first bar or line feed of [from, limit), eight bytes at a time;
  // `limit` when there is none.
  static const char* barOrLineFeed(const char* from, const char* limit) {
    for (; limit - from >= 8; from += 8) {
      const std::uint64_t bytes = scan::word(from);
      const std::uint64_t found = scan::zeroBytes(bytes ^ scan::everyByte(kFieldEnd)) |
                                  scan::zeroBytes(bytes ^ scan::everyByte('\n'));
      if (found != 0) return from + std::countr_zero(found) / 8;
    }
    while (from != limit && *from != kFieldEnd && *from != '\n') ++from;
    return from;
  }

  // A text up to its bar on the same line, of at most kMaxTextLength
  // characters, into the empty `field`.
  bool text(std::string& field) {
    const std::ptrdiff_t available = end_ - next_;
    constexpr auto kMostTaken = static_cast<std::ptrdiff_t>(kMaxTextLength) + 1;
    const char* limit = next_ + (available < kMostTaken ? available : kMostTaken);
    const char* found = barOrLineFeed(next_, limit);
    if (found == limit || *found != kFieldEnd) return false;
    field.append(next_, static_cast<std::size_t>(found - next_));
    next_ = found + 1;
    return true;
  }

  const char* next_;
  const char* end_;
};

// Room for the games of a file of that size: as many as the shortest game records would make,
// so that the games are not moved as they come; a larger file makes room as it goes. What is
// not used is only reserved, never touched.
std::size_t gameRoom(std::uint64_t bytes) {
  constexpr std::uint64_t kShortestGameRecord = 24;  // "G0 1/01/90 1:00pm 1 2 ||\r\n"
  constexpr std::uint64_t kMostGames = 1U << 23;
  return static_cast<std::size_t>(std::min(bytes / kShortestGameRecord, kMostGames));
}

// Makes `game` a new game again, keeping the room of its texts.
void emptyGame(Game& game) {
  game.date = Date();
  game.time = Time();
  game.home = game.visitor = game.homeScore = game.visitorScore = 0;
  game.location.clear();
  game.comment.clear();
  game.played = 0;
}

}  // namespace

LoadResult readLeague(ByteSource& source, League& league, std::size_t chunkSize) {
  clearLeague(league);
  LeagueInput input(source, chunkSize);
  FieldReader reader(input);
  TeamRecords records;
  // One game record after another is read into this game, emptied each
  // time and moved on; the list takes them all at the end, at once.
  Game game;
  std::vector<Game> read;
  read.reserve(gameRoom(source.expectedSize()));
  // The results of the played games read, which count unless the list refuses a game.
  std::vector<GameResult> played;
  for (;;) {
    input.skipWhiteSpace();
    const int letter = input.get();
    if (letter < 0) {
      reader.fail(Damage::endMissing);
      break;
    }
    if (letter == kEndRecord) break;
    input.get();
    if (letter == kTeamRecord) {
      Team team;
      teamRecord(reader, team);
      if (!reader.damaged()) records.addTeam(team);
    } else if (letter == kGameRecord) {
      emptyGame(game);
      if (const char* after = CanonicalGame::read(input.position(), input.chunkEnd(), game)) {
        // Its texts stand on the record's one line.
        if (holdsControlByte(game.location) || holdsControlByte(game.comment)) {
          const LineNumber line = input.lineNumber();
          reader.noteControlBytes(game.location, line, TextField::gameLocation);
          reader.noteControlBytes(game.comment, line, TextField::gameComment);
        }
        input.advanceTo(after);
      } else {
        emptyGame(game);
        gameRecord(reader, game);
      }
      if (!reader.damaged()) {
        if (game.played == 1) {
          played.push_back({game.home, game.visitor, game.homeScore, game.visitorScore});
        }
        read.push_back(std::move(game));
      }
    } else if (letter == kLeagueNameRecord) {
      std::string name;
      leagueNameRecord(reader, name);
      if (!reader.damaged()) setLeagueName(league, name);
    } else if (letter == kDivisionRecord) {
      Division division;
      divisionRecord(reader, division);
      if (!reader.damaged()) addDivision(league, division);
    }
    if (reader.damaged()) break;
  }
  if (reader.damaged()) {
    clearLeague(league);
    return reader.damage();
  }
  if (league.games.insertAll(std::move(read), compareGames) != 0) {
    played.clear();
    for (const Game& taken : league.games) {
      if (taken.played == 1) {
        played.push_back({taken.home, taken.visitor, taken.homeScore, taken.visitorScore});
      }
    }
  }
  for (const GameResult& result : played) records.addPlayedGame(result);
  records.fill(league.teams);
  return {kLoaded, Damage::none,
          0,       std::move(reader.cutFields()),
          0,       std::move(reader.controlFields())};
}
