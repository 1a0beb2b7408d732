#pragma once

#include "leaguefile/leaguefile.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// Game > Generate Schedule...: the "Generate Schedule" dialog until its choices can be scheduled
// or it is cancelled; a refused choice shows its message and the dialog comes back with
// everything typed. The teams are those of the team list (all, or those a division names: each
// division on its own, or the one chosen in the division pick list). Then a confirmation with
// the number of games, dates, the first and last date, the byes and the games that find no date:
// Preview shows the games alone as the Schedule report lists them ("Schedule Preview", modal) and
// comes back to the same question; Yes adds every game through the game list's insert and marks
// the league modified, No adds nothing. No game goes on a slot an existing game holds or on a date
// one of its teams already plays.
void generateSeason(League& league, LeagueFile& file);
