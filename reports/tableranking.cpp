/*
 * Orders the rows of one division and records why level teams stand as they do. rankTable sorts by
 * points or percentage, cuts the result into groups of equal teams and gives each group to
 * Ranking::resolve, which applies the tie-breakers in turn and calls itself for the teams a rule
 * leaves level. The head-to-head rules use a mini-table worked out anew for the group at hand.
 * Ranking reorders the rows in place, and its decisions are collected after the last group.
 */
#include "reports/tableranking.h"

#include <algorithm>

namespace {

using Rows = std::vector<TableRow>;
using Iterator = Rows::iterator;

// What a team gained in the games among a group of teams.
struct MiniRecord {
  int points = 0;
  int difference = 0;
};

// The mini-table of the teams in [first, last): each one's record in the games among them, in
// the order of the rows.
std::vector<MiniRecord> miniTable(Iterator first, Iterator last,
                                  std::span<const TableResult> results,
                                  const StandingsRules& rules) {
  std::vector<MiniRecord> records(static_cast<std::size_t>(last - first));
  const auto place = [first, last](std::int16_t team) {
    const auto found = std::find_if(first, last, [team](const TableRow& row) { return row.team == team; });
    return found == last ? -1 : static_cast<int>(found - first);
  };
  const auto points = [&rules](int own, int other) {
    return own > other ? rules.win : own == other ? rules.tie : rules.loss;
  };
  for (const TableResult& result : results) {
    // A team listed against itself would be credited with both sides.
    if (result.home == result.visitor) continue;
    const int home = place(result.home);
    const int visitor = place(result.visitor);
    // Only games inside the group count, so the same results can give other records once the group
    // shrinks.
    if (home < 0 || visitor < 0) continue;
    MiniRecord& homeRecord = records[static_cast<std::size_t>(home)];
    MiniRecord& visitorRecord = records[static_cast<std::size_t>(visitor)];
    homeRecord.points += points(result.homeScore, result.visitorScore);
    visitorRecord.points += points(result.visitorScore, result.homeScore);
    homeRecord.difference += result.homeScore - result.visitorScore;
    visitorRecord.difference += result.visitorScore - result.homeScore;
  }
  return records;
}

// Keeps references to the rows and the rules, so both must outlive it, and the rows must not be
// resized while iterators into them are in use.
class Ranking {
 public:
  Ranking(std::span<const TableResult> results, const StandingsRules& rules, Rows& rows)
      : results_(results), rules_(rules), rows_(rows) {}

