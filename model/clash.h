#ifndef TABULON_MODEL_CLASH_H
#define TABULON_MODEL_CLASH_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/game.h"

// Two games clash when both cannot be played as scheduled: they take one slot (one date, one
// start time, one location that is not empty), or one team plays in both on one date. Every path
// that stores games (the Game dialogs, the CSV import, the season generator) and the league check
// use these rules; nothing here refuses a clash, the callers decide.

enum class ClashKind : std::int8_t { none, slotTaken, teamPlays };

// Both dates of one kind, calendar or week (a date of neither kind is on no day), and equal.
bool sameDay(const Date& a, const Date& b);
// Equal but for ASCII case and the blanks around them; a location of blanks only is no place.
bool sameLocation(std::string_view a, std::string_view b);

// The same game: the same day, time and home and visiting teams (what the game list refuses
// twice).
bool sameScheduledGame(const Game& a, const Game& b);

// slotTaken when the two games take one slot, otherwise teamPlays when a team plays in both on
// one day, otherwise none. The same game is no clash with itself.
ClashKind clashBetween(const Game& a, const Game& b);

// The clash of `game` with one of `others` (any range of games, such as the games of its date),
// skipping `replaced` (the stored form of a game being moved) and the same game as `game`: the
// first game taking its slot, else the first game of one of its teams on its day. `other` points
// into `others`; null with `none`.
struct Clash {
  ClashKind kind = ClashKind::none;
  const Game* other = nullptr;
};

template <typename Games>
Clash firstClash(const Game& game, const Games& others, const Game* replaced = nullptr) {
  Clash found;
  for (const Game& other : others) {
    if (replaced != nullptr && sameScheduledGame(other, *replaced)) continue;
    const ClashKind kind = clashBetween(game, other);
    if (kind == ClashKind::slotTaken) return Clash{kind, &other};
    if (kind == ClashKind::teamPlays && found.kind == ClashKind::none) found = Clash{kind, &other};
  }
  return found;
}

// The games given so far, by the slot each takes and by each of its teams' days, so that a
// further game's clashes with them are found in constant time however many there are (a league
// check, an import into a large league). Games are named by a number the caller gives them; the
// index keeps no game.
class ClashIndex {
 public:
  struct Found {
    ClashKind kind = ClashKind::none;
    std::size_t id = 0;
  };
  // At most three, each game named once: the first game given in the slot of `game`, then the
  // first game given of its home and of its visiting team on its day. A game the same as `game`
  // counts as none.
  struct Clashes {
    std::array<Found, 3> found;
    std::size_t count = 0;
  };

  // Room for that many games without rehashing.
  void reserve(std::size_t games);
  Clashes clashesOf(const Game& game) const;
  // Adds the game as `id`. A game that has no day takes nothing.
  void add(const Game& game, std::size_t id);

 private:
  struct Entry {
    std::size_t id;
    std::int16_t home;
    std::int16_t visitor;
    Time time;
  };
  struct TeamDay {
    std::uint64_t day;
    std::int16_t team;
    bool operator==(const TeamDay&) const = default;
  };
  struct TeamDayHash {
    std::size_t operator()(const TeamDay& key) const;
  };

  std::unordered_map<std::string, Entry> slots_;
  std::unordered_map<TeamDay, Entry, TeamDayHash> teamDays_;
};

#endif  // TABULON_MODEL_CLASH_H
