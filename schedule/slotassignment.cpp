#include "schedule/slotassignment.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace {

constexpr int kKinds = 4;  // the most times, and the most locations
constexpr int kFree = -1;
constexpr int kHeld = -2;
// What a spread of more than one between a team's counts costs while the slots are first given.
constexpr int kSpreadWeight = 1000;
// What each step of a team's spread beyond two adds to its cost in the search, squared.
constexpr int kWideWeight = 8;
// How many moves the search weighs at the most, for a season of up to kFullSearchGames games;
// a larger season gets proportionally fewer, as each move costs more there and its teams' counts
// are closer already. Then the best slots seen are kept.
constexpr long kSearchEvaluations = 1500000;
constexpr long kFullSearchGames = 2000;
// How long a game just moved stays where it is: this many steps and up to as many again.
constexpr int kStay = 8;
// A season of up to this many games left above the least spread by the search is searched
// exactly, trying at most kExactTries slots.
constexpr long kExactGames = 40;
constexpr long kExactTries = 200000;

// A fixed stream of numbers (xorshift) for the search's choices among equals, so that the
// same games always get the same slots.
class Choice {
 public:
  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 32);
  }
  int below(int count) { return static_cast<int>(next() % static_cast<std::uint32_t>(count)); }

 private:
  std::uint64_t state_ = 0x9e3779b97f4a7c15ULL;
};

// How far a count lies outside the band [low, high], squared. A team's counts of its games of
// each kind all lie in the band of its games (low = games / kinds, high = low or low + 1)
// exactly when any two of them differ by at most one.
int excess(int count, int low, int high) {
  const int over = count - high;
  const int under = low - count;
  return over > 0 ? over * over : (under > 0 ? under * under : 0);
}

// One dimension of the slots (the start times, or the locations): every team's count of games
// of each kind, the band its counts should lie in, and what moving one of its games from one
// kind to another does to its cost (the sum of its counts' excesses, and kWideWeight for each
// step of a spread beyond two, squared: the search clears the widest spreads first).
class KindCounts {
 public:
  KindCounts(int kinds, const std::vector<int>& gamesOfTeam)
      : kinds_(kinds),
        counts_(gamesOfTeam.size() * kKinds, 0),
        low_(gamesOfTeam.size()),
        high_(gamesOfTeam.size()),
        moves_(gamesOfTeam.size() * kKinds * kKinds, 0) {
    for (std::size_t team = 0; team < gamesOfTeam.size(); ++team) {
      low_[team] = gamesOfTeam[team] / kinds;
      high_[team] = low_[team] + (gamesOfTeam[team] % kinds == 0 ? 0 : 1);
    }
  }

  // Works out every team's moves (moveCost); after that, refreshMoves(team) keeps them
  // up to date when the team's counts change.
  void keepMoves() {
    for (int team = 0; team < static_cast<int>(low_.size()); ++team) {
      refreshMoves(team);
    }
  }

  int kinds() const { return kinds_; }
  int count(int team, int kind) const { return counts_[at(team, kind)]; }

  // How the team's cost changes when one of its games goes from kind `from` to kind `to`
  // (after keepMoves).
  int moveCost(int team, int from, int to) const {
    return moves_[(static_cast<std::size_t>(team) * kKinds + static_cast<std::size_t>(from)) *
                      kKinds +
                  static_cast<std::size_t>(to)];
  }

  int cost(int team) const { return costOf(team, &counts_[at(team, 0)]); }

  // Adds to each kind's entry what one more game of that kind costs the team (growingCost).
  void addGrowingCosts(int team, std::array<int, kKinds>& costs) const {
    const std::span<const int> counts(&counts_[at(team, 0)], static_cast<std::size_t>(kinds_));
    for (std::size_t k = 0; k < counts.size(); ++k) {
      costs[k] += growingCost(counts, k);
    }
  }

  void add(int team, int kind, int games) { counts_[at(team, kind)] += games; }

