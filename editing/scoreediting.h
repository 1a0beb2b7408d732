#pragma once

#include "leaguefile/leaguefile.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The Game menu's score commands. Each keeps every team's record equal to the sum of its played
// games: a result is added to or taken back from both teams' records with the game's score (a
// team number not in the team list leaves both records as they are while the game still changes).
// Each marks the file modified after every change that succeeds, and only then. A typed score is
// digits only, 0 to 999; any other (a blank one too) is refused with "Score Must Be 0 To 999 ..."
// over the dialog, which stays open as typed with the focus on that score.

// Set Score: the pick list of unplayed games until it is cancelled; each chosen game gets the two
// scores of the Score Information dialog ("Set") and becomes played. Cancelling the scores brings
// the pick list back.
void setScores(League& league, LeagueFile& file);

// Remove Score: the game chosen among the played ones becomes unplayed and its result is taken
// back (no question).
void removeScore(League& league, LeagueFile& file);

// Change Score: the game chosen among the played ones, its scores in the dialog ("Change"); the old
// result is taken back and the new one set and applied. A score field that comes back as it was
// filled in keeps the stored score and is not checked.
void changeScore(League& league, LeagueFile& file);
