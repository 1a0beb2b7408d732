#pragma once

#include <ostream>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The whole league as one JSON object, as docs/league.schema.json describes it, keys always in
// this order: "format" ("tabulon-league"), "version" (1), "name", "divisions" (conference,
// division, teams: the team numbers), "teams" (number, name, coach, phone, comment, won, lost,
// tied, points_for, points_against, percentage) in team-list order, "games" (date, time, home,
// visitor, location, comment, played, home_score, visitor_score; the scores null for a game not
// played) in game-list order. Texts are UTF-8, dates and times in the forms of cellformats.h.
void writeLeagueJson(std::ostream& out, const League& league);