  void refreshMoves(int team) {
    auto move = moves_.begin() + static_cast<std::ptrdiff_t>(team) * kKinds * kKinds;
    const int* counts = &counts_[at(team, 0)];
    const int low = low_[static_cast<std::size_t>(team)];
    const int high = high_[static_cast<std::size_t>(team)];
    // Each count's excess as it is, one lower and one higher.
    std::array<int, kKinds> now{};
    std::array<int, kKinds> lower{};
    std::array<int, kKinds> higher{};
    for (int kind = 0; kind < kinds_; ++kind) {
      const auto k = static_cast<std::size_t>(kind);
      now[k] = excess(counts[kind], low, high);
      lower[k] = excess(counts[kind] - 1, low, high);
      higher[k] = excess(counts[kind] + 1, low, high);
    }
    // The spread's part of the cost with one game moved from kind `from` to kind `to`.
    auto wide = [&](int from, int to) {
      int most = counts[0] - (from == 0 ? 1 : 0) + (to == 0 ? 1 : 0);
      int fewest = most;
      for (int kind = 1; kind < kinds_; ++kind) {
        const int count = counts[kind] - (from == kind ? 1 : 0) + (to == kind ? 1 : 0);
        most = std::max(most, count);
        fewest = std::min(fewest, count);
      }
      const int beyond = std::max(0, most - fewest - 2);
      return kWideWeight * beyond * beyond;
    };
    const int current = wide(-1, -1);
    for (int from = 0; from < kinds_; ++from) {
      for (int to = 0; to < kinds_; ++to) {
        const auto f = static_cast<std::size_t>(from);
        const auto t = static_cast<std::size_t>(to);
        move[from * kKinds + to] =
            from == to ? 0 : lower[f] - now[f] + higher[t] - now[t] + wide(from, to) - current;
      }
    }
  }

 private:
  static std::size_t at(int team, int kind) {
    return static_cast<std::size_t>(team) * kKinds + static_cast<std::size_t>(kind);
  }

  int excessOf(int team, int count) const {
    return excess(count, low_[static_cast<std::size_t>(team)],
                  high_[static_cast<std::size_t>(team)]);
  }

  // The sum of the counts' excesses, and a spread of more than two weighs more still.
  int costOf(int team, const int* counts) const {
    int sum = 0;
    int most = counts[0];
    int fewest = counts[0];
    for (int kind = 0; kind < kinds_; ++kind) {
      sum += excessOf(team, counts[kind]);
      most = std::max(most, counts[kind]);
      fewest = std::min(fewest, counts[kind]);
    }
    const int beyond = std::max(0, most - fewest - 2);
    return sum + kWideWeight * beyond * beyond;
  }

  int kinds_;
  std::vector<int> counts_;
  std::vector<int> low_;
  std::vector<int> high_;
  std::vector<int> moves_;
};

std::vector<int> gamesOfTeams(int teams, std::span<const DatedGame> games) {
  std::vector<int> count(static_cast<std::size_t>(teams), 0);
  for (const DatedGame& game : games) {
    ++count[static_cast<std::size_t>(game.home)];
    ++count[static_cast<std::size_t>(game.visitor)];
  }
  return count;
}

// The least largest spread the counts allow in a dimension of `kinds` kinds: 1 when some team's
// games are not a multiple of the kinds; otherwise 0, unless each kind would then hold an odd
// number of team games (twice its games cannot be odd), which leaves 2.
int leastSpreadOf(int kinds, const std::vector<int>& gamesOfTeam) {
  int share = 0;
  for (int games : gamesOfTeam) {
    if (games % kinds != 0) {
      return 1;
    }
    share += games / kinds;
  }
  return share % 2 == 0 ? 0 : 2;
}

// Indexes grouped by a key, in order within a group: group g holds of[first[g]] to
// of[first[g + 1] - 1].
struct Grouping {
  std::vector<int> first;
  std::vector<int> of;
};

// The indexes 0 to indexes - 1 grouped by their keys (0 to groups - 1); index i is in the
// groups keys(i, 0) to keys(i, keyCount - 1).
template <typename Keys>
Grouping groupBy(std::size_t indexes, std::size_t groups, int keyCount, Keys keys) {
  Grouping grouping{std::vector<int>(groups + 1, 0),
                    std::vector<int>(indexes * static_cast<std::size_t>(keyCount))};
  for (std::size_t index = 0; index < indexes; ++index) {
    for (int k = 0; k < keyCount; ++k) {
      ++grouping.first[static_cast<std::size_t>(keys(index, k)) + 1];
    }
  }
  for (std::size_t group = 1; group <= groups; ++group) {
    grouping.first[group] += grouping.first[group - 1];
  }
  std::vector<int> next(grouping.first.begin(), grouping.first.end() - 1);
  for (std::size_t index = 0; index < indexes; ++index) {
    for (int k = 0; k < keyCount; ++k) {
      grouping.of[static_cast<std::size_t>(next[static_cast<std::size_t>(keys(index, k))]++)] =
          static_cast<int>(index);
    }
  }
  return grouping;
}

