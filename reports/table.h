#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/league.h"
#include "model/leaguerules.h"
#include "reports/tableranking.h"

// The Table: the standings by the league's rules (the default rules for a league without any:
// by percentage, then point difference, then team number, as the Standings report ranks).

// The rules the Table of this league ranks by.
const StandingsRules& tableRules(const League& league);

// The Table of each division, in division order, by the league's rules (tableRules); a team
// number that no team bears has a blank name and a zero record. The games are walked only when a
// head-to-head rule may be needed: the rules have one and a division has teams level.
std::vector<RankedTable> divisionTables(const League& league);

// "Hawks above Lions: head-to-head 4 points to 1", "... team number 3 before 7": why the row at
// the decision's place stands above the next one.
std::string decisionText(const RankedTable& table, const TableDecision& decision);

// The league title, then for each division its heading, the column heading ("Pts", or "Pct"
// when the league ranks by percentage), a line per team, best first, and a line per tie the
// ranking decided (decisionText).
void writeTable(std::ostream& text, const League& league);
