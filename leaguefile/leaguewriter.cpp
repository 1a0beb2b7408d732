#include "leaguefile/leaguewriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "leaguefile/leagueformat.h"
#include "model/datetime.h"
#include "model/division.h"

namespace {

// Text handed out in pieces of at most this size: large enough that a file
// writer can take each piece in one write of its own.
constexpr std::size_t kPieceSize = 1 << 20;

// Writes the fields of one record as the layout lists them into a buffer
// that is handed out whenever it is full. A value the file cannot keep marks
// the writing refused, after which nothing more is handed out.
//
// Room is made at the start of each record, with each text and with each
// team number of a division, for the text and kStepsRoom bytes more; the
// steps of fixed size between two of these places write less than that
// and need not look for room themselves.
class FieldWriter {
 public:
  explicit FieldWriter(const std::function<void(std::string_view)>& out)
      : out_(out), buffer_(kPieceSize), next_(buffer_.data()) {}

  bool refused() const { return refused_; }
  // What the first refused value was: "name longer than 254 characters".
  const std::string& refusal() const { return refusal_; }

  void flush() {
    if (!refused_ && next_ != buffer_.data()) out_(std::string_view(buffer_.data(), used()));
    next_ = buffer_.data();
  }

  void recordLetter(char letter) {
    room(kStepsRoom);
    put(letter);
    put(' ');
    nextText_ = letter == kTeamRecord         ? kTeamTexts
                : letter == kGameRecord       ? kGameTexts
                : letter == kLeagueNameRecord ? kLeagueTexts
                                              : kDivisionTexts;
  }

  void end() {
    room(1);
    put(kEndRecord);
  }

  // Decimal, a minus sign before a negative number; most numbers of a
  // league have one or two digits.
  void number(std::int16_t value) {
    int magnitude = value;
    if (magnitude < 0) {
      put('-');
      magnitude = -magnitude;
    }
    if (magnitude < 10) {
      put(static_cast<char>('0' + magnitude));
      return;
    }
    if (magnitude < 100) {
      put(static_cast<char>('0' + magnitude / 10));
      put(static_cast<char>('0' + magnitude % 10));
      return;
    }
    char digits[kLongestNumber];
    int count = 0;
    for (; magnitude > 0; magnitude /= 10)
      digits[count++] = static_cast<char>('0' + magnitude % 10);
    while (count > 0) put(digits[--count]);
  }

  void space() { put(' '); }
  void blank() { put(' '); }

  void state(const Game& game) {
    if (game.played != 1 && (game.played != 0 || game.homeScore != 0 || game.visitorScore != 0)) {
      refuse("scores without being played");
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
        refuse("no date");
        return;
    }
  }

  void time(const Time& time) {
    if (time.half == DayHalf::none) {
      refuse("no time");
      return;
    }
    twoColumns(time.hour, ' ');
    put(':');
    twoColumns(time.minute, '0');
    put(time.half == DayHalf::am ? "am" : "pm");
  }

  void text(const std::string& text) {
    const char* name = *nextText_;
    if (nextText_[1] != nullptr) ++nextText_;
    if (text.size() > kMaxTextLength) {
      refuse(std::string(name) + " longer than " + std::to_string(kMaxTextLength) + " characters");
      room(kStepsRoom);
      return;
    }
    room(text.size() + 1 + kStepsRoom);
    bool bar = false;
    for (const char c : text) {
      bar |= c == kFieldEnd;
      *next_++ = c;
    }
    if (bar) refuse(std::string(name) + " holds the bar character");
    put(kFieldEnd);
  }