class SlotSearch {
 public:
  SlotSearch(const SlotLayout& layout, std::span<const DatedGame> games,
             std::span<const std::uint32_t> freeSlots)
      : SlotSearch(layout, games, freeSlots, gamesOfTeams(layout.teams, games)) {}
  // The same, given each team's number of games.
  SlotSearch(const SlotLayout& layout, std::span<const DatedGame> games,
             std::span<const std::uint32_t> freeSlots, const std::vector<int>& gamesOfTeam)
      : layout_(layout),
        locations_(layout.locations),
        slots_(layout.times * layout.locations),
        games_(games),
        freeSlots_(freeSlots),
        slotOf_(games.size(), kFree),
        taken_(freeSlots.size() * static_cast<std::size_t>(slots_), kHeld),
        byTeam_(groupBy(games.size(), static_cast<std::size_t>(layout.teams), 2,
                        [games](std::size_t game, int k) {
                          return k == 0 ? games[game].home : games[game].visitor;
                        })),
        byDate_(groupBy(games.size(), freeSlots.size(), 1,
                        [games](std::size_t game, int) { return games[game].date; })),
        times_(layout.times, gamesOfTeam),
        places_(layout.locations, gamesOfTeam),
        cost_(static_cast<std::size_t>(layout.teams), 0),
        badAt_(static_cast<std::size_t>(layout.teams), -1),
        leastTimes_(leastSpreadOf(layout.times, gamesOfTeam)),
        leastPlaces_(leastSpreadOf(layout.locations, gamesOfTeam)) {
    for (int slot = 0; slot < slots_; ++slot) {
      timeOf_[static_cast<std::size_t>(slot)] = slot / locations_;
      placeOf_[static_cast<std::size_t>(slot)] = slot % locations_;
    }
    for (std::size_t date = 0; date < freeSlots.size(); ++date) {
      for (std::uint32_t left = freeSlots[date]; left != 0; left &= left - 1) {
        taken_[date * static_cast<std::size_t>(slots_) +
               static_cast<std::size_t>(std::countr_zero(left))] = kFree;
      }
    }
  }

  // Date by date, each game in the order it was laid out takes the free slot of its date that
  // costs its two teams least: the time and the location they have had least so far.
  void giveSlots() {
    for (std::size_t date = 0; date < freeSlots_.size(); ++date) {
      std::uint32_t free = freeSlots_[date];
      for (int i = byDate_.first[date]; i < byDate_.first[date + 1]; ++i) {
        const int game = byDate_.of[static_cast<std::size_t>(i)];
        const DatedGame& dated = games_[static_cast<std::size_t>(game)];
        std::array<int, kKinds> byTime{};
        std::array<int, kKinds> byPlace{};
        for (int team : {dated.home, dated.visitor}) {
          if (layout_.balanceTimes) {
            times_.addGrowingCosts(team, byTime);
          }
          if (layout_.balanceLocations) {
            places_.addGrowingCosts(team, byPlace);
          }
        }
        int best = -1;
        int bestCost = 0;
        for (std::uint32_t left = free; left != 0; left &= left - 1) {
          const int slot = std::countr_zero(left);
          const int cost = byTime[static_cast<std::size_t>(kindOf(true, slot))] +
                           byPlace[static_cast<std::size_t>(kindOf(false, slot))];
          if (best < 0 || cost < bestCost) {
            best = slot;
            bestCost = cost;
          }
        }
        free &= ~(1U << best);
        place(game, best);
      }
    }
    settle();
  }

  // Each game takes the slot given for it.
  void takeSlots(std::span<const int> slots) {
    for (std::size_t game = 0; game < games_.size(); ++game) {
      place(static_cast<int>(game), slots[game]);
    }
    settle();
  }

