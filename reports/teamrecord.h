#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// A game as the team with that number saw it: a game in which the team is both home and visitor
// counts as a home game.
struct TeamSide {
  bool home;
  std::int16_t ownScore;
  std::int16_t opponent;
  std::int16_t opponentScore;
};
TeamSide sideOf(const Game& game, std::int16_t teamNumber);
// "win", "loss" or "tie" by the two scores (for a played game).
std::string_view resultWord(const TeamSide& side);

// The Team Record of the team with that number: its name as a centred title, the column heading,
// then one line per game in which it plays, home or away, in game-list order: the date, the result
// and the score from the team's side once the game is played, the opponent and the opponent's
// current won-lost-tied record. A game in which the team is both home and visitor counts as a
// home game against itself. A number that no team bears gives an empty title name; an opponent
// that no team bears gives a blank name and a zero record.
void writeTeamRecord(std::ostream& text, const League& league, std::int16_t teamNumber);
