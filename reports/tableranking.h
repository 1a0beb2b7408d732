#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/leaguerules.h"
#include "model/team.h"

// One team's line of the Table: its record, and its points by the league's rules.
struct TableRow {
  std::int16_t team = 0;
  std::string name;
  int won = 0;
  int tied = 0;
  int lost = 0;
  int pointsFor = 0;
  int pointsAgainst = 0;
  int points = 0;
  float percentage = 0.5F;  // the winning percentage the league keeps

  int played() const { return won + tied + lost; }
  int difference() const { return pointsFor - pointsAgainst; }
};

// The row of a team record: its counters, and its points as the rules count them.
TableRow tableRow(const Team& team, const StandingsRules& rules);

// A played game, for the head-to-head rules.
struct TableResult {
  std::int16_t home = 0;
  std::int16_t visitor = 0;
  int homeScore = 0;
  int visitorScore = 0;
};

// Why the row at `upper` stands above the row after it, which the ranking left level with it:
// the tie-breaker (none: the team number) and what it gave each of the two.
struct TableDecision {
  std::size_t upper = 0;
  std::optional<TieBreaker> rule;
  int upperValue = 0;
  int lowerValue = 0;

  friend bool operator==(const TableDecision&, const TableDecision&) = default;
};

struct RankedTable {
  std::vector<TableRow> rows;
  std::vector<TableDecision> decisions;  // by `upper`
};

// The rows best first: by points or percentage (the rules' rank-by), then each tie-breaker in
// order among the teams still level, then the lower team number. A head-to-head rule counts only
// the `results` among the teams it decides between (a mini-table); when it splits them only in
// part, the head-to-head rules that lead the list start again among each group left level.
// Every pair of neighbours that the ranking left level has its decision.
RankedTable rankTable(std::vector<TableRow> rows, std::span<const TableResult> results,
                      const StandingsRules& rules);