  // Season-wide, while a team's counts of two times or of two locations differ by more than one
  // and the budget of `evaluations` lasts: one of the team's games of its most used kind moves
  // to a slot of its least used kind on its date, swapping with the game there, the move that
  // costs the teams concerned least (a tabu search). A move that costs more is taken when
  // nothing better is left, so that an uneven count travels from team to team until it meets
  // one that evens it out; a game just moved stays where it is for a few steps unless moving
  // it again gives the least cost yet.
  void balance(long evaluations) {
    times_.keepMoves();
    places_.keepMoves();
    std::vector<long> stayUntil(games_.size(), 0);
    Choice choice;
    for (long step = 1; evaluations > 0 && total_ > 0 && !atLeast_; ++step) {
      --evaluations;  // a step that finds no move still counts
      const int team = bad_[static_cast<std::size_t>(choice.below(static_cast<int>(bad_.size())))];
      const bool timeBad = layout_.balanceTimes && times_.cost(team) > 0;
      const bool placeBad = layout_.balanceLocations && places_.cost(team) > 0;
      const bool byTime = timeBad && (!placeBad || (choice.next() & 1U) != 0);
      const KindCounts& counts = byTime ? times_ : places_;
      int most = 0;
      int least = 0;
      for (int kind = 1; kind < counts.kinds(); ++kind) {
        most = counts.count(team, kind) > counts.count(team, most) ? kind : most;
        least = counts.count(team, kind) < counts.count(team, least) ? kind : least;
      }
      std::array<int, kKinds> targets{};  // the slots of the least used kind
      int targetCount = 0;
      for (int to = 0; to < slots_; ++to) {
        if (kindOf(byTime, to) == least) {
          targets[static_cast<std::size_t>(targetCount++)] = to;
        }
      }
      int moveGame = -1;
      int moveTo = 0;
      int moveCost = 0;
      std::uint32_t moveKey = 0;  // among moves of equal cost, the one with the highest key
      for (int i = byTeam_.first[static_cast<std::size_t>(team)];
           i < byTeam_.first[static_cast<std::size_t>(team) + 1]; ++i) {
        const int game = byTeam_.of[static_cast<std::size_t>(i)];
        const int from = slotOf_[static_cast<std::size_t>(game)];
        if (kindOf(byTime, from) != most) {
          continue;
        }
        const bool gameStays = stayUntil[static_cast<std::size_t>(game)] > step;
        for (int t = 0; t < targetCount; ++t) {
          const int to = targets[static_cast<std::size_t>(t)];
          const int other = taken(game, to);
          if (other == kHeld) {
            continue;
          }
          --evaluations;
          const int cost = swapCost(game, from, to, other);
          if (moveGame >= 0 && cost > moveCost) {
            continue;
          }
          const bool staying =
              gameStays || (other >= 0 && stayUntil[static_cast<std::size_t>(other)] > step);
          if (staying && total_ + cost >= bestTotal_) {
            continue;
          }
          const std::uint32_t key = choice.next();
          if (moveGame < 0 || cost < moveCost || key > moveKey) {
            moveGame = game;
            moveTo = to;
            moveCost = cost;
            moveKey = key;
          }
        }
      }
      if (moveGame < 0) {
        continue;
      }
      const int other = taken(moveGame, moveTo);
      const long stay = kStay + choice.below(kStay);
      swap(moveGame, moveTo);
      stayUntil[static_cast<std::size_t>(moveGame)] = step + stay;
      if (other >= 0) {
        stayUntil[static_cast<std::size_t>(other)] = step + stay;
      }
      remember();
    }
  }

  // The best slots seen.
  std::vector<int> slots() && { return std::move(bestSlots_); }

 private:
  int kindOf(bool byTime, int slot) const {
    return byTime ? timeOf_[static_cast<std::size_t>(slot)]
                  : placeOf_[static_cast<std::size_t>(slot)];
  }

  int& taken(int game, int slot) {
    return taken_[static_cast<std::size_t>(games_[static_cast<std::size_t>(game)].date) *
                      static_cast<std::size_t>(slots_) +
                  static_cast<std::size_t>(slot)];
  }

