// Builds game lists the way loading a league file does (every game offered in
// list order, several games at each date and time) and prints the time per
// insert and the heap taken per game.

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "model/game.h"
#include "model/orderedlist.h"

namespace {

// Twelve times a day of four games each keep a million games within the
// hundred two-digit years.
constexpr int kGamesPerSlot = 4;
constexpr int kSlotsPerDay = 12;

Game gameNumber(int index) {
  const int slot = index / kGamesPerSlot;
  const int day = slot / kSlotsPerDay;
  Date date;
  setCalendar(date, static_cast<std::int16_t>(1 + day / 28 % 12),
              static_cast<std::int16_t>(1 + day % 28), static_cast<std::int16_t>(day / 336));
  Time time;
  const int hour = slot % kSlotsPerDay;
  setTime(time, static_cast<std::int16_t>(hour == 0 ? 12 : hour), 30, DayHalf::pm);
  const auto home = static_cast<std::int16_t>(1 + 2 * (index % kGamesPerSlot));
  Game game(date, time, home, static_cast<std::int16_t>(home + 1),
            index % 3 == 0 ? "North Field" : "Park", index % 5 == 0 ? "rain delay" : "");
  if (index % 2 == 0) {
    setScore(game, 21, 14);
  }
  return game;
}

void measure(int count) {
  const std::size_t heapBefore = mallinfo2().uordblks;
  const auto start = std::chrono::steady_clock::now();
  OrderedList<Game> games;
  int refused = 0;
  for (int i = 0; i < count; ++i) {
    refused += games.insert(gameNumber(i), compareGames);
  }
  refused += games.insert(gameNumber(count - 1), compareGames);
  const auto built = std::chrono::steady_clock::now();
  const std::size_t heapAfter = mallinfo2().uordblks;
  const double seconds = std::chrono::duration<double>(built - start).count();
  std::printf(
      "game list of %d games: %.3f s to insert (%.0f ns per game), %.1f heap bytes per game, %d "
      "refused\n",
      count, seconds, seconds * 1e9 / count, static_cast<double>(heapAfter - heapBefore) / count,
      refused);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  measure(100000);
  measure(1000000);
  return 0;
}
