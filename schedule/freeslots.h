#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/game.h"
#include "model/league.h"

// Where a game that cannot be played as scheduled may go instead. A slot is a start time at a
// location on a later day: a calendar day on a weekday the league's calendar games are played
// (or one of the weekdays given), or a later week for a week date; at a start time and a
// location its games already use (no location when none uses one). A slot is free for a game
// when the game put there clashes with no other (model/clash.h: the slot taken, or one of its
// teams playing that day) and, where the league has its rules, the day is no holiday, neither
// team is unavailable that day, the location is not closed that day and, for a league that
// plays once a week, neither team plays another game from that Monday to that Sunday. Pure
// functions of the league; nothing in it changes.

using Weekdays = std::array<bool, 7>;  // Sunday to Saturday

// The weekdays the league's calendar games are on.
Weekdays playedWeekdays(const League& league);

struct SlotSearch {
  Date after;                        // slots on later days only
  std::optional<Weekdays> weekdays;  // none: the weekdays the league's calendar games are on
  std::size_t count = 10;            // the most slots wanted
};

// `game` moved to each free slot after `search.after`, nearest first (by day, then start time,
// then location), at most `search.count`. The game may be one of the league's (its own place
// then counts as left) or only its two teams. Empty when the league gives no start time, or the
// `after` date is neither a real calendar date nor a week.
std::vector<Game> freeSlots(const League& league, const Game& game, const SlotSearch& search);

struct GameMove {
  Game from;
  Game to;  // `from` on its new date, time and location
};

struct PostponePlan {
  std::vector<GameMove> moves;  // in the order the games were on the day
  std::vector<Game> stranded;   // the games no free slot was found for; they stay where they are
};

// Every unplayed game of `date` (at `location` only, as the clash rules compare locations, when
// it is not empty) moved to a free slot after it, in the order of the game list: each on the
// nearest day with a slot free for it, taking there the slot whose start time and location its
// two teams have had least (growingCost, as the generator's first pass keeps each team's counts
// even). Each move holds its slot for the games after it, and the games moved count as gone
// from `date`, so no two moves, and no move and any other game, clash.
PostponePlan planPostponement(const League& league, const Date& date, std::string_view location,
                              const std::optional<Weekdays>& weekdays = std::nullopt);