  // How the costs change when `game` moves from slot `from` to slot `to` and the game `other`
  // there (kFree for none) goes to `from`. The two games' four teams are distinct.
  int swapCost(int game, int from, int to, int other) const {
    int sum = 0;
    auto moved = [&](int g, int a, int b) {
      const DatedGame& dated = games_[static_cast<std::size_t>(g)];
      for (int team : {dated.home, dated.visitor}) {
        sum +=
            (layout_.balanceTimes ? times_.moveCost(team, kindOf(true, a), kindOf(true, b)) : 0) +
            (layout_.balanceLocations ? places_.moveCost(team, kindOf(false, a), kindOf(false, b))
                                      : 0);
      }
    };
    moved(game, from, to);
    if (other >= 0) {
      moved(other, to, from);
    }
    return sum;
  }

  void place(int game, int slot) {
    const DatedGame& dated = games_[static_cast<std::size_t>(game)];
    slotOf_[static_cast<std::size_t>(game)] = slot;
    taken(game, slot) = game;
    for (int team : {dated.home, dated.visitor}) {
      times_.add(team, kindOf(true, slot), 1);
      places_.add(team, kindOf(false, slot), 1);
    }
  }

  void remove(int game) {
    const DatedGame& dated = games_[static_cast<std::size_t>(game)];
    const int slot = slotOf_[static_cast<std::size_t>(game)];
    taken(game, slot) = kFree;
    for (int team : {dated.home, dated.visitor}) {
      times_.add(team, kindOf(true, slot), -1);
      places_.add(team, kindOf(false, slot), -1);
    }
  }

  // Moves the game to the slot and the game there (if any) to the game's old slot.
  void swap(int game, int to) {
    const int other = taken(game, to);
    const int from = slotOf_[static_cast<std::size_t>(game)];
    remove(game);
    if (other >= 0) {
      remove(other);
      place(other, from);
    }
    place(game, to);
    for (int moved : {game, other}) {
      if (moved >= 0) {
        for (int team : {games_[static_cast<std::size_t>(moved)].home,
                         games_[static_cast<std::size_t>(moved)].visitor}) {
          times_.refreshMoves(team);
          places_.refreshMoves(team);
          updateCost(team);
        }
      }
    }
  }

  // Every team's cost from the slots given, and those slots as the best yet.
  void settle() {
    for (int team = 0; team < static_cast<int>(cost_.size()); ++team) {
      updateCost(team);
    }
    remember();
  }

  // Brings the team's cost, the total and the list of teams with a cost up to date.
  void updateCost(int team) {
    const auto t = static_cast<std::size_t>(team);
    const int cost = (layout_.balanceTimes ? times_.cost(team) : 0) +
                     (layout_.balanceLocations ? places_.cost(team) : 0);
    total_ += cost - cost_[t];
    cost_[t] = cost;
    if (cost > 0 && badAt_[t] < 0) {
      badAt_[t] = static_cast<int>(bad_.size());
      bad_.push_back(team);
    } else if (cost == 0 && badAt_[t] >= 0) {
      const int last = bad_.back();
      bad_[static_cast<std::size_t>(badAt_[t])] = last;
      badAt_[static_cast<std::size_t>(last)] = badAt_[t];
      bad_.pop_back();
      badAt_[t] = -1;
    }
  }

  void remember() {
    if (bestSlots_.empty() || total_ < bestTotal_) {
      bestTotal_ = total_;
      bestSlots_ = slotOf_;
      atLeast_ = (!layout_.balanceTimes || widest(times_) <= leastTimes_) &&
                 (!layout_.balanceLocations || widest(places_) <= leastPlaces_);
    }
  }

  // The largest spread of a team's counts in the dimension.
  int widest(const KindCounts& counts) const {
    int widest = 0;
    for (int team = 0; team < layout_.teams; ++team) {
      int most = counts.count(team, 0);
      int fewest = most;
      for (int kind = 1; kind < counts.kinds(); ++kind) {
        most = std::max(most, counts.count(team, kind));
        fewest = std::min(fewest, counts.count(team, kind));
      }
      widest = std::max(widest, most - fewest);
    }
    return widest;
  }

