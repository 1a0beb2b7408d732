// Game lists built the way loading a league file builds them (every game
// offered in turn, several games at each date and time): in list order, in a
// shuffled order (then walked once), and all at one date and time; then single
// games inserted at random places into lists of 10,000, 100,000 and 1,000,000
// games just built. Prints the time per insert and the heap taken per game,
// each figure beside its bound.

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "model/game.h"
#include "model/orderedlist.h"

namespace {

// Twelve times a day of four games each keep a million games within the
// hundred two-digit years.
constexpr int kGamesPerSlot = 4;
constexpr int kSlotsPerDay = 12;
// The heap a game took before the list had an index.
constexpr double kFormerHeapPerGame = 104.0;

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

// Inserts the games in the given order, then the last one again (refused).
Built build(OrderedList<Game>& games, const std::vector<Game>& offered) {
  const std::size_t heapBefore = heapInUse();
  const auto start = std::chrono::steady_clock::now();
  Built built;
  for (const Game& game : offered) {
    built.refused += games.insert(game, compareGames);
  }
  built.refused += games.insert(offered.back(), compareGames);
  Game first;
  games.reset();
  games.next(first);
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

bool printRatio(const char* what, double figure, const char* unit, double against, double bound) {
  const double ratio = figure / against;
  std::printf("%-52s %9.1f %-3s ratio %5.2f (bound %.1f) %s\n", what, figure, unit, ratio, bound,
              within(ratio, bound) ? "ok" : "OVER");
  return within(ratio, bound);
}

bool printBuilt(const char* what, int count, const Built& built) {
  const double bound = 1.5 * kFormerHeapPerGame;
  std::printf(
      "%-30s %8d games: %7.1f ms (%5.0f ns a game), %2d refused, %6.1f heap bytes a game "
      "(bound %.0f, %.0f before the index) %s\n",
      what, count, built.seconds * 1e3, built.seconds * 1e9 / count, built.refused,
      built.heapPerGame, bound, kFormerHeapPerGame,
      within(built.heapPerGame, bound) ? "ok" : "OVER");
  return within(built.heapPerGame, bound);
}

// The time of one insert at a random place into a list of each of `counts`
// games, read in order as a league file is: new games at the dates and times
// of the list, each with a pair of teams of its own. Each round builds every
// list afresh and times a run of inserts into it, at most half as many as
// the list holds, so that a list is still about its size at the end; the
// lists take turns, so that all see the machine as it is at that moment, and
// each figure is the best round.
std::vector<double> randomInsertNanoseconds(const std::vector<int>& counts) {
  constexpr int kRounds = 5;
  constexpr int kMostInserts = 20000;
  std::mt19937 random(7);
  std::vector<double> best(counts.size(), 1e300);
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t list = 0; list < counts.size(); ++list) {
      const int count = counts[list];
      OrderedList<Game> games;
      build(games, gamesInOrder(count, gameNumber));
      // The first game placed away from the tail makes the index and the
      // walk after it links the nodes, as the screen's walks do after Add
      // Game; the second has the index made from them.
      games.insert(gameAt(count / kGamesPerSlot / 2, 99, 99, 0), compareGames);
      Game first;
      games.reset();
      games.next(first);
      games.insert(gameAt(count / kGamesPerSlot / 3, 99, 99, 0), compareGames);
      const int inserts = std::min(kMostInserts, count / 2);
      std::vector<Game> offered;
      for (int i = 0; i < inserts; ++i) {
        const int slot = std::uniform_int_distribution<int>(0, count / kGamesPerSlot - 1)(random);
        offered.push_back(gameAt(slot, static_cast<std::int16_t>(100 + round),
                                 static_cast<std::int16_t>(100 + i), i));
      }
      const auto start = std::chrono::steady_clock::now();
      for (const Game& game : offered) {
        games.insert(game, compareGames);
      }
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      best[list] = std::min(best[list], seconds * 1e9 / inserts);
    }
  }
  return best;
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
    ok &= printRatio("shuffled 1,000,000 against in order", shuffled.seconds * 1e3, "ms",
                     inOrder.seconds * 1e3, 3.0);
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
    ok &= printRatio("100,000 at one date and time against spread out", tied.seconds * 1e3, "ms",
                     spread.seconds * 1e3, 3.0);
  }

  const std::vector<int> counts = {10000, 100000, 1000000};
  const std::vector<double> nanoseconds = randomInsertNanoseconds(counts);
  std::printf("%-52s %9.1f ns\n", "insert at a random place into 10,000 games", nanoseconds[0]);
  for (std::size_t list = 1; list < counts.size(); ++list) {
    char what[64];
    std::snprintf(what, sizeof what, "insert at a random place into %d games", counts[list]);
    ok &= printRatio(what, nanoseconds[list], "ns", nanoseconds[list - 1], 2.0);
  }
  std::printf("game list figures: %s\n", ok ? "all within their bounds" : "OVER A BOUND");
  return 0;
}
