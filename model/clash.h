#ifndef TABULON_MODEL_CLASH_H
#define TABULON_MODEL_CLASH_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
// One location where a choice is looked up: the same place, or the same text (so that two
// locations of no place are one).
bool oneLocation(std::string_view a, std::string_view b);
// The location as sameLocation compares it: without the blanks around it, in lower case; empty
// for no place.
std::string locationKey(std::string_view location);

// A number for each day, equal exactly for dates sameDay takes for one; 0 for a date on no day.
std::uint64_t dayKey(const Date& date);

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

// A clash among games named by their places in a sequence: `later` comes after `earlier`.
struct ClashPair {
  ClashKind kind = ClashKind::none;
  std::size_t earlier = 0;
  std::size_t later = 0;
};

// Every clash among the games, in one pass that sorts the games of each day once (a league
// check, an import into a large league): each game with the first game before it in its slot,
// and with the first game before it of its home and of its visiting team on its day, each pair
// once and a slot clash when it is one. In the order of the later game, its slot clash first,
// then its team clashes by the earlier game. The same game twice is no clash.
std::vector<ClashPair> findClashes(std::span<const Game* const> games);

#endif  // TABULON_MODEL_CLASH_H