  SlotLayout layout_;
  int locations_;
  int slots_;
  // Each slot's time and location.
  std::array<int, kKinds * kKinds> timeOf_{};
  std::array<int, kKinds * kKinds> placeOf_{};
  std::span<const DatedGame> games_;
  std::span<const std::uint32_t> freeSlots_;
  std::vector<int> slotOf_;
  // For each date and slot: the game there, kFree, or kHeld for a slot that may not be used.
  std::vector<int> taken_;
  Grouping byTeam_;  // each team's games, in date order
  Grouping byDate_;  // each date's games, in the order they were laid out
  KindCounts times_;
  KindCounts places_;
  std::vector<int> cost_;
  int total_ = 0;
  // The teams whose cost is above zero, and where each is in that list (-1 for none).
  std::vector<int> bad_;
  std::vector<int> badAt_;
  std::vector<int> bestSlots_;
  int bestTotal_ = 0;
  // The least largest spread the counts allow in each dimension (leastSpreadOf), and whether
  // the best slots reach both: where parity holds a spread of 2, the total never falls to
  // zero and the search stops there instead.
  int leastTimes_;
  int leastPlaces_;
  bool atLeast_ = false;
};

// The largest spread of any team's counts of each dimension's kinds under `slots`: times, then
// locations.
std::array<int, 2> spreadsOf(const SlotLayout& layout, std::span<const DatedGame> games,
                             std::span<const int> slots) {
  std::vector<std::array<int, 2 * kKinds>> counts(static_cast<std::size_t>(layout.teams));
  for (std::size_t game = 0; game < games.size(); ++game) {
    for (int team : {games[game].home, games[game].visitor}) {
      auto& count = counts[static_cast<std::size_t>(team)];
      ++count[static_cast<std::size_t>(slots[game] / layout.locations)];
      ++count[static_cast<std::size_t>(kKinds + slots[game] % layout.locations)];
    }
  }
  std::array<int, 2> spreads{};
  for (const auto& count : counts) {
    for (int dim = 0; dim < 2; ++dim) {
      const auto begin = count.begin() + dim * kKinds;
      const auto end = begin + (dim == 0 ? layout.times : layout.locations);
      spreads[static_cast<std::size_t>(dim)] =
          std::max(spreads[static_cast<std::size_t>(dim)],
                   *std::max_element(begin, end) - *std::min_element(begin, end));
    }
  }
  return spreads;
}

// Small seasons: every assignment of the games' slots on their dates (a date's games on
// distinct free slots) is tried depth first, in date order, for one in which every team's
// counts of each balanced dimension lie within the least spread the counts allow. A team whose
// counts can no longer get there with the games it has left cuts the branch: its counts may not
// rise above (games + (kinds - 1) * spread) / kinds, nor fall so low that its games left cannot
// lift every count to (games - (kinds - 1) * spread) / kinds, rounded up. At most a fixed number
// of slots is tried, so a season that cannot be had keeps what the search found.
class ExactSlots {
 public:
  ExactSlots(const SlotLayout& layout, std::span<const DatedGame> games,
             std::span<const std::uint32_t> freeSlots)
      : layout_(layout),
        games_(games),
        freeSlots_(freeSlots),
        order_(games.size()),
        slots_(games.size(), 0),
        used_(freeSlots.size(), 0),
        left_(gamesOfTeams(layout.teams, games)),
        counts_(static_cast<std::size_t>(layout.teams)),
        highest_(static_cast<std::size_t>(layout.teams)),
        lowest_(static_cast<std::size_t>(layout.teams)) {
    for (std::size_t game = 0; game < games.size(); ++game) {
      order_[game] = static_cast<int>(game);
    }
    std::stable_sort(order_.begin(), order_.end(), [games](int a, int b) {
      return games[static_cast<std::size_t>(a)].date < games[static_cast<std::size_t>(b)].date;
    });
    kinds_ = {layout.times, layout.locations};
    const std::array<bool, 2> balanced{layout.balanceTimes, layout.balanceLocations};
    for (int dim = 0; dim < 2; ++dim) {
      const auto d = static_cast<std::size_t>(dim);
      target_[d] = balanced[d] ? leastSpreadOf(kinds_[d], left_) : -1;
    }
    const std::uint32_t allSlots = (1U << (layout.times * layout.locations)) - 1;
    symmetric_ = std::all_of(freeSlots.begin(), freeSlots.end(),
                             [allSlots](std::uint32_t free) { return free == allSlots; });
    for (std::size_t team = 0; team < left_.size(); ++team) {
      for (int dim = 0; dim < 2; ++dim) {
        const auto d = static_cast<std::size_t>(dim);
        const int k = kinds_[d];
        const int spread = balanced[d] ? target_[d] : left_[team];
        highest_[team][d] = (left_[team] + (k - 1) * spread) / k;
        lowest_[team][d] = std::max(0, (left_[team] - (k - 1) * spread + k - 1) / k);
      }
    }
  }

