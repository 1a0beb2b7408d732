#include "leaguefile/leaguewriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "leaguefile/leagueformat.h"
#include "model/datetime.h"
#include "model/division.h"

namespace {

// Text handed out in pieces of this size.
constexpr std::size_t kPieceSize = 64 * 1024;

// Writes the fields of one record as the layout lists them into a buffer
// that is handed out whenever it is full. A value the file cannot keep marks
// the writing refused, after which nothing more is handed out.
class FieldWriter {
 public:
  explicit FieldWriter(const std::function<void(std::string_view)>& out)
      : out_(out), buffer_(kPieceSize), next_(buffer_.data()) {}

  bool refused() const { return refused_; }

  void flush() {
    if (!refused_ && next_ != buffer_.data()) out_(std::string_view(buffer_.data(), used()));
    next_ = buffer_.data();
  }

  void recordLetter(char letter) {
    put(letter);
    put(' ');
  }

  void end() { put(kEndRecord); }

  void number(std::int16_t value) {
    room(kLongestNumber);
    next_ = std::to_chars(next_, next_ + kLongestNumber, value).ptr;
  }

  void space() { put(' '); }
  void blank() { put(' '); }

  void state(const Game& game) {
    if (game.played != 1 && (game.played != 0 || game.homeScore != 0 || game.visitorScore != 0)) {
      refused_ = true;
    }
    put(game.played == 1 ? kPlayedGame : kUnplayedGame);
  }

  // The text forms of writeDate and writeTime: numbers from 0 to 9 filled to
  // two columns, all others in the room they need.
  void date(const Date& date) {
    switch (date.kind) {
      case DateKind::calendar:
        twoColumns(date.month, ' ');
        put('/');
        twoColumns(date.day, '0');
        put('/');
        twoColumns(date.year, '0');
        return;
      case DateKind::week:
        put("Week ");
        twoColumns(date.week, '0');
        put(' ');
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
    put(':');
    twoColumns(time.minute, '0');
    put(time.half == DayHalf::am ? "am" : "pm");
  }

  void text(const std::string& text) {
    if (text.size() > kMaxTextLength || text.find(kFieldEnd) != std::string::npos) {
      refused_ = true;
    }
    put(text);
    put(kFieldEnd);
  }

  void teamNumbers(Division& division) {
    resetTeamNumbers(division);
    std::int16_t teamNumber = 0;
    while (nextTeamNumber(division, teamNumber) == 0) {
      if (teamNumber == kTeamNumbersEnd) refused_ = true;
      put(' ');
      number(teamNumber);
    }
    put(' ');
    number(kTeamNumbersEnd);
  }

  void lineEnd() { put(kLineEnd); }

 private:
  // "-32768"
  static constexpr std::size_t kLongestNumber = 6;

  std::size_t used() const { return static_cast<std::size_t>(next_ - buffer_.data()); }

  // Makes room for `count` more bytes by handing out what the buffer holds.
  void room(std::size_t count) {
    if (buffer_.size() - used() < count) flush();
  }

  void put(char c) {
    room(1);
    *next_++ = c;
  }

  void put(std::string_view bytes) {
    room(bytes.size());
    if (bytes.size() > buffer_.size()) {
      if (!refused_) out_(bytes);
      return;
    }
    std::memcpy(next_, bytes.data(), bytes.size());
    next_ += bytes.size();
  }

  void twoColumns(std::int16_t value, char fill) {
    if (value >= 0 && value <= 9) {
      room(2);
      *next_++ = fill;
      *next_++ = static_cast<char>('0' + value);
      return;
    }
    number(value);
  }

  const std::function<void(std::string_view)>& out_;
  std::vector<char> buffer_;
  char* next_;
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
  }
  Game game;
  games.reset();
  while (!writer.refused() && games.next(game) == 0) {
    gameRecord(writer, game);
  }
  leagueNameRecord(writer, league);
  Division division;
  league.divisions.reset();
  while (!writer.refused() && league.divisions.next(division) == 0) {
    divisionRecord(writer, division);
  }
  writer.end();
  writer.flush();
  return writer.refused() ? 1 : 0;
}
