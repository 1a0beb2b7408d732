#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Giving the games of a season, already laid onto their dates, their slots: a start time at a
// location. Slot s of a date is time s / locations at location s % locations.

struct SlotLayout {
  int times = 1;      // 1 to 4
  int locations = 1;  // 1 to 4
  int teams = 0;      // teams are numbered 0 to teams - 1
  // Whether each team's counts of the times, and of the locations, are to be balanced; a
  // dimension balanced otherwise (by mirroredSlot) is left as it falls.
  bool balanceTimes = true;
  bool balanceLocations = true;
};

struct DatedGame {
  int date = 0;  // index of the game's date
  int home = 0;
  int visitor = 0;
};

// What one more game of kind `kind` costs a team that has had counts[k] games of each kind k, while
// its counts grow: a spread of more than one between its counts weighs heavily, the sum of their
// squares settles the rest. The first pass of assignSlots gives each game the free slot of least
// cost to its two teams in times and locations; a game moved later (schedule/freeslots.h) too.
int growingCost(std::span<const int> counts, std::size_t kind);

// The slot of each game. `freeSlots[date]` has bit s set when slot s of that date may be used;
// every date has at least as many free slots as games and no team plays twice on one date. The
// games of a date get distinct free slots. The aim is that each team's counts of its games at
// each time, and at each location, differ by at most one: date by date each game first takes
// the slot its two teams have had least, then a search over the whole season moves games
// between the slots of their dates while some team's counts differ by more, up to a fixed number
// of moves weighed, and the best slots it saw are kept. The same input gives the same slots.
std::vector<int> assignSlots(const SlotLayout& layout, std::span<const DatedGame> games,
                             std::span<const std::uint32_t> freeSlots);

// The same search from the slots given (one free slot of its date for each game, the slots of
// a date distinct) instead of the first step; with every team's counts already within one of
// each other it returns those slots as they are.
std::vector<int> improveSlots(const SlotLayout& layout, std::span<const DatedGame> games,
                              std::span<const std::uint32_t> freeSlots, std::span<const int> slots);

// How far the largest spreads of the teams' counts under `slots` lie above the least the counts
// allow, summed over the times and the locations; 0 when the slots are as balanced as can be.
int slotsAboveTheLeast(const SlotLayout& layout, std::span<const DatedGame> games,
                       std::span<const int> slots);

// The slot a game of cycle `cycle` (0 for the first, of `cycles`) takes when the same pairing
// had `slot` in the first cycle: its time and its location each moved on by the cycle, round
// the times and round the locations. On one date this permutes the slots, so the games of a
// date stay on distinct slots; over cycles that are a multiple of the times each pair meets
// equally often at every time (likewise for the locations), so every team's counts are exactly
// equal there whatever the first cycle's slots were. With `spread`, a dimension with more kinds
// than cycles moves on by cycle * kinds / cycles instead (2 cycles on 4 kinds: the opposite
// kind), which pairs each kind's first-cycle count with another kind's.
int mirroredSlot(const SlotLayout& layout, int slot, int cycle, int cycles, bool spread);
