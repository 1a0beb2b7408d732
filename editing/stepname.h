#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/division.h"
#include "model/game.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The names the editing commands give their undo steps, after the command: "Add Team 5 Hawks",
// "Set Score 4/11/26 Hawks v Lions", "Modify Division East North", "Generate Schedule (60
// games)". The menus show them after "Undo " and "Redo ". A command of many games names their
// count in brackets.
std::string teamStepName(std::string_view command, const Team& team);
std::string gameStepName(std::string_view command, const Game& game,
                         const OrderedList<Team>& teams);
std::string divisionStepName(std::string_view command, const Division& division);
std::string scheduleStepName(std::size_t games);
// "Postpone 5/03/26 (6 games)", "Delete Games (60 games)".
std::string postponeStepName(const Date& date, std::size_t games);
std::string deleteGamesStepName(std::size_t games);
