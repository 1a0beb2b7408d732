/*
 * Picks games out of a league and carries out bulk deletes and moves on it. Selecting only reads
 * the league and returns copies, which can be handed to the delete. Both changing functions work
 * through a LeagueChange and match games by sameGame.
 */
#include "schedule/gameselection.h"

#include <algorithm>

#include "model/team.h"

namespace {

bool inRange(const Game& game, const GameSelection& selection) {
  if (!selection.from && !selection.to) return true;
  if (!isRealDate(game.date)) return false;
  return !(selection.from && game.date < *selection.from) &&
         !(selection.to && *selection.to < game.date);
}

}  // namespace

std::vector<Game> selectGames(const League& league, const GameSelection& selection) {
  std::vector<std::int16_t> teams;
  if (selection.division) {
    Division division = *selection.division;
    // The lookup fills this copy with the stored division, whose team numbers are used below.
    if (findDivision(league, division) != 0) return {};
    teams.assign(division.teamNumbers.begin(), division.teamNumbers.end());
  }
  const auto inDivision = [&](std::int16_t team) {
    return std::find(teams.begin(), teams.end(), team) != teams.end();
  };
  std::vector<Game> chosen;
  for (const Game& game : league.games) {
    if (selection.unplayedOnly && game.played == 1) continue;
    if (selection.division && !(inDivision(game.home) && inDivision(game.visitor))) continue;
    if (inRange(game, selection)) chosen.push_back(game);
  }
  return chosen;
}

std::size_t deleteGames(League& league, std::span<const Game> games, LeagueChange& change) {
  // Results are taken back only for the games returned here, so a listed game already gone alters
  // no record.
  const std::vector<Game> removed = change.removeAll(league, games, sameGame);
  for (const Game& stored : removed) {
    if (stored.played == 1) {
      change.takeBackResult(league, stored.home, stored.visitor, stored.homeScore,
                            stored.visitorScore);
    }
  }
  return removed.size();
}

std::size_t moveGames(League& league, std::span<const GameMove> moves, LeagueChange& change) {
  std::size_t moved = 0;
  for (const GameMove& move : moves) {
    Game stored = move.from;
    if (league.games.find(stored, sameGame) != 0) continue;
    Game placed = stored;
    placed.date = move.to.date;
    placed.time = move.to.time;
    placed.location = move.to.location;
    // A new location alone leaves the game the same to sameGame, so it is updated in place.
    // Otherwise the insert goes first: if it is refused, the old game is still there.
    if (placed.date == stored.date && placed.time == stored.time) {
      change.update(league, placed, sameGame);
    } else if (change.insert(league, placed, compareGames) == 0) {
      change.remove(league, stored, sameGame);
    } else {
      continue;
    }
    ++moved;
  }
  return moved;
}
