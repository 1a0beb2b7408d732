#ifndef TABULON_MODEL_LEAGUECHANGE_H
#define TABULON_MODEL_LEAGUECHANGE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "model/division.h"
#include "model/game.h"
#include "model/league.h"
#include "model/leaguerules.h"
#include "model/listchange.h"
#include "model/team.h"

// What one command did to a league, as a value that can be taken back and made again: every
// change a command makes goes through one of these operations, which change the league as the
// model's operation of the same name does (and return what it returns) and keep, by place, the
// elements before and after. Nothing else of the league is copied, so taking back a command that
// added 7,000 games to a million moves those 7,000 and the list once.
//
// `takeBack` fits the league only as the change left it, `makeAgain` only as the change found it:
// the undo history (model/undohistory.h) applies its steps strictly in order.
class LeagueChange {
 public:
  void setLeagueName(League& league, const std::string& name);
  void setRules(League& league, const std::optional<LeagueRules>& rules);
  std::int16_t addDivision(League& league, const Division& division);
  std::int16_t removeDivision(League& league, const Division& division);

  // The list of the league that holds T (divisions, teams, games) with the list's operations.
  template <typename T>
  std::int16_t insert(League& league, const T& element, typename OrderedList<T>::Compare compare);
  template <typename T>
  std::size_t insertAll(League& league, std::vector<T> elements,
                        typename OrderedList<T>::Compare compare);
  template <typename T>
  std::int16_t remove(League& league, const T& key, typename OrderedList<T>::Compare match);
  // Each key takes out the first element it matches (an element once); the elements taken out,
  // in list order. One pass over the list, however many there are.
  template <typename T>
  std::vector<T> removeAll(League& league, std::span<const T> keys,
                           typename OrderedList<T>::Compare match);
  template <typename T>
  std::int16_t update(League& league, const T& record, typename OrderedList<T>::Compare match);

  // As in model/team.h and model/game.h.
  std::int16_t applyResult(League& league, std::int16_t home, std::int16_t visitor,
                           std::int16_t homeScore, std::int16_t visitorScore);
  std::int16_t takeBackResult(League& league, std::int16_t home, std::int16_t visitor,
                              std::int16_t homeScore, std::int16_t visitorScore);
  std::int16_t setGameScore(League& league, Game& game, std::int16_t homeScore,
                            std::int16_t visitorScore);
  std::int16_t clearGameScore(League& league, Game& game);

  void takeBack(League& league);
  void makeAgain(League& league);

  // Whether the operations changed nothing.
  bool empty() const { return parts_.empty(); }
  // About how much memory the change holds.
  std::size_t bytes() const { return bytes_; }

 private:
  // The other name: the one before while the change is made, the new one while it is taken back.
  struct NameChange {
    std::string other;
  };
  // The other rules, as the other name.
  struct RulesChange {
    std::optional<LeagueRules> other;
  };
  using Part = std::variant<NameChange, RulesChange, ListChange<Division>, ListChange<Team>,
                            ListChange<Game>>;

  struct Result {
    std::int16_t home;
    std::int16_t visitor;
    std::int16_t homeScore;
    std::int16_t visitorScore;
  };
  using ResultChange = std::int16_t (*)(OrderedList<Team>&, std::int16_t, std::int16_t,
                                        std::int16_t, std::int16_t);

  static void turn(Part& part, League& league, bool back);
  std::int16_t changeResult(League& league, const Result& result, ResultChange change);
  // Changes the game stored as `game` in place.
  template <typename Change>
  std::int16_t changeGame(League& league, const Game& game, Change change);
  template <typename T>
  void keep(ListChange<T> part);
  // Keeps the elements at those places (ascending) as they were and as `change` leaves them; the
  // change must leave the list's size as it was.
  template <typename T, typename Change>
  void keepInPlace(League& league, std::vector<std::size_t> at,
                   typename OrderedList<T>::Compare compare, Change change);

  std::vector<Part> parts_;
  std::size_t bytes_ = 0;
};

#endif  // TABULON_MODEL_LEAGUECHANGE_H