  // Orders the rows in [first, last), level so far, from tie-breaker `next` on.
  void resolve(Iterator first, Iterator last, std::size_t next) {
    if (last - first < 2) return;
    if (next == rules_.tieBreakers.size()) {
      // The rules are used up, so the lower team number goes first, and each neighbouring pair
      // gets a decision without a rule.
      std::sort(first, last, [](const TableRow& a, const TableRow& b) { return a.team < b.team; });
      for (Iterator row = first; row + 1 != last; ++row) {
        decide(row, std::nullopt, row->team, (row + 1)->team);
      }
      return;
    }
    const TieBreaker rule = rules_.tieBreakers[next];
    std::vector<std::pair<int, TableRow>> valued = values(first, last, rule);
    std::stable_sort(valued.begin(), valued.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Sorted by value, so equal ends mean that all are equal: this rule decided nothing and the
    // next one is tried.
    if (valued.front().first == valued.back().first) {
      resolve(first, last, next + 1);
      return;
    }
    std::vector<int> split;  // the value of each row, in the new order
    for (std::size_t at = 0; at < valued.size(); ++at) {
      first[static_cast<std::ptrdiff_t>(at)] = std::move(valued[at].second);
      split.push_back(valued[at].first);
    }
    // A group the rule leaves level: the head-to-head rules start again among it alone.
    const std::size_t again = isHeadToHead(rule) ? firstOfHeadToHeadRun(next) : next + 1;
    // Values 6, 3, 3, 0 make the groups [0, 1), [1, 3) and [3, 4): the middle one is resolved
    // further, and the decisions here are 6 to 3 and 3 to 0. Each group is smaller than the range,
    // since the values differ, so starting the head-to-head rules again comes to an end.
    for (std::size_t begin = 0; begin < split.size();) {
      std::size_t end = begin + 1;
      while (end < split.size() && split[end] == split[begin]) ++end;
      resolve(first + static_cast<std::ptrdiff_t>(begin), first + static_cast<std::ptrdiff_t>(end),
              again);
      if (end < split.size()) {
        decide(first + static_cast<std::ptrdiff_t>(end - 1), rule, split[end - 1], split[end]);
      }
      begin = end;
    }
  }

  std::vector<TableDecision> decisions() {
    // The list is moved out below, so this is meant for one call, after the last resolve.
    std::sort(decisions_.begin(), decisions_.end(),
              [](const TableDecision& a, const TableDecision& b) { return a.upper < b.upper; });
    return std::move(decisions_);
  }

 private:
  std::vector<std::pair<int, TableRow>> values(Iterator first, Iterator last, TieBreaker rule) {
    std::vector<MiniRecord> mini;
    // Worked out once for the group, not per row; it stays empty for the other rules, which read
    // the row itself.
    if (isHeadToHead(rule)) mini = miniTable(first, last, results_, rules_);
    std::vector<std::pair<int, TableRow>> valued;
    for (Iterator row = first; row != last; ++row) {
      const std::size_t at = static_cast<std::size_t>(row - first);
      valued.emplace_back(value(*row, rule, mini.empty() ? MiniRecord{} : mini[at]), *row);
    }
    return valued;
  }

  static int value(const TableRow& row, TieBreaker rule, const MiniRecord& mini) {
    switch (rule) {
      case TieBreaker::headToHead:
        return mini.points;
      case TieBreaker::headToHeadDifference:
        return mini.difference;
      case TieBreaker::difference:
        return row.difference();
      case TieBreaker::pointsFor:
        return row.pointsFor;
      case TieBreaker::wins:
        return row.won;
    }
    return 0;
  }

  // With difference, head-to-head, head-to-head difference, index 2 goes back to 1; a rule of
  // another kind in between would stop it.
  std::size_t firstOfHeadToHeadRun(std::size_t at) const {
    while (at > 0 && isHeadToHead(rules_.tieBreakers[at - 1])) --at;
    return at;
  }

  // Within a group every row has the group's value, so the values stand whatever order the
  // groups take later.
  void decide(Iterator upper, std::optional<TieBreaker> rule, int upperValue, int lowerValue) {
    // Counted from the first row of the division, not of the group, as decisionText looks the row
    // up in the whole table.
    decisions_.push_back({static_cast<std::size_t>(upper - rows_.begin()), rule, upperValue,
                          lowerValue});
  }

  std::span<const TableResult> results_;
  const StandingsRules& rules_;
  Rows& rows_;
  std::vector<TableDecision> decisions_;
};

bool primaryBefore(const TableRow& a, const TableRow& b, RankBy rankBy) {
  return rankBy == RankBy::points ? a.points > b.points : a.percentage > b.percentage;
}

}  // namespace

TableRow tableRow(const Team& team, const StandingsRules& rules) {
  TableRow row{team.number, team.name, team.won,        team.tied, team.lost, team.pointsFor,
               team.pointsAgainst, 0, team.percentage};
  // With 3, 1 and 0 for a win, a tie and a loss, two wins, one tie and one loss give 6 + 1 + 0 =
  // 7.
  row.points = rules.win * row.won + rules.tie * row.tied + rules.loss * row.lost;
  return row;
}

RankedTable rankTable(std::vector<TableRow> rows, std::span<const TableResult> results,
                      const StandingsRules& rules) {
  const auto before = [&rules](const TableRow& a, const TableRow& b) {
    return primaryBefore(a, b, rules.rankBy);
  };
  std::stable_sort(rows.begin(), rows.end(), before);
  Ranking ranking(results, rules, rows);
  for (Iterator first = rows.begin(); first != rows.end();) {
    // The rows are sorted, so the first row that ranks below *first ends the group of equals.
    const Iterator last = std::find_if(first, rows.end(), [&](const TableRow& row) {
      return before(*first, row);
    });
    ranking.resolve(first, last, 0);
    first = last;
  }
  // Decisions hold indexes, not iterators, so they still fit the rows after the move.
  return {std::move(rows), ranking.decisions()};
}
