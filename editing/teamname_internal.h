#pragma once

#include <cstdint>

#include "model/orderedlist.h"
#include "model/team.h"

// The team with that number as the team list holds it, or a team with only that number (empty
// texts, a reset record) when the list has none.
Team teamOrBlank(const OrderedList<Team>& teams, std::int16_t number);
