/*
 * Builds the Table: it turns each division's teams into rows, has rankTable order them, and prints
 * the rows followed by a sentence for each tie that was broken. The rows are built first because
 * teams level in them decide which divisions need game results; one pass over the games then
 * serves them all. Rows, marks, results and tables are kept in division order, and that shared
 * index ties them together.
 */
#include "reports/table.h"

#include <algorithm>
#include <cstdio>

#include "reports/field.h"
#include "reports/headings.h"
#include "reports/teamlookup.h"

namespace {

bool countsHeadToHead(const StandingsRules& rules) {
  return std::any_of(rules.tieBreakers.begin(), rules.tieBreakers.end(), isHeadToHead);
}

// Zero has no sign: +2, 0, -1.
std::string signedNumber(int number) {
  return number > 0 ? "+" + std::to_string(number) : std::to_string(number);
}

// ".667", "1.000": three decimals, no leading zero.
std::string percentageText(float percentage) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(percentage));
  const std::string_view shown = text;
  return std::string(shown.starts_with("0.") ? shown.substr(1) : shown);
}

// Used for the tie sentences only; the team's own row keeps the blank name.
std::string shownName(const TableRow& row) {
  return row.name.empty() ? "Team " + std::to_string(row.team) : row.name;
}

std::string ruleText(const TableDecision& decision) {
  const std::string upper = std::to_string(decision.upperValue);
  const std::string lower = std::to_string(decision.lowerValue);
  // No rule means that every tie-breaker left the two level and the team number decided.
  if (!decision.rule) return "team number " + upper + " before " + lower;
  switch (*decision.rule) {
    case TieBreaker::headToHead:
      return "head-to-head " + upper + " points to " + lower;
    case TieBreaker::headToHeadDifference:
      return "head-to-head difference " + signedNumber(decision.upperValue) + " to " +
             signedNumber(decision.lowerValue);
    case TieBreaker::difference:
      return "difference " + signedNumber(decision.upperValue) + " to " +
             signedNumber(decision.lowerValue);
    case TieBreaker::pointsFor:
      return "points for " + upper + " to " + lower;
    case TieBreaker::wins:
      return "wins " + upper + " to " + lower;
  }
  return "";
}

void writeColumnHeading(std::ostream& text, RankBy rankBy) {
  text << alignRight("Pos", 4) << blanks(2) << alignLeft("Team", 16) << alignRight("GP", 4)
       << alignRight("W", 5) << alignRight("T", 5) << alignRight("L", 5) << alignRight("PF", 7)
       << alignRight("PA", 6) << alignRight("Diff", 7)
       << alignRight(rankBy == RankBy::points ? "Pts" : "Pct", 7) << '\n';
}

void writeRow(std::ostream& text, std::size_t position, const TableRow& row, RankBy rankBy) {
  const std::string difference = signedNumber(row.difference());
  const std::string standing =
      rankBy == RankBy::points ? std::to_string(row.points) : percentageText(row.percentage);
  ReportLine line;
  // The widths match writeColumnHeading, so a change here needs the same change there.
  line << alignRight(static_cast<int>(position), 4) << blanks(2) << alignLeft(row.name, 16)
       << alignRight(row.played(), 4) << alignRight(row.won, 5) << alignRight(row.tied, 5)
       << alignRight(row.lost, 5) << alignRight(row.pointsFor, 7)
       << alignRight(row.pointsAgainst, 6) << alignRight(difference, 7)
       << alignRight(standing, 7) << '\n';
  line.writeTo(text);
}

// Whether two of the rows are level in what ranks them first, so a tie-breaker is needed.
bool hasLevelTeams(const std::vector<TableRow>& rows, RankBy rankBy) {
  std::vector<float> values;
  for (const TableRow& row : rows) {
    values.push_back(rankBy == RankBy::points ? static_cast<float>(row.points) : row.percentage);
  }
  // Sorting brings equal values together, so comparing neighbours finds any pair: .500, .750, .500
  // becomes .500, .500, .750.
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) != values.end();
}

