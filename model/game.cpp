/*
 * Builds games, changes their scores and supplies the matches and sort ranks by which a game list
 * is searched and ordered. A score change on a list finds the stored game, alters the caller's
 * copy and writes it back under the same order. The matches answer 0 for a hit, as compareGames
 * does.
 */
#include "model/game.h"

#include <utility>

Game::Game(const Date& gameDate, const Time& gameTime, std::int16_t homeTeam,
           std::int16_t visitingTeam, std::string gameLocation, std::string gameComment)
    : date(gameDate),
      time(gameTime),
      home(homeTeam),
      visitor(visitingTeam),
      location(std::move(gameLocation)),
      comment(std::move(gameComment)) {}

Game::Game(const Date& gameDate, const Time& gameTime, std::int16_t homeTeam,
           std::int16_t visitingTeam)
    : date(gameDate), time(gameTime), home(homeTeam), visitor(visitingTeam) {}

// The int parameter lets a number be judged before it is narrowed to 16 bits: 65541 is refused,
// though its low 16 bits are 5.
bool isScore(int score) { return score >= 0 && score <= kHighestScore; }

void setScore(Game& game, std::int16_t homeScore, std::int16_t visitorScore) {
  game.homeScore = homeScore;
  game.visitorScore = visitorScore;
  game.played = 1;
}

void clearScore(Game& game) {
  game.homeScore = 0;
  game.visitorScore = 0;
  game.played = 0;
}

namespace {

// A 16-bit number as an unsigned one of the same order.
std::uint64_t ordered(std::int16_t number) {
  // Flipping the sign bit turns -1 into 0x7FFF and 0 into 0x8000, so negative numbers still rank
  // lower once packed into an unsigned word.
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(number) ^ 0x8000U);
}

std::int16_t compareTeamsOfGames(const Game& a, const Game& b) {
  if (a.home != b.home) {
    return a.home < b.home ? -1 : 1;
  }
  if (a.visitor != b.visitor) {
    return a.visitor < b.visitor ? -1 : 1;
  }
  return 0;
}

}  // namespace

GameCompare tieOrder(GameCompare order) {
  return order == compareGames ? compareTeamsOfGames : nullptr;
}

bool sortRank(const Game& game, GameCompare order, SortRank& rank) {
  if (order != compareGames) {
    return false;
  }
  const Date& date = game.date;
  const std::uint64_t day =
      date.kind == DateKind::week
          ? ordered(date.week) << 32
          : ordered(date.year) << 32 | ordered(date.month) << 16 | ordered(date.day);
  rank.high = day << 16 | ordered(static_cast<std::int16_t>(game.time.half));
  // Hour 12 becomes 0, so 12:30 ranks before 1:00 of the same half.
  rank.low =
      ordered(static_cast<std::int16_t>(game.time.hour % 12)) << 16 | ordered(game.time.minute);
  return true;
}

std::int16_t sameDate(const Game& key, const Game& stored) {
  return key.date == stored.date ? 0 : 1;
}

std::int16_t sameGame(const Game& key, const Game& stored) {
  return compareGames(key, stored) == 0 && compareGames(stored, key) == 0 ? 0 : 1;
}

std::int16_t teamPlays(const Game& key, const Game& stored) {
  return key.home == stored.home || key.home == stored.visitor ? 0 : 1;
}

std::int16_t setGameScore(OrderedList<Game>& games, Game& game, std::int16_t homeScore,
                          std::int16_t visitorScore) {
  if (games.find(game, compareGames) != 0) {
    return 1;
  }
  // The scores are set after find, which fills the game from the list and would overwrite them.
  // They take no part in compareGames, so update still matches the same game.
  setScore(game, homeScore, visitorScore);
  games.update(game, compareGames);
  return 0;
}

std::int16_t clearGameScore(OrderedList<Game>& games, Game& game) {
  if (games.find(game, compareGames) != 0) {
    return 1;
  }
  clearScore(game);
  games.update(game, compareGames);
  return 0;
}
