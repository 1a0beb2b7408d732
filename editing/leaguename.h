#pragma once

#include <string>

#include "leaguefile/leaguefile.h"
#include "model/league.h"
#include "terminal/types.h"

// The "League Name" dialog: its input line starts with `name` cut to 20 characters; whatever ends
// the dialog, `name` then holds what the line holds. Returns cmOK or cmCancel.
ushort leagueNameDialog(std::string& name);

// The League Name command: runs the dialog on the league's name and, after OK with a line that
// no longer holds what it was filled with, gives the league the new name and marks the file
// modified. OK on the untouched line keeps the name as it is (one longer than 20 characters too).
void editLeagueName(League& league, LeagueFile& file);
