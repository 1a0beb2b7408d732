#pragma once

#include "leaguefile/leaguefile.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The Team menu's commands. Each runs its dialogs on the desktop, shows its own messages, and
// marks the file modified after every change that succeeds, and only then.

// Add Team: the Team Information dialog in add mode until "Done"; each "Add" stores a team with
// the typed number and the four texts. Its record is that of the played games already naming the
// number against a team in the list (games kept after their team was deleted), each counted for
// the other team as well, just as reading the file counts them. A number that is not digits only, 1
// to 60, is refused with "Team Number Must Be 1 To 60 ...", a number that is taken with "Duplicate
// Team Number ..."; the dialog then stays open as typed, the focus on the number. "Clear" empties
// the dialog; each pass after a stored team starts empty.
void addTeams(League& league, LeagueFile& file);

// Delete Team: the team chosen in the pick list is removed, unless it has played games (won, lost
// or tied not zero), which is refused with "Team Has Played Games ...". Games and divisions that
// name it are not touched.
void deleteTeam(League& league, LeagueFile& file);

// Modify Team: the chosen team in the dialog in modify mode; "Modify" gives it the four texts. A
// field that comes back as it was filled in keeps the stored text (so a longer one is not cut);
// the number and the record never change.
void modifyTeam(League& league, LeagueFile& file);
