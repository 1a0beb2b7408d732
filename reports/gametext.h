#pragma once

#include <string>

#include "model/game.h"
#include "reports/teamlookup.h"

// A game in one line for messages and the league check: "5/03/26 9:00am Hawks v Lions at North
// Fld", the home team first; without " at ..." when the location is empty or blank, and a team that
// has no name (or no team of that number) as "Team 7".
std::string gameText(const Game& game, const TeamNames& names);
// A game's slot in one line, as --free-slots prints it: "5/03/26 9:00am North Fld", without the
// location when it is empty or blank.
std::string slotText(const Game& game);

// The game's date and teams alone: "4/11/26 Hawks v Lions", the teams named as in gameText.
std::string gameTeamsText(const Game& game, const TeamNames& names);
