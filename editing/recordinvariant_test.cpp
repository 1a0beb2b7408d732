#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "editing/editingtest.h"
#include "editing/gameediting.h"
#include "editing/gamepick.h"
#include "editing/scoreediting.h"
#include "model/clash.h"
#include "terminal/keys.h"

namespace {

// Random score and game edits made through the commands' dialogs; after every step each team's
// record must be what its played games give.
class RecordInvariantTest : public EditingTest {
 protected:
  static constexpr std::int16_t kTeams = 6;
  // Games may name a team number the team list does not have.
  static constexpr std::int16_t kUnknownTeam = kTeams + 1;

  RecordInvariantTest() {
    for (std::int16_t number = 1; number <= kTeams; ++number) {
      addTeam(number, "Team " + std::to_string(number));
    }
  }

  int random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  std::string randomText(int low, int high) { return std::to_string(random(low, high)); }

  int listed(GameFilter filter) {
    int count = 0;
    for (const Game& game : elements(games)) {
      count += passesFilter(game, filter) ? 1 : 0;
    }
    return count;
  }

  // Moves the pick list's focus to a random line of the listed games and chooses it; false when
  // the list is empty. `chosen` is the game of that line.
  bool chooseRandom(GameFilter filter, Game& chosen) {
    const int count = listed(filter);
    if (count == 0) {
      return false;
    }
    const int line = random(0, count - 1);
    for (int step = 0; step < line; ++step) {
      keys({kbDown});
    }
    keys({kbEnter});
    return gameFromPickLine(games, filter, line, chosen) == 0;
  }

  void typeScores() {
    type(randomText(0, 40));
    keys({kbTab});
    type(randomText(0, 40));
    keys({kbEnter});
  }

  void addRandomGame() {
    const std::int16_t home = static_cast<std::int16_t>(random(1, kUnknownTeam));
    std::int16_t visitor = static_cast<std::int16_t>(random(1, kUnknownTeam - 1));
    if (visitor >= home) {
      ++visitor;
    }
    if (home == kUnknownTeam || visitor == kUnknownTeam) {
      // The dialog refuses a team the list does not have; a league file can hold such a game.
      games.insert(scheduled(5, static_cast<std::int16_t>(random(1, 4)),
                             static_cast<std::int16_t>(random(1, 3)), home, visitor),
                   compareGames);
      return;
    }
    for (const std::string& field : {std::string("5"), randomText(1, 4), std::string("92"),
                                     randomText(1, 3), std::string("0")}) {
      type(field);
      keys({kbTab});
    }
    keys({kbTab});
    type(std::to_string(home));
    keys({kbTab});
    type(std::to_string(visitor));
    keys({kbEnter});
    // Most random games share a date with a game of one of their teams.
    answerYesIfAsked();
    addGames(league, file);
  }

  // Whether Modify Game asks before moving `stored` to `moved`'s date and time (after which the
  // dialog is gone): a move into a clash that is not onto another game the same as it.
  bool asksAboutAClash(const Game& moved, const Game& stored) {
    if (moved.date == stored.date && moved.time == stored.time) return false;
    const std::vector<Game> all = elements(games);
    for (const Game& game : all) {
      if (sameScheduledGame(game, moved)) return false;
    }
    return firstClash(moved, all, &stored).kind != ClashKind::none;
  }

  // Adding and setting come more often than deleting, so the league grows as a season does.
  void step() {
    static constexpr int kOperations[] = {0, 0, 0, 1, 1, 1, 2, 3, 3, 4, 5, 5};
    Game chosen;
    switch (kOperations[random(0, std::size(kOperations) - 1)]) {
      case 0:
        addRandomGame();
        return;
      case 1:
        if (chooseRandom(GameFilter::unplayed, chosen)) {
          typeScores();
        }
        setScores(league, file);
        return;
      case 2:
        chooseRandom(GameFilter::played, chosen);
        removeScore(league, file);
        return;
      case 3:
        if (chooseRandom(GameFilter::played, chosen)) {
          typeScores();
        }
        changeScore(league, file);
        return;
      case 4:
        if (chooseRandom(GameFilter::all, chosen) && chosen.played == 1) {
          keys({kbEnter});
        }
        deleteGame(league, file);
        return;
      default:
        if (chooseRandom(GameFilter::all, chosen)) {
          Game moved = chosen;
          moved.date.day = static_cast<std::int16_t>(random(1, 4));
          moved.time.hour = static_cast<std::int16_t>(random(1, 3));
          keys({kbTab});
          type(std::to_string(moved.date.day));
          keys({kbTab, kbTab});
          type(std::to_string(moved.time.hour));
          keys({kbEnter});
          if (asksAboutAClash(moved, chosen)) answerYesIfAsked();
        }
        modifyGame(league, file);
        return;
    }
  }

  void expectRecordsFromPlayedGames() {
    OrderedList<Team> recount;
    for (Team team : elements(teams)) {
      resetRecord(team);
      recount.insert(team, compareTeams);
    }
    for (const Game& game : elements(games)) {
      if (game.played == 1) {
        applyResult(recount, game.home, game.visitor, game.homeScore, game.visitorScore);
      } else {
        EXPECT_EQ(game.homeScore, 0);
        EXPECT_EQ(game.visitorScore, 0);
      }
    }
    const std::vector<Team> expected = elements(recount);
    const std::vector<Team> actual = elements(teams);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t at = 0; at < actual.size(); ++at) {
      SCOPED_TRACE(actual[at].number);
      EXPECT_EQ(actual[at].won, expected[at].won);
      EXPECT_EQ(actual[at].lost, expected[at].lost);
      EXPECT_EQ(actual[at].tied, expected[at].tied);
      EXPECT_EQ(actual[at].pointsFor, expected[at].pointsFor);
      EXPECT_EQ(actual[at].pointsAgainst, expected[at].pointsAgainst);
      EXPECT_FLOAT_EQ(actual[at].percentage, expected[at].percentage);
    }
  }

  std::mt19937 rng_{20261220};
};

TEST_F(RecordInvariantTest, RecordsFollowThePlayedGamesThroughRandomEdits) {
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    step();
    ASSERT_TRUE(screen.scriptEmpty());
    expectRecordsFromPlayedGames();
    if (HasFailure()) {
      return;
    }
  }
  EXPECT_GT(listed(GameFilter::played), 0);
  EXPECT_GT(listed(GameFilter::unplayed), 0);
}

}  // namespace
