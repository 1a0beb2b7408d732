#pragma once

#include "leaguefile/leaguefile.h"
#include "model/league.h"

// The League menu's division commands. Each runs its dialogs on the desktop, shows its own
// messages, and marks the file modified after every change that succeeds, and only then.

// A refused "Add" or "Modify" shows its message over the dialog, which stays open with
// everything typed and the focus on the conference name.

// Add Division: the Division Information dialog in add mode until "Done"; each "Add" stores a
// division with the typed names and the checked numbers. It is refused with "Division Needs A
// Name ..." when both names are empty and "Duplicate Division ..." when one with both names
// exists. "Clear" empties the dialog; each pass after a stored division starts empty.
void addDivisions(League& league, LeagueFile& file);

// Delete Division: the division chosen in the pick list is removed (no question; its teams are
// not touched).
void deleteDivision(League& league, LeagueFile& file);

// Modify Division: the chosen division in the dialog in modify mode; "Modify" gives it the names
// and the checked numbers. A name field that comes back as it was filled in keeps the stored
// name, and team numbers outside 1-60, which have no box, stay. Changed names that are both empty
// are refused with "Division Needs A Name ..." (names kept from the file are not checked); new
// names that another division has are refused with "Duplicate Division ..." and both divisions
// stay as they were.
void modifyDivision(League& league, LeagueFile& file);
