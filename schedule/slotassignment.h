#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Giving the games of a season, already laid onto their dates, their slots: a start time at a
// location. Slot s of a date is time s / locations at location s % locations.

struct SlotLayout {
  int times = 1;      // 1 to 4
  int locations = 1;  // 1 to 4
  int teams = 0;      // teams are numbered 0 to teams - 1
};

struct DatedGame {
  int date = 0;  // index of the game's date
  int home = 0;
  int visitor = 0;
};

// The slot of each game. `freeSlots[date]` has bit s set when slot s of that date may be used;
// every date has at least as many free slots as games and no team plays twice on one date. The
// games of a date get distinct free slots. The aim is that each team's counts of its games at
// each time, and at each location, differ by at most one: date by date each game first takes
// the slot its two teams have had least, then a search over the whole season moves games
// between the slots of their dates while some team's counts differ by more, up to a fixed number
// of moves weighed, and the best slots it saw are kept. The same input gives the same slots.
std::vector<int> assignSlots(const SlotLayout& layout, std::span<const DatedGame> games,
                             std::span<const std::uint32_t> freeSlots);
