/*
 * Checks selecting, deleting and moving games against one small league built afresh for each test.
 * The selection test runs a table of choices and compares the chosen pairings, order included. The
 * other test runs its steps on one league and one LeagueChange, so its later counts depend on the
 * earlier deletes.
 */
#include "schedule/gameselection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/team.h"
#include "model/testdates.h"

namespace {

Time evening() {
  Time time;
  setTime(time, 6, 0, DayHalf::pm);
  return time;
}

// Teams 1-4 in East/North, 5 and 6 in none; one game played.
League smallLeague() {
  League league;
  for (std::int16_t number = 1; number <= 6; ++number)
    league.teams.insert(Team(number), compareTeams);
  Division north("East", "North");
  for (std::int16_t number = 1; number <= 4; ++number) addTeamNumber(north, number);
  addDivision(league, north);
  Date week;
  week.kind = DateKind::week;
  week.week = 2;
  // The last game sits on a week date, so any from or to bound must leave it out; 1v5 pairs a
  // North team with an outsider.
  for (const Game& game :
       {Game(calendar(3, 1), evening(), 1, 2), Game(calendar(3, 8), evening(), 3, 4),
        Game(calendar(3, 15), evening(), 1, 5), Game(week, evening(), 2, 3)}) {
    league.games.insert(game, compareGames);
  }
  Game first(calendar(3, 1), evening(), 1, 2);
  setGameScore(league.games, first, 4, 1);
  // The score is set on the game and the result is applied to the teams separately; both are
  // needed for a delete to have a win to take back.
  applyResult(league.teams, 1, 2, 4, 1);
  return league;
}

std::vector<std::string> homesOf(const std::vector<Game>& games) {
  std::vector<std::string> homes;
  for (const Game& game : games)
    homes.push_back(std::to_string(game.home) + "v" + std::to_string(game.visitor));
  return homes;
}

TEST(GameSelectionTest, ChoicesAsATable) {
  const League league = smallLeague();
  // In the last row 1v2 falls out as played, 1v5 for team 5 and 2v3 for its week date, which
  // leaves 3v4.
  const struct {
    const char* what;
    std::optional<Date> from;
    std::optional<Date> to;
    const char* division;  // null for none
    bool unplayedOnly;
    std::vector<std::string> expected;
  } rows[] = {
      {"nothing chosen: every game", {}, {}, nullptr, false, {"1v2", "3v4", "1v5", "2v3"}},
      {"from a date on: calendar dates only", calendar(3, 8), {}, nullptr, false, {"3v4", "1v5"}},
      {"up to a date", {}, calendar(3, 8), nullptr, false, {"1v2", "3v4"}},
      {"one day", calendar(3, 8), calendar(3, 8), nullptr, false, {"3v4"}},
      {"the division's own games", {}, {}, "North", false, {"1v2", "3v4", "2v3"}},
      {"a division the league lacks", {}, {}, "South", false, {}},
      {"unplayed only", {}, {}, nullptr, true, {"3v4", "1v5", "2v3"}},
      {"all together", calendar(3, 1), calendar(3, 31), "North", true, {"3v4"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    GameSelection selection{row.from, row.to, {}, row.unplayedOnly};
    // This division carries no team numbers, so the expected games appear only if they are looked
    // up in the league.
    if (row.division != nullptr) selection.division = Division("East", row.division);
    EXPECT_EQ(homesOf(selectGames(league, selection)), row.expected);
  }
}

TEST(GameSelectionTest, DeletingTakesPlayedResultsBackAndMovingKeepsTheGame) {
  League league = smallLeague();
  // With March 1 as the upper bound only 1v2 is chosen, the one played game.
  const std::vector<Game> chosen = selectGames(league, {{}, calendar(3, 1), {}, false});
  LeagueChange change;
  EXPECT_EQ(deleteGames(league, chosen, change), 1U);
  // Deleting the same list again finds nothing, so the result is not taken back twice.
  EXPECT_EQ(deleteGames(league, chosen, change), 0U);
  EXPECT_EQ(league.games.size(), 3U);
  Team first(1);
  ASSERT_EQ(league.teams.find(first, compareTeams), 0);
  // Team 1 had one win from the 4-1 game.
  EXPECT_EQ(first.won, 0);

  Game from(calendar(3, 8), evening(), 3, 4);
  from.comment = "cup";
  league.games.update(from, sameGame);
  Game to = from;
  to.date = calendar(3, 22);
  to.location = "South";
  // The first move changes date and location; the second names a game the league does not hold and
  // is skipped, hence a count of 1.
  const GameMove moves[] = {{from, to}, {Game(calendar(9, 9), evening(), 1, 2), to}};
  EXPECT_EQ(moveGames(league, moves, change), 1U);
  Game moved(calendar(3, 22), evening(), 3, 4);
  ASSERT_EQ(league.games.find(moved, sameGame), 0);
  EXPECT_EQ(moved.location, "South");
  EXPECT_EQ(moved.comment, "cup");
  EXPECT_NE(league.games.find(from, sameGame), 0);
}

}  // namespace