  // Whether `spreads` (each dimension's largest spread) is above what the search aims at.
  bool above(const std::array<int, 2>& spreads) const {
    return spreads[0] > target_[0] || spreads[1] > target_[1];
  }

  // Searches; on success the slots found are in `slots`.
  bool find(long tries, std::vector<int>& slots) {
    tries_ = tries;
    if (!search(0)) {
      return false;
    }
    slots = slots_;
    return true;
  }

 private:
  using Counts = std::array<int, 2 * kKinds>;

  bool search(std::size_t next) {
    if (next == order_.size()) {
      return true;
    }
    const int game = order_[next];
    const DatedGame& dated = games_[static_cast<std::size_t>(game)];
    std::uint32_t& used = used_[static_cast<std::size_t>(dated.date)];
    // The free slots, those whose time and location the two teams have had least first.
    std::array<std::pair<int, int>, kKinds * kKinds> options{};
    int optionCount = 0;
    for (std::uint32_t left = freeSlots_[static_cast<std::size_t>(dated.date)] & ~used; left != 0;
         left &= left - 1) {
      const int slot = std::countr_zero(left);
      int had = 0;
      for (int team : {dated.home, dated.visitor}) {
        const Counts& counts = counts_[static_cast<std::size_t>(team)];
        had += counts[static_cast<std::size_t>(slot / layout_.locations)] +
               counts[static_cast<std::size_t>(kKinds + slot % layout_.locations)];
      }
      options[static_cast<std::size_t>(optionCount++)] = {had, slot};
    }
    std::sort(options.begin(), options.begin() + optionCount);
    for (int o = 0; o < optionCount; ++o) {
      const int slot = options[static_cast<std::size_t>(o)].second;
      const int time = slot / layout_.locations;
      const int place = slot % layout_.locations;
      if (symmetric_ && (time > opened_[0] || place > opened_[1])) {
        continue;
      }
      if (tries_-- <= 0) {
        return false;
      }
      const std::array<int, 2> wasOpened = opened_;
      opened_[0] = std::max(opened_[0], time + 1);
      opened_[1] = std::max(opened_[1], place + 1);
      used |= 1U << slot;
      bool hopeful = true;
      for (int team : {dated.home, dated.visitor}) {
        hopeful = add(team, slot, 1) && hopeful;
      }
      if (hopeful && search(next + 1)) {
        slots_[static_cast<std::size_t>(game)] = slot;
        return true;
      }
      for (int team : {dated.home, dated.visitor}) {
        add(team, slot, -1);
      }
      used &= ~(1U << slot);
      opened_ = wasOpened;
    }
    return false;
  }

  // Counts one more (or one fewer) game of the team on the slot; whether the team's counts can
  // still end within the target spreads.
  bool add(int team, int slot, int games) {
    const auto t = static_cast<std::size_t>(team);
    Counts& counts = counts_[t];
    counts[static_cast<std::size_t>(slot / layout_.locations)] += games;
    counts[static_cast<std::size_t>(kKinds + slot % layout_.locations)] += games;
    left_[t] -= games;
    bool hopeful = true;
    for (int dim = 0; dim < 2; ++dim) {
      const auto d = static_cast<std::size_t>(dim);
      int lacking = 0;
      for (int kind = 0; kind < kinds_[d]; ++kind) {
        const int count = counts[d * kKinds + static_cast<std::size_t>(kind)];
        hopeful = hopeful && count <= highest_[t][d];
        lacking += std::max(0, lowest_[t][d] - count);
      }
      hopeful = hopeful && lacking <= left_[t];
    }
    return hopeful;
  }

