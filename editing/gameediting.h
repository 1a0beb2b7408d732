#pragma once

#include "leaguefile/leaguefile.h"
#include "model/game.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The Game menu's game commands. Each runs its dialogs on the desktop, shows its own messages,
// and marks the file modified after every change that succeeds, and only then. Typed numbers are
// read as atoi reads them and are not checked: the date and time need not be real ones and the
// teams need not exist.

// Add Game: the Game Information dialog in add mode until "Done"; each "Add" stores an unplayed
// game on the calendar date and the time typed, or shows "Duplicate Game ..." when the same game
// (date, time and both teams) is there; "Clear" stores nothing. Every pass starts empty, on "AM".
void addGames(OrderedList<Game>& games, LeagueFile& file);

// Delete Game: the game chosen in the pick list of all games is removed. A played game is removed
// only after OK to "Game Has Already Been Played ...", and its result is then taken back from both
// teams' records.
void deleteGame(OrderedList<Game>& games, OrderedList<Team>& teams, LeagueFile& file);

// Modify Game: the chosen game in the dialog in modify mode; "Modify" gives it the date, time,
// location and comment (teams, scores and records stay). A field that comes back as it was filled
// in keeps the stored value: with all three date fields untouched the date stays as it was (a
// week date too), with the hour, minute and AM/PM untouched the time does. A game whose date or
// time changed moves to its new place; when the same game is already there, "Duplicate Game ..."
// is shown and both stay as they were.
void modifyGame(OrderedList<Game>& games, OrderedList<Team>& teams, LeagueFile& file);
