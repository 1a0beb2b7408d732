#pragma once

#include "leaguefile/leaguefile.h"
#include "model/league.h"

// The Game menu's commands that move or delete many games, built on schedule/freeslots.h and
// schedule/gameselection.h. Each runs its dialogs on the desktop, shows its own messages and
// marks the league modified after a change, and only then.

// Reschedule Game: an unplayed game from the game pick list, then the pick list "Free Slots" of
// its free slots after its date, nearest first (at most kSlotsListed), on the weekdays the league
// plays. "Move" (or Enter) moves the game to the chosen slot; "Other Date" opens the Game dialog
// of Modify Game for it, to type any other date; "Days..." asks which weekdays to list instead
// (the "Days" dialog) and lists again. With no free slot, "No Free Slot After DATE ..." is shown
// before the (empty) list.
inline constexpr std::size_t kSlotsListed = 30;
void rescheduleGame(League& league, LeagueFile& file);

// Postpone Date: a date (the Enter Date dialog) and, when its unplayed games are at more than one
// location, which location (or all); then every unplayed game of it, moved to free slots
// (planPostponement), listed as moves before anything changes, with the games that find no slot
// named ("no free slot: stays"). "Yes" makes the moves, Cancel none. A date without unplayed
// games shows "No Unplayed Game On DATE ...".
void postponeDate(League& league, LeagueFile& file);

// Delete Games: the "Delete Games" dialog (the first and the last date, each left empty for none;
// all teams or one division, from the division pick list; unplayed games only), then "N Games (P
// Played) ..." / "Delete Them?" with Yes and No. Yes deletes them, a played game's result taken
// back from its teams' records. A date that is not real is refused with "Invalid Date ...", a
// first date after the last with "From Date After To Date ...", and a choice that takes no game
// shows "No Game Is Chosen ...".
void deleteChosenGames(League& league, LeagueFile& file);