  SlotLayout layout_;
  std::span<const DatedGame> games_;
  std::span<const std::uint32_t> freeSlots_;
  std::vector<int> order_;  // the games in date order
  std::vector<int> slots_;
  std::vector<std::uint32_t> used_;  // each date's slots taken so far
  std::vector<int> left_;            // each team's games not yet given a slot
  std::vector<Counts> counts_;       // each team's counts of its times, then of its locations
  // For each team and dimension, the most and the fewest games a kind may end with.
  std::vector<std::array<int, 2>> highest_;
  std::vector<std::array<int, 2>> lowest_;
  std::array<int, 2> kinds_{};
  std::array<int, 2> target_{};  // each dimension's aim; -1 for one left as it falls
  long tries_ = 0;
  // With every slot of every date free, any relabelling of the times (or of the locations) of
  // a solution is one too: a time no game has yet is tried only as the lowest such, and
  // likewise a location. opened_ holds how many times and locations games have so far.
  bool symmetric_ = false;
  std::array<int, 2> opened_{};
};

// Where the search left a small season above the least spread the counts allow, the exact
// search over its dates looks for slots that reach it.
void settleSmallSeason(const SlotLayout& layout, std::span<const DatedGame> games,
                       std::span<const std::uint32_t> freeSlots, std::vector<int>& slots) {
  if (static_cast<long>(games.size()) > kExactGames) {
    return;
  }
  ExactSlots exact(layout, games, freeSlots);
  if (exact.above(spreadsOf(layout, games, slots))) {
    exact.find(kExactTries, slots);
  }
}

// How many moves the search may weigh for a season of `games` games.
long searchBudget(std::size_t games) {
  const auto count = static_cast<long>(games);
  return count <= kFullSearchGames ? kSearchEvaluations
                                   : kSearchEvaluations * kFullSearchGames / count;
}

}  // namespace

int growingCost(std::span<const int> counts, std::size_t kind) {
  if (counts.empty()) return 0;
  const auto [fewestAt, mostAt] = std::minmax_element(counts.begin(), counts.end());
  const int fewest = *fewestAt;
  const auto atFewest = std::count(counts.begin(), counts.end(), fewest);
  const int count = counts[kind];
  const int newFewest = count == fewest && atFewest == 1 ? fewest + 1 : fewest;
  const int beyond = std::max(0, std::max(*mostAt, count + 1) - newFewest - 1);
  return kSpreadWeight * beyond * beyond + 2 * count + 1;
}

std::vector<int> assignSlots(const SlotLayout& layout, std::span<const DatedGame> games,
                             std::span<const std::uint32_t> freeSlots) {
  SlotSearch search(layout, games, freeSlots);
  search.giveSlots();
  search.balance(searchBudget(games.size()));
  std::vector<int> slots = std::move(search).slots();
  settleSmallSeason(layout, games, freeSlots, slots);
  return slots;
}

std::vector<int> improveSlots(const SlotLayout& layout, std::span<const DatedGame> games,
                              std::span<const std::uint32_t> freeSlots,
                              std::span<const int> slots) {
  SlotSearch search(layout, games, freeSlots);
  search.takeSlots(slots);
  search.balance(searchBudget(games.size()));
  std::vector<int> found = std::move(search).slots();
  settleSmallSeason(layout, games, freeSlots, found);
  return found;
}

int slotsAboveTheLeast(const SlotLayout& layout, std::span<const DatedGame> games,
                       std::span<const int> slots) {
  const std::vector<int> gamesOfTeam = gamesOfTeams(layout.teams, games);
  const std::array<int, 2> spreads = spreadsOf(layout, games, slots);
  return std::max(0, spreads[0] - leastSpreadOf(layout.times, gamesOfTeam)) +
         std::max(0, spreads[1] - leastSpreadOf(layout.locations, gamesOfTeam));
}

int mirroredSlot(const SlotLayout& layout, int slot, int cycle, int cycles, bool spread) {
  const auto shift = [cycle, cycles, spread](int kinds) {
    return spread && cycles < kinds ? cycle * kinds / cycles : cycle;
  };
  const int time = (slot / layout.locations + shift(layout.times)) % layout.times;
  const int location = (slot % layout.locations + shift(layout.locations)) % layout.locations;
  return time * layout.locations + location;
}
