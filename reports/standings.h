#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "model/division.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The criteria of the standings order, tried in this order: A, the winning percentage (the higher
// goes first); E, the point difference pointsFor - pointsAgainst in 16-bit arithmetic (the larger
// goes first).
inline constexpr std::string_view standingsKeys = "AE";

// Negative when `candidate` goes before `stored`, positive otherwise, never 0, so teams equal in
// every criterion keep the order in which they were inserted. A difference decided by E is
// returned as stored's difference minus candidate's in 16-bit arithmetic.
std::int16_t standingsOrder(const Team& candidate, const Team& stored);

// Fills `standings` with the teams of the division, best first (standingsOrder, then ascending
// team number); a team number that no team bears gives a team with only that number.
void divisionStandings(const Division& division, const OrderedList<Team>& teams,
                       OrderedList<Team>& standings);

// The league title, then for each division in division order its heading, the column heading and
// one line per team of the division, best first (standingsOrder, then ascending team number). A
// team number that no team bears is listed with a blank name and a zero record.
void writeStandings(std::ostream& text, const League& league);
