// Game lists built the way loading a league file builds them, all games handed to the list at
// once (several games at each date and time): in list order, in a shuffled order, and all at one
// date and time. Prints the time of each (the loads these belong to are held to their bounds by
// leaguefile_bench) and the heap taken per game beside its bound.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "model/game.h"
#include "model/orderedlist.h"

namespace {

// Twelve times a day of four games each keep a million games within the
// hundred two-digit years.
constexpr int kGamesPerSlot = 4;
constexpr int kSlotsPerDay = 12;
// The heap a game takes in a list that holds nothing else (the size of a Game).
constexpr double kHeapPerGame = static_cast<double>(sizeof(Game));

Game gameAt(int slot, std::int16_t home, std::int16_t visitor, int index) {
  const int day = slot / kSlotsPerDay;
  Date date;
  setCalendar(date, static_cast<std::int16_t>(1 + day / 28 % 12),
              static_cast<std::int16_t>(1 + day % 28), static_cast<std::int16_t>(day / 336));
  Time time;
  const int hour = slot % kSlotsPerDay;
  setTime(time, static_cast<std::int16_t>(hour == 0 ? 12 : hour), 30, DayHalf::pm);
  Game game(date, time, home, visitor, index % 3 == 0 ? "North Field" : "Park",
            index % 5 == 0 ? "rain delay" : "");
  if (index % 2 == 0) {
    setScore(game, 21, 14);
  }
  return game;
}

Game gameNumber(int index) {
  const auto home = static_cast<std::int16_t>(1 + 2 * (index % kGamesPerSlot));
  return gameAt(index / kGamesPerSlot, home, static_cast<std::int16_t>(home + 1), index);
}

// All at the first date and time, each with its own pair of teams.
Game tiedGame(int index) {
  return gameAt(0, static_cast<std::int16_t>(1 + index / 300),
                static_cast<std::int16_t>(1 + index % 300), index);
}

// The heap in use: the allocations in the arenas and those mapped on their own.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

struct Built {
  double seconds = 0;
  double heapPerGame = 0;
  int refused = 0;
};

// Hands the games to the list at once, then the last one again (refused).
Built build(OrderedList<Game>& games, const std::vector<Game>& offered) {
  const std::size_t heapBefore = heapInUse();
  std::vector<Game> batch = offered;
  const auto start = std::chrono::steady_clock::now();
  Built built;
  built.refused += static_cast<int>(games.insertAll(std::move(batch), compareGames));
  built.refused += games.insert(offered.back(), compareGames);
  built.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  built.heapPerGame =
      static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(offered.size());
  return built;
}

std::vector<Game> gamesInOrder(int count, Game (*make)(int)) {
  std::vector<Game> games;
  games.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    games.push_back(make(i));
  }
  return games;
}

bool within(double figure, double bound) { return figure <= bound; }

void printRatio(const char* what, double figure, const char* unit, double against) {
  std::printf("%-52s %9.1f %-3s ratio %5.2f\n", what, figure, unit, figure / against);
}

bool printBuilt(const char* what, int count, const Built& built) {
  const double bound = 1.5 * kHeapPerGame;
  std::printf(
      "%-30s %8d games: %7.1f ms (%5.0f ns a game), %2d refused, %6.1f heap bytes a game "
      "(bound %.0f, a Game is %.0f) %s\n",
      what, count, built.seconds * 1e3, built.seconds * 1e9 / count, built.refused,
      built.heapPerGame, bound, kHeapPerGame, within(built.heapPerGame, bound) ? "ok" : "OVER");
  return within(built.heapPerGame, bound);
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bool ok = true;
  constexpr int kLarge = 1000000;
  constexpr int kTied = 100000;

  std::vector<Game> offered = gamesInOrder(kLarge, gameNumber);
  Built inOrder;
  {
    OrderedList<Game> games;
    inOrder = build(games, offered);
    ok &= printBuilt("in order", kLarge, inOrder);
  }
  std::shuffle(offered.begin(), offered.end(), std::mt19937(1992));
  {
    OrderedList<Game> games;
    const Built shuffled = build(games, offered);
    ok &= printBuilt("shuffled", kLarge, shuffled);
    printRatio("shuffled 1,000,000 against in order", shuffled.seconds * 1e3, "ms",
               inOrder.seconds * 1e3);
  }
  offered.clear();
  offered.shrink_to_fit();

  Built spread;
  {
    OrderedList<Game> games;
    spread = build(games, gamesInOrder(kTied, gameNumber));
    ok &= printBuilt("spread over dates and times", kTied, spread);
  }
  {
    OrderedList<Game> games;
    const Built tied = build(games, gamesInOrder(kTied, tiedGame));
    ok &= printBuilt("at one date and time", kTied, tied);
    printRatio("100,000 at one date and time against spread out", tied.seconds * 1e3, "ms",
               spread.seconds * 1e3);
  }

  std::printf("game list figures: %s\n", ok ? "all within their bounds" : "OVER A BOUND");
  return 0;
}
