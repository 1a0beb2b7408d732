#pragma once

#include <ostream>

#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The league title, then for each division in division order its heading, an empty line and one
// line per team number of the division in ascending order: number, name, coach, phone and
// comment. A team number that no team bears is listed with empty texts.
void writeTeamList(std::ostream& text, const League& league);
