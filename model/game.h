#ifndef TABULON_MODEL_GAME_H
#define TABULON_MODEL_GAME_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/datetime.h"
#include "model/orderedlist.h"

// One scheduled game, named by its teams' numbers (not checked against the
// team list). Date, time, home and visitor identify it.
struct Game {
  Date date;
  Time time;
  std::int16_t home = 0;
  std::int16_t visitor = 0;
  std::int16_t homeScore = 0;
  std::int16_t visitorScore = 0;
  std::string location;
  std::string comment;
  // Only the value 1 counts as played.
  std::int16_t played = 0;

  Game() = default;
  // The schedule forms: scores 0, not played.
  Game(const Date& gameDate, const Time& gameTime, std::int16_t homeTeam, std::int16_t visitingTeam,
       std::string gameLocation, std::string gameComment);
  Game(const Date& gameDate, const Time& gameTime, std::int16_t homeTeam,
       std::int16_t visitingTeam);
};

// The scores a user may enter: 0 to 999. Games read from a file keep
// whatever scores they have.
inline constexpr std::int16_t kHighestScore = 999;
bool isScore(int score);

// The longest texts the Game dialog takes, and so an import and the generator's locations.
inline constexpr std::size_t kGameLocationLength = 10;
inline constexpr std::size_t kGameCommentLength = 12;

// Stores both scores and marks the game played; `clearScore` undoes it.
void setScore(Game& game, std::int16_t homeScore, std::int16_t visitorScore);
void clearScore(Game& game);

// The order and the match of the game list: by date, then time; 0 for the same
// game (date, time, home and visitor equal); 1 for another game at the same
// date and time, so it goes after those already there.
inline std::int16_t compareGames(const Game& a, const Game& b) {
  if (a.date == b.date && a.time == b.time) {
    return a.home == b.home && a.visitor == b.visitor ? 0 : 1;
  }
  if (a.date < b.date) {
    return -1;
  }
  if (a.date > b.date) {
    return 1;
  }
  return a.time < b.time ? -1 : 1;
}
// Matching predicates: 0 when the stored game is on the key's date; 0 when the
// team numbered by the key's `home` plays in the stored game.
std::int16_t sameDate(const Game& key, const Game& stored);
std::int16_t teamPlays(const Game& key, const Game& stored);
// 0 only for the very game `key` names: the same game seen from either side. Dates compare by the
// kind of the left-hand one, so a week date and a calendar date can be "equal" one way only;
// removing by this match never takes a game just inserted beside the old one.
std::int16_t sameGame(const Game& key, const Game& stored);

// `compareGames` is consistent among week dates and among other dates, and
// only for hours 1 to 12 (other hours tie with some and not with others).
inline std::int16_t orderFamily(const Game& game) {
  if (game.time.hour < 1 || game.time.hour > 12) {
    return -1;
  }
  return game.date.kind == DateKind::week ? 1 : 0;
}

// The games `compareGames` ties (one date and time) by home, then visitor.
using GameCompare = std::int16_t (*)(const Game&, const Game&);
GameCompare tieOrder(GameCompare order);
// The rank of `compareGames` for games of one family (see SortRank): the date
// (week, or year, month, day) and the half, then the hour modulo 12 and the
// minute.
bool sortRank(const Game& game, GameCompare order, SortRank& rank);

// Find the same game as `game`, set (clear) its score in place and fill `game`
// with the stored game as changed. 1 when the list has no such game, and then
// nothing changes. The teams' records are not touched.
std::int16_t setGameScore(OrderedList<Game>& games, Game& game, std::int16_t homeScore,
                          std::int16_t visitorScore);
std::int16_t clearGameScore(OrderedList<Game>& games, Game& game);

#endif  // TABULON_MODEL_GAME_H
