#pragma once

#include <ostream>

#include "model/datetime.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The three reports that list games in game-list order (date, then time). Each game's teams are
// looked up by number; a number that no team bears is shown with a blank name.

// The Schedule column heading, then per game its date (at the start of a date group only), time,
// both team numbers and names and the location. Every date group is preceded by an empty line.
void writeSchedule(std::ostream& text, const League& league);

// The Game Results column heading, then per game its date (at the start of a date group only),
// both team names, the score once it is played and the comment. Every date group is preceded by
// an empty line.
void writeResults(std::ostream& text, const League& league);

// The date as a heading with its underline and an empty line, then the games on that date (date
// equality with `date` on the left) as Game Results lines without a date column entry. A date
// without games gives the three heading lines only.
void writeDateScores(std::ostream& text, const League& league, const Date& date);
