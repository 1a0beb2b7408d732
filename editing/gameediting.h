#pragma once

#include "leaguefile/leaguefile.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The Game menu's game commands. Each runs its dialogs on the desktop, shows its own messages,
// and marks the file modified after every change that succeeds, and only then. Typed numbers are
// read as atoi reads them. A refused "Add" or "Modify" shows its message over the dialog, which
// stays open with everything typed and the focus on the field to mend.

// Add Game: the Game Information dialog in add mode until "Done"; each "Add" stores an unplayed
// game on the calendar date and the time typed. It is refused with "Invalid Date ..." unless the
// date is a real calendar date (focus on the month, day or year to mend), "Invalid Time ..."
// unless the time is a real one (hour 1-12, minute 0-59), "Nonexistent Team ..." when no team of
// `teams` has the home (visiting) number, "Team Cannot Play Itself ..." when both are the same,
// and "Duplicate Game ..." when the same game (date, time and both teams) is there. A game that
// would clash (model/clash.h: its field taken at that time, or one of its teams playing that day)
// is stored only after Yes to a Warning naming the other game ("Field Taken By ..." or "Team
// Already Plays ...", the game's gameText, "Store Anyway?"); No stores nothing and the dialog stays
// open as typed, the focus on the month. "Clear" empties the dialog; each pass after a stored game
// starts empty, on "AM".
void addGames(League& league, LeagueFile& file);

// Delete Game: the game chosen in the pick list of all games is removed. A played game is removed
// only after OK to "Game Has Already Been Played ...", and its result is then taken back from both
// teams' records.
void deleteGame(League& league, LeagueFile& file);

// Modify Game: the chosen game in the dialog in modify mode; "Modify" gives it the date, time,
// location and comment (teams, scores and records stay). A field that comes back as it was filled
// in keeps the stored value: with all three date fields untouched the date stays as it was (a
// week date too) and is not checked, with the hour, minute and AM/PM untouched the time does. A
// touched date (time) that is not real is refused as in Add Game. A game whose date or time
// changed moves to its new place; when the same game is already there, "Duplicate Game ..." is
// refused and both stay as they were. A game whose date, time or location changed asks before it
// moves into a clash as Add Game does (its own stored form does not count).
void modifyGame(League& league, LeagueFile& file);
// The Game dialog of Modify Game for `old`, a copy of a stored game, as if the pick list had
// chosen it.
void modifyChosenGame(League& league, LeagueFile& file, const Game& old);