// The played games between two teams of one division, for each division that `wanted` marks; no
// game is walked when none is marked.
std::vector<std::vector<TableResult>> resultsWithin(const League& league,
                                                    const std::vector<bool>& wanted) {
  std::vector<std::vector<TableResult>> results(wanted.size());
  // Without a marked division this returns before the table of 65,536 entries is made; there is
  // still one list per division, as the caller indexes them.
  if (std::find(wanted.begin(), wanted.end(), true) == wanted.end()) return results;
  // The division of each team number (the first that lists it), -1 for none or not wanted.
  std::vector<int> divisionOf(1 << 16, -1);
  // Shifts -32768..32767 to 0..65535, so a negative team number gives a valid index too.
  const auto slot = [](std::int16_t team) { return static_cast<std::size_t>(team + 32768); };
  int index = 0;
  for (const Division& division : league.divisions) {
    for (const std::int16_t team : division.teamNumbers) {
      // The first division to list a team keeps it: -2 records that this division is not marked,
      // so a later one cannot take the team over, while -1 still means free.
      if (divisionOf[slot(team)] == -1) divisionOf[slot(team)] = wanted[index] ? index : -2;
    }
    ++index;
  }
  for (const Game& game : league.games) {
    if (game.played != 1) continue;
    const int home = divisionOf[slot(game.home)];
    // Negative means the home team has no marked division; a visitor from elsewhere has a
    // different value, so one comparison rejects it.
    if (home < 0 || home != divisionOf[slot(game.visitor)]) continue;
    results[static_cast<std::size_t>(home)].push_back(
        {game.home, game.visitor, game.homeScore, game.visitorScore});
  }
  return results;
}

}  // namespace

const StandingsRules& tableRules(const League& league) {
  // Static, because the function returns a reference that must stay valid after it returns.
  static const StandingsRules kDefault;
  return league.rules ? league.rules->standings : kDefault;
}

std::vector<RankedTable> divisionTables(const League& league) {
  const StandingsRules& rules = tableRules(league);
  std::vector<std::vector<TableRow>> rows;
  std::vector<bool> wanted;
  for (const Division& division : league.divisions) {
    // This reference holds only until the next emplace_back, which may move the lists, so it is
    // used within one turn of the loop.
    std::vector<TableRow>& divisionRows = rows.emplace_back();
    for (const std::int16_t number : division.teamNumbers) {
      divisionRows.push_back(tableRow(lookUpTeam(league.teams, number), rules));
    }
    // One mark per division, empty ones included, since resultsWithin finds the mark by the
    // division's index.
    wanted.push_back(countsHeadToHead(rules) && hasLevelTeams(divisionRows, rules.rankBy));
  }
  const std::vector<std::vector<TableResult>> results = resultsWithin(league, wanted);
  std::vector<RankedTable> tables;
  for (std::size_t at = 0; at < rows.size(); ++at) {
    tables.push_back(rankTable(std::move(rows[at]), results[at], rules));
  }
  return tables;
}

std::string decisionText(const RankedTable& table, const TableDecision& decision) {
  // A decision is between neighbours, so a row at upper + 1 exists.
  return shownName(table.rows[decision.upper]) + " above " +
         shownName(table.rows[decision.upper + 1]) + ": " + ruleText(decision);
}

void writeTable(std::ostream& text, const League& league) {
  const RankBy rankBy = tableRules(league).rankBy;
  writeLeagueTitle(text, league);
  const std::vector<RankedTable> tables = divisionTables(league);
  // Advances with the divisions: divisionTables gives one table for each, in the same order.
  auto table = tables.begin();
  for (const Division& division : league.divisions) {
    writeDivisionHeading(text, division);
    writeColumnHeading(text, rankBy);
    for (std::size_t at = 0; at < table->rows.size(); ++at) {
      writeRow(text, at + 1, table->rows[at], rankBy);
    }
    for (const TableDecision& decision : table->decisions) {
      text << blanks(6) << decisionText(*table, decision) << '\n';
    }
    ++table;
  }
}
