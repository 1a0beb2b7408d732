#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/division.h"
#include "model/game.h"
#include "model/league.h"
#include "model/leaguechange.h"
#include "schedule/freeslots.h"

// Changing many games at once: the games a bulk delete takes, and the changes of a bulk delete
// and of a postponement made to the league.

struct GameSelection {
  std::optional<Date> from;  // calendar dates from this one on (a week date is then not taken)
  std::optional<Date> to;    // calendar dates up to this one
  // Games between two teams of this division (named by its two names; its team numbers are not
  // looked at).
  std::optional<Division> division;
  bool unplayedOnly = false;
};

// The league's games the selection takes, in list order; every game when it chooses nothing. A
// division the league does not have takes none.
std::vector<Game> selectGames(const League& league, const GameSelection& selection);

// Both change the league through `change`, which keeps what they did (one undo step of a
// command).
// Removes each game (the one of the same date, time and teams), taking a played game's result
// back from its teams' records, as Delete Game does. Returns how many were removed.
std::size_t deleteGames(League& league, std::span<const Game> games, LeagueChange& change);

// Moves each game of the plan from its old place to its new one (teams, scores and comment
// stay). Returns how many moved: a game no longer there, or whose new place holds the same game,
// stays.
std::size_t moveGames(League& league, std::span<const GameMove> moves, LeagueChange& change);