  void teamNumbers(const Division& division) {
    for (const std::int16_t teamNumber : division.teamNumbers) {
      if (teamNumber == kTeamNumbersEnd) refuse("holds team number 0");
      room(kStepsRoom);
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
  // More than the fixed-size steps of a game record take at most: letters,
  // blanks, a date and a time of -32768s and four numbers.
  static constexpr std::size_t kStepsRoom = 128;

  // The names of each record's texts in the layout's order, for refusals.
  static constexpr const char* kTeamTexts[] = {"name", "coach", "phone", "comment", nullptr};
  static constexpr const char* kGameTexts[] = {"location", "comment", nullptr};
  static constexpr const char* kLeagueTexts[] = {"name", nullptr};
  static constexpr const char* kDivisionTexts[] = {"conference name", "division name", nullptr};

  void refuse(std::string why) {
    if (!refused_) refusal_ = std::move(why);
    refused_ = true;
  }

  std::size_t used() const { return static_cast<std::size_t>(next_ - buffer_.data()); }

  // Makes room for `count` more bytes by handing out what the buffer holds.
  void room(std::size_t count) {
    if (buffer_.size() - used() < count) flush();
  }

  void put(char c) { *next_++ = c; }

  void put(std::string_view bytes) {
    std::memcpy(next_, bytes.data(), bytes.size());
    next_ += bytes.size();
  }

  void twoColumns(std::int16_t value, char fill) {
    if (value >= 0 && value <= 9) {
      *next_++ = fill;
      *next_++ = static_cast<char>('0' + value);
      return;
    }
    number(value);
  }

  const std::function<void(std::string_view)>& out_;
  std::vector<char> buffer_;
  char* next_;
  const char* const* nextText_ = kTeamTexts;
  bool refused_ = false;
  std::string refusal_;
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// " 3/05/92 7:30pm" — the game's date and time as the file writes them,
// without the filling blanks; one the game lacks is left out.
std::string gameWhen(const Game& game) {
  std::string when;
  if (game.date.kind != DateKind::none) {
    std::ostringstream date;
    writeDate(date, game.date);
    when += " " + trimmed(date.str());
  }
  if (game.time.half != DayHalf::none) {
    std::ostringstream time;
    writeTime(time, game.time);
    when += " " + trimmed(time.str());
  }
  return when;
}

// Every field equal: two games of a list may be the same game by
// compareGames (a list in no consistent order can hold both) and still
// differ in the rest.
bool equalGames(const Game& a, const Game& b) {
  return a.date.month == b.date.month && a.date.day == b.date.day && a.date.year == b.date.year &&
         a.date.week == b.date.week && a.date.kind == b.date.kind && a.time.hour == b.time.hour &&
         a.time.minute == b.time.minute && a.time.half == b.time.half && a.home == b.home &&
         a.visitor == b.visitor && a.homeScore == b.homeScore && a.visitorScore == b.visitorScore &&
         a.location == b.location && a.comment == b.comment && a.played == b.played;
}

}  // namespace

// The reader offers the games to an empty list in the order of the file,
// which is the order of the list: this is what it makes of them.
bool gameOrderReadsBack(const OrderedList<Game>& games) {
  OrderedList<Game> reread;
  if (reread.insertAll(std::vector<Game>(games.begin(), games.end()), compareGames) != 0) {
    return false;
  }
  return std::equal(games.begin(), games.end(), reread.begin(), reread.end(), equalGames);
}

int writeLeague(const League& league, const std::function<void(std::string_view)>& out,
                std::string* refusal) {
  FieldWriter writer(out);
  std::string record;
  for (const Team& team : league.teams) {
    teamRecord(writer, team);
    if (writer.refused()) {
      record = "Team " + std::to_string(team.number);
      break;
    }
  }
  bool oneFamily = true;
  const std::int16_t family = league.games.empty() ? 0 : orderFamily(*league.games.begin());
  for (const Game& game : league.games) {
    if (writer.refused()) break;
    oneFamily = oneFamily && family >= 0 && orderFamily(game) == family;
    gameRecord(writer, game);
    if (writer.refused()) {
      record = "Game " + std::to_string(game.home) + " v " + std::to_string(game.visitor) +
               gameWhen(game);
    }
  }
  if (!oneFamily && !gameOrderReadsBack(league.games)) {
    if (refusal != nullptr) *refusal = "Games: an order the file cannot keep";
    return 1;
  }
  if (!writer.refused()) {
    leagueNameRecord(writer, league.leagueName);
    if (writer.refused()) record = "League";
  }
  for (const Division& division : league.divisions) {
    if (writer.refused()) break;
    divisionRecord(writer, division);
    if (writer.refused()) {
      record = "Division " + division.conferenceName + "/" + division.divisionName;
    }
  }
  writer.end();
  writer.flush();
  if (!writer.refused()) return 0;
  if (refusal != nullptr) *refusal = record + ": " + writer.refusal();
  return 1;
}
