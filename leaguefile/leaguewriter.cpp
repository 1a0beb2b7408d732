#include "leaguefile/leaguewriter.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "leaguefile/leagueformat.h"
#include "model/datetime.h"
#include "model/division.h"

namespace {

// Pieces handed out once this much text has gathered.
constexpr std::size_t kPieceSize = 64 * 1024;

// Writes the fields of one record as the layout lists them into a buffer
// that is handed out between records. A value the file cannot keep marks
// the writing refused.
class FieldWriter {
 public:
  explicit FieldWriter(const std::function<void(std::string_view)>& out) : out_(out) {
    buffer_.reserve(kPieceSize + 4096);
  }

  bool refused() const { return refused_; }

  void endRecord() {
    if (buffer_.size() >= kPieceSize) flush();
  }

  void flush() {
    if (!refused_ && !buffer_.empty()) out_(buffer_);
    buffer_.clear();
  }

  void recordLetter(char letter) {
    buffer_ += letter;
    buffer_ += ' ';
  }

  void end() { buffer_ += kEndRecord; }

  void number(std::int16_t value) {
    char digits[8];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    buffer_.append(digits, written.ptr);
  }

  void space() { buffer_ += ' '; }
  void blank() { buffer_ += ' '; }

  void state(const Game& game) {
    if (game.played != 1 && (game.played != 0 || game.homeScore != 0 || game.visitorScore != 0)) {
      refused_ = true;
    }
    buffer_ += game.played == 1 ? kPlayedGame : kUnplayedGame;
  }

  // The text forms of writeDate and writeTime: numbers from 0 to 9 filled to
  // two columns, all others in the room they need.
  void date(const Date& date) {
    switch (date.kind) {
      case DateKind::calendar:
        twoColumns(date.month, ' ');
        buffer_ += '/';
        twoColumns(date.day, '0');
        buffer_ += '/';
        twoColumns(date.year, '0');
        return;
      case DateKind::week:
        buffer_ += "Week ";
        twoColumns(date.week, '0');
        buffer_ += ' ';
        return;
      case DateKind::none:
        refused_ = true;
        return;
    }
  }

  void time(const Time& time) {
    if (time.half == DayHalf::none) {
      refused_ = true;
      return;
    }
    twoColumns(time.hour, ' ');
    buffer_ += ':';
    twoColumns(time.minute, '0');
    buffer_ += time.half == DayHalf::am ? "am" : "pm";
  }

  void text(const std::string& text) {
    if (text.size() > kMaxTextLength || text.find(kFieldEnd) != std::string::npos) {
      refused_ = true;
    }
    buffer_ += text;
    buffer_ += kFieldEnd;
  }

  void teamNumbers(Division& division) {
    resetTeamNumbers(division);
    std::int16_t teamNumber = 0;
    while (nextTeamNumber(division, teamNumber) == 0) {
      if (teamNumber == kTeamNumbersEnd) refused_ = true;
      buffer_ += ' ';
      number(teamNumber);
    }
    buffer_ += ' ';
    number(kTeamNumbersEnd);
  }

  void lineEnd() { buffer_ += kLineEnd; }

 private:
  void twoColumns(std::int16_t value, char fill) {
    if (value >= 0 && value <= 9) {
      buffer_ += fill;
      buffer_ += static_cast<char>('0' + value);
      return;
    }
    number(value);
  }

  const std::function<void(std::string_view)>& out_;
  std::string buffer_;
  bool refused_ = false;
};

}  // namespace

int writeLeague(OrderedList<Team>& teams, OrderedList<Game>& games, League& league,
                const std::function<void(std::string_view)>& out) {
  FieldWriter writer(out);
  Team team;
  teams.reset();
  while (!writer.refused() && teams.next(team) == 0) {
    teamRecord(writer, team);
    writer.endRecord();
  }
  Game game;
  games.reset();
  while (!writer.refused() && games.next(game) == 0) {
    gameRecord(writer, game);
    writer.endRecord();
  }
  leagueNameRecord(writer, league);
  Division division;
  league.divisions.reset();
  while (!writer.refused() && league.divisions.next(division) == 0) {
    divisionRecord(writer, division);
    writer.endRecord();
  }
  writer.end();
  writer.flush();
  return writer.refused() ? 1 : 0;
}
