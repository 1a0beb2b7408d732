/*
 * Plays small made-up leagues through the ranking and compares the order of the teams and the
 * wording of each tie's decision. The helper rank turns a list of results into team records, the
 * records into rows, and hands the rows and the same results to rankTable; order and decisions
 * then flatten the ranked table into strings that a test can compare. One test runs hand-made
 * cases, each aimed at a certain rule or a change from one rule to the next. The other draws
 * leagues at random and checks properties that must hold whatever the results are.
 */
#include "reports/tableranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "reports/table.h"

namespace {

using Results = std::vector<TableResult>;
constexpr auto kHeadToHead = TieBreaker::headToHead;
constexpr auto kHeadToHeadDifference = TieBreaker::headToHeadDifference;
constexpr auto kDifference = TieBreaker::difference;
constexpr auto kPointsFor = TieBreaker::pointsFor;
constexpr auto kWins = TieBreaker::wins;

// The points for a win and a tie stay at the defaults of StandingsRules, and the expected orders
// count on 3 and 1: the first case gives a 2-0-2 team 2 * 3 + 2 * 1 = 8 points.
StandingsRules pointsRules(std::vector<TieBreaker> tieBreakers) {
  StandingsRules rules;
  rules.rankBy = RankBy::points;
  rules.tieBreakers = std::move(tieBreakers);
  return rules;
}

// Starts from the points rules and changes what the teams are ranked by, so both kinds of league
// share the same defaults.
StandingsRules percentageRules(std::vector<TieBreaker> tieBreakers) {
  StandingsRules rules = pointsRules(std::move(tieBreakers));
  rules.rankBy = RankBy::percentage;
  return rules;
}

// Teams 1 to `count`, named "A", "B" ..., with the records the results give them (as reading a
// league rebuilds them), ranked among themselves.
RankedTable rank(int count, const Results& results, const StandingsRules& rules) {
  std::vector<Team> teams;
  for (int number = 1; number <= count; ++number) {
    // Number 1 becomes "A" and number 8 "H". The team with a number sits at index number - 1,
    // which the results loop below relies on.
    teams.emplace_back(static_cast<std::int16_t>(number), std::string(1, char('A' + number - 1)),
                       "", "", "");
  }
  // Each result is counted twice, the second time with the scores swapped for the visitor. A team
  // drawn against itself gets both: a 1-0 game gives it a win and a loss.
  for (const TableResult& result : results) {
    const auto home = static_cast<std::int16_t>(result.homeScore);
    const auto visitor = static_cast<std::int16_t>(result.visitorScore);
    addResult(teams[static_cast<std::size_t>(result.home - 1)], home, visitor);
    addResult(teams[static_cast<std::size_t>(result.visitor - 1)], visitor, home);
  }
  std::vector<TableRow> rows;
  // Listed from the last so that no case passes by keeping the order it was given.
  for (auto team = teams.rbegin(); team != teams.rend(); ++team) {
    rows.push_back(tableRow(*team, rules));
  }
  // The rows hold totals, from which nobody can tell who beat whom, so the head-to-head rules need
  // the single results as well.
  return rankTable(std::move(rows), results, rules);
}

// The names are single letters, so the string reads as the ranking: "BAC" puts B first and C last.
std::string order(const RankedTable& table) {
  std::string names;
  for (const TableRow& row : table.rows) names += row.name;
  return names;
}

// Comparing the texts checks the rule, both values and the pair of teams at once, in the order in
// which the table lists its decisions.
std::vector<std::string> decisions(const RankedTable& table) {
  std::vector<std::string> texts;
  for (const TableDecision& decision : table.decisions) {
    texts.push_back(decisionText(table, decision));
  }
  return texts;
}

// A result reads home, visitor, home score, visitor score. In the cycle split by head-to-head
// difference, A beats B 1-0, B beats C 3-0 and C beats A 2-0, so all have 3 points and the
// differences are B +2, A -1 and C -1. B goes first; for the two left level the head-to-head rules
// start again, and C's win over A decides.
TEST(TableRankingTest, TieCases) {
  const struct {
    const char* name;
    int teams;
    Results results;
    StandingsRules rules;
    std::string order;
    std::vector<std::string> decisions;
  } cases[] = {
      {"points rank a 2-0-2 team (8) above a 2-0-1 team (7) of higher percentage",
       4,
       {{1, 3, 1, 0}, {1, 4, 1, 0}, {1, 2, 1, 1}, {2, 3, 1, 0}, {2, 4, 1, 0}, {2, 3, 0, 0}},
       pointsRules({}),
       "BACD",
       {}},
      {"a three-way cycle head-to-head leaves level goes on to the difference",
       3,
       {{1, 2, 1, 0}, {2, 3, 5, 0}, {3, 1, 1, 0}},
       pointsRules({kHeadToHead, kDifference}),
       "BAC",
       {"B above A: difference +4 to 0", "A above C: difference 0 to -4"}},
      {"head-to-head splits three only in part and is applied again to the two still tied",
       4,
       // A, B and C on 3 points; among the three A and B have 3 each, C none; between A and B
       // alone B won, though A's difference is better.
       {{1, 2, 0, 1}, {1, 3, 9, 0}, {2, 4, 0, 1}, {3, 4, 0, 0}, {3, 4, 0, 0}, {3, 4, 0, 0}},
       pointsRules({kHeadToHead, kDifference}),
       "DBAC",
       {"B above A: head-to-head 3 points to 0", "A above C: head-to-head 3 points to 0"}},
      {"head-to-head splits a three-way tie in full",
       4,
       {{1, 3, 1, 0}, {2, 1, 1, 0}, {2, 3, 1, 0}, {1, 4, 1, 0}, {3, 4, 1, 0}, {3, 4, 1, 0},
        {4, 2, 1, 0}},
       pointsRules({kHeadToHead, kDifference}),
       "BACD",
       {"B above A: head-to-head 6 points to 3", "A above C: head-to-head 3 points to 0"}},
      {"a drawn head-to-head and equal totals fall to the team number",
       2,
       {{1, 2, 2, 2}, {1, 2, 0, 0}},
       pointsRules({kHeadToHead, kHeadToHeadDifference, kDifference, kPointsFor}),
       "AB",
       {"A above B: team number 1 before 2"}},
      {"a cycle split by head-to-head difference, the two left level by head-to-head alone",
       3,
       {{1, 2, 1, 0}, {2, 3, 3, 0}, {3, 1, 2, 0}},
       pointsRules({kHeadToHead, kHeadToHeadDifference}),
       "BCA",
       {"B above C: head-to-head difference +2 to -1", "C above A: head-to-head 3 points to 0"}},
      {"the two a difference leaves level go on to head-to-head",
       4,
       {{1, 2, 1, 0}, {4, 1, 1, 0}, {2, 4, 1, 0}, {3, 4, 5, 0}, {4, 3, 1, 0}},
       pointsRules({kDifference, kHeadToHead}),
       "DCAB",
       {"C above A: difference +4 to 0", "A above B: head-to-head 3 points to 0"}},
      {"points for",
       3,
       {{1, 3, 5, 0}, {3, 1, 1, 0}, {2, 3, 1, 1}, {2, 3, 1, 1}, {2, 3, 1, 1}},
       pointsRules({kPointsFor, kWins}),
       "CAB",
       {"A above B: points for 5 to 3"}},
      {"wins, with two points a win",
       3,
       {{1, 3, 1, 0}, {3, 1, 1, 0}, {2, 3, 0, 0}, {2, 3, 0, 0}},
       [] {
         StandingsRules rules = pointsRules({kWins});
         // With 2 points a win, A (a win and a loss) and B (two ties) both have 2, so the wins
         // rule is reached. At 3 points a win A would stand above B on points and no decision
         // would be made.
         rules.win = 2;
         return rules;
       }(),
       "CAB",
       {"A above B: wins 1 to 0"}},
      {"a percentage league ranks by percentage, then the tie-breakers",
       3,
       {{1, 2, 1, 0}, {2, 1, 3, 0}, {3, 1, 0, 0}},
       percentageRules({kDifference}),
       "BCA",
       {"B above C: difference +2 to 0", "C above A: difference 0 to -2"}},
      {"a percentage league: two wins above two ties",
       3,
       {{1, 3, 0, 0}, {1, 3, 0, 0}, {2, 3, 1, 0}, {2, 3, 1, 0}},
       percentageRules({}),
       "BAC",
       {}},
      {"the same games by points, a tie worth two and a win one: two ties above two wins",
       3,
       {{1, 3, 0, 0}, {1, 3, 0, 0}, {2, 3, 1, 0}, {2, 3, 1, 0}},
       [] {
         StandingsRules rules = pointsRules({});
         rules.win = 1;
         // A's two ties now give 4 points, and so do C's two ties and two losses, while B's two
         // wins give 2. A and C are level with no tie-breaker listed, so the team number decides.
         rules.tie = 2;
         return rules;
       }(),
       "ACB",
       {"A above C: team number 1 before 3"}},
      {"ties no rule decides fall to the team number",
       3,
       {},
       pointsRules({kHeadToHead, kHeadToHeadDifference, kDifference, kPointsFor, kWins}),
       "ABC",
       {"A above B: team number 1 before 2", "B above C: team number 2 before 3"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const RankedTable table = rank(test.teams, test.results, test.rules);
    EXPECT_EQ(order(table), test.order);
    EXPECT_EQ(decisions(table), test.decisions);
  }
}

// For any results: every team once, the ranking's values never rise, and every pair of
// neighbours level in them, and only those, has a decision.
TEST(TableRankingTest, EveryTieIsDecidedAndTheRankingHolds) {
  // The fixed seed gives the same leagues on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  const std::vector<StandingsRules> rulesList = {
      pointsRules({kHeadToHead, kHeadToHeadDifference, kDifference}),
      percentageRules({kHeadToHead}), pointsRules({kWins, kHeadToHead}), pointsRules({})};
  for (int round = 0; round < 300; ++round) {
    // Between 2 and 8 teams, which keeps the names within the "ABCDEFGH" compared below.
    const int count = 2 + static_cast<int>(random() % 7);
    Results results;
    const int games = static_cast<int>(random() % 20);
    for (int game = 0; game < games; ++game) {
      // Home and visitor are drawn independently, so a team may meet itself. Scores from 0 to 2
      // keep ties frequent, and the braces fix the order of the four draws from left to right.
      results.push_back({static_cast<std::int16_t>(1 + random() % count),
                         static_cast<std::int16_t>(1 + random() % count),
                         static_cast<int>(random() % 3), static_cast<int>(random() % 3)});
    }
    // The four rule sets take turns, 75 rounds each.
    const StandingsRules& rules = rulesList[static_cast<std::size_t>(round) % rulesList.size()];
    const RankedTable table = rank(count, results, rules);
    SCOPED_TRACE(order(table));
    std::string sorted = order(table);
    std::sort(sorted.begin(), sorted.end());
    // The sorted names equal the first letters of the alphabet only if no team was lost or listed
    // twice.
    EXPECT_EQ(sorted, std::string("ABCDEFGH").substr(0, static_cast<std::size_t>(count)));
    // Counts the decisions matched so far. They are ordered by `upper`, so the walk down the rows
    // meets them in turn.
    std::size_t level = 0;
    for (std::size_t at = 0; at + 1 < table.rows.size(); ++at) {
      const TableRow& upper = table.rows[at];
      const TableRow& lower = table.rows[at + 1];
      const bool byPoints = rules.rankBy == RankBy::points;
      EXPECT_TRUE(byPoints ? upper.points >= lower.points : upper.percentage >= lower.percentage);
      if (byPoints ? upper.points == lower.points : upper.percentage == lower.percentage) {
        // Must stop the test here, since the next lines index the decisions with `level`.
        ASSERT_LT(level, table.decisions.size());
        EXPECT_EQ(table.decisions[level].upper, at);
        // A tie-breaker puts the larger value on top, but the team number puts the smaller one
        // there, so the operands change places: for number 1 before 2 the check is 2 > 1. Equal
        // values fail, as they would decide nothing.
        EXPECT_GT(table.decisions[level].rule ? table.decisions[level].upperValue
                                              : table.decisions[level].lowerValue,
                  table.decisions[level].rule ? table.decisions[level].lowerValue
                                              : table.decisions[level].upperValue);
        ++level;
      }
    }
    // A decision left over would belong to a pair that was not level.
    EXPECT_EQ(level, table.decisions.size());
  }
}

}  // namespace
