/*
 * Builds games, records and clears their scores, and supplies the match functions and packed sort
 * keys for game lists. The list functions find a game under compareGames, change its score and
 * pass it back to update under the same order.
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

bool isScore(int score) { return score >= 0 && score <= kHighestScore; }

void setScore(Game& game, std::int16_t homeScore, std::int16_t visitorScore) {
  game.homeScore = homeScore;
  game.visitorScore = visitorScore;
  // The flag alone tells a 0-0 result from a cleared game, whose scores are also 0.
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
  // Flipping the top bit moves the negatives below the rest: -32768 becomes 0, -1 becomes 32767
  // and 0 becomes 32768.
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(number) ^ 0x8000U);
}

}  // namespace

bool orderKey(const Game& game, std::int16_t (*order)(const Game&, const Game&), OrderKey& key) {
  // The packed fields follow one order only; for any other the key is left untouched.
  if (order != compareGames) {
    return false;
  }
  const Date& date = game.date;
  const std::uint64_t day =
      date.kind == DateKind::week
          ? ordered(date.week) << 32
          : ordered(date.year) << 32 | ordered(date.month) << 16 | ordered(date.day);
  // The day takes 48 bits, so after the shift the half fills the lowest 16.
  key.high = day << 16 | ordered(static_cast<std::int16_t>(game.time.half));
  key.low = static_cast<std::uint32_t>(
      ordered(static_cast<std::int16_t>(game.time.hour % 12)) << 16 | ordered(game.time.minute));
  key.identity = static_cast<std::uint32_t>(ordered(game.home) << 16 | ordered(game.visitor));
  return true;
}

std::int16_t sameDate(const Game& key, const Game& stored) {
  return key.date == stored.date ? 0 : 1;
}

std::int16_t teamPlays(const Game& key, const Game& stored) {
  // Only the key's home field is read, as the team to look for on either side.
  return key.home == stored.home || key.home == stored.visitor ? 0 : 1;
}

std::int16_t setGameScore(OrderedList<Game>& games, Game& game, std::int16_t homeScore,
                          std::int16_t visitorScore) {
  if (games.find(game, compareGames) != 0) {
    return 1;
  }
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
