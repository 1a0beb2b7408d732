/*
 * Runs the three score commands against a two-team league and checks the stored score, the teams'
 * records and the modified flag. Keys, message answers and screen descriptions are queued in the
 * order the screens appear, before the command is called. The fixture starts with one unplayed
 * game; tests of played games clear the list and add their own, whose results are already in the
 * records when the command starts.
 */
#include <gtest/gtest.h>

#include "editing/editingtest.h"
#include "editing/scoreediting.h"
#include "terminal/keys.h"
#include "tui/commands.h"

namespace {

class ScoreEditingTest : public EditingTest {
 protected:
  ScoreEditingTest() {
    addTeam(1, "Hawks");
    addTeam(2, "Owls");
    addGame(scheduled(4, 1, 7, 1, 2));
  }

  // Returns a copy looked up by number, so a test must fetch it again after each change.
  Team team(std::int16_t number) {
    Team found(number);
    teams.find(found, compareTeams);
    return found;
  }

  void expectRecord(std::int16_t number, std::int16_t won, std::int16_t lost, std::int16_t tied,
                    std::int16_t pointsFor, std::int16_t pointsAgainst) {
    SCOPED_TRACE(number);
    const Team found = team(number);
    EXPECT_EQ(found.won, won);
    EXPECT_EQ(found.lost, lost);
    EXPECT_EQ(found.tied, tied);
    EXPECT_EQ(found.pointsFor, pointsFor);
    EXPECT_EQ(found.pointsAgainst, pointsAgainst);
  }

  // Gives the first game in list order; it does not check that there is only one.
  Game onlyGame() { return elements(games).at(0); }
};

TEST_F(ScoreEditingTest, SetScoreDialogLayout) {
  std::string shown;
  // Enter takes the first game of the pick list and opens its scores.
  keys({kbEnter});
  describeInto(shown);
  keys({kbEsc});
  setScores(league, file);
  EXPECT_EQ(shown,
            "\"Score Information\" (23,6)-(56,16)\n"
            "*input (22,2)-(28,3) 3 \"\"\n"
            "label (4,2)-(21,3) \"Hawks\" for 0\n"
            "input (22,4)-(28,5) 3 \"\"\n"
            "label (4,4)-(21,5) \"Owls\" for 2\n"
            "button (5,7)-(15,9) \"Set\" cmYes default\n"
            "button (18,7)-(28,9) \"Cancel\" cmCancel\n");
  EXPECT_FALSE(file.isModified());
}

TEST_F(ScoreEditingTest, SetScoreRecordsTheResultAndLoops) {
  addGame(scheduled(4, 2, 7, 2, 1));
  std::string pickListAfter;
  keys({kbEnter});
  type("21");
  keys({kbTab});
  type("14");
  keys({kbEnter});
  describeInto(pickListAfter);
  keys({kbEnter});
  type("7");
  keys({kbTab});
  type("7");
  keys({kbEnter});
  setScores(league, file);
  const std::vector<Game> all = elements(games);
  EXPECT_EQ(all[0].played, 1);
  EXPECT_EQ(all[0].homeScore, 21);
  EXPECT_EQ(all[0].visitorScore, 14);
  EXPECT_EQ(all[1].played, 1);
  // 21 to 14 is a win for team 1 and 7 to 7 a tie, so it has 28 points for and 21 against. The tie
  // counts as half a win: 1.5 of 2 games is 0.75.
  expectRecord(1, 1, 0, 1, 28, 21);
  expectRecord(2, 0, 1, 1, 21, 28);
  EXPECT_FLOAT_EQ(team(1).percentage, 0.75F);
  EXPECT_TRUE(file.isModified());
  EXPECT_NE(pickListAfter.find("\"Set Score\""), std::string::npos);
}

// A refused score leaves the dialog open with both scores as typed, the focus on the one to mend;
// the game stays unplayed and the records untouched.
TEST_F(ScoreEditingTest, RefusedScoresKeepWhatWasTyped) {
  // In the third text a star marks the focused score and a bar ends each one. When both are wrong,
  // as in the blank row, the home score is named first.
  const struct {
    const char* home;
    const char* visitor;
    const char* shown;
  } rows[] = {
      {"", "", "*||"},       {"3", "", "3|*|"},     {"-1", "5", "*-1|5|"}, {" 5", "5", "* 5|5|"},
      {"5a", "5", "*5a|5|"}, {"5", "+3", "5|*+3|"}, {"x", "1", "*x|1|"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    std::string message;
    std::string shown;
    keys({kbEnter});
    type(row.home);
    keys({kbTab});
    type(row.visitor);
    keys({kbEnter});
    answerRefusal(message, shown);
    // Cancel leaves the scores, and the pick list that comes back needs its own Esc.
    press("Cancel");
    keys({kbEsc});
    setScores(league, file);
    EXPECT_EQ(message,
              "\x03"
              "Score Must Be 0 To 999 ...\n");
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(onlyGame().played, 0);
    expectRecord(1, 0, 0, 0, 0, 0);
    EXPECT_FALSE(file.isModified());
  }
}

TEST_F(ScoreEditingTest, BoundaryScoresAndAMendedScoreAreSet) {
  addGame(scheduled(4, 2, 7, 2, 1));
  std::string message;
  keys({kbEnter});
  type("0");
  keys({kbTab});
  type("999");
  keys({kbEnter});
  // The Enter before stored 0 to 999; this one picks the next game.
  keys({kbEnter});
  type("7");
  // No Tab comes before it, so the visiting score is blank and refused. The focus then sits there,
  // which is why 007 lands in it and is stored as 7.
  keys({kbEnter});
  answerMessage(message);
  type("007");
  keys({kbEnter});
  keys({kbEsc});
  setScores(league, file);
  const std::vector<Game> all = elements(games);
  EXPECT_EQ(all[0].homeScore, 0);
  EXPECT_EQ(all[0].visitorScore, 999);
  EXPECT_EQ(all[1].homeScore, 7);
  EXPECT_EQ(all[1].visitorScore, 7);
  // Team 1 lost 0 to 999 and tied 7 to 7: 7 points for, 999 + 7 = 1006 against.
  expectRecord(1, 0, 1, 1, 7, 1006);
  EXPECT_EQ(message,
            "\x03"
            "Score Must Be 0 To 999 ...\n");
  EXPECT_TRUE(file.isModified());
}

// Change Score checks a score only when it was changed: the untouched one may be hand-made.
TEST_F(ScoreEditingTest, ChangeRefusesOnlyAChangedScore) {
  games.clear();
  // 1234 is above the limit and too long for the field, which shows 123. Left untouched it is kept
  // whole; storing the shown text would turn it into 123.
  addPlayedGame(scheduled(4, 1, 7, 1, 2), 1234, 5);
  std::string message;
  std::string shown;
  keys({kbEnter, kbTab});
  type("x");
  keys({kbEnter});
  answerRefusal(message, shown);
  type("6");
  keys({kbEnter});
  changeScore(league, file);
  EXPECT_EQ(message,
            "\x03"
            "Score Must Be 0 To 999 ...\n");
  EXPECT_EQ(shown, "123|*x|");
  EXPECT_EQ(onlyGame().homeScore, 1234);
  EXPECT_EQ(onlyGame().visitorScore, 6);
  expectRecord(1, 1, 0, 0, 1234, 6);
  EXPECT_TRUE(file.isModified());
}

TEST_F(ScoreEditingTest, CancelledScoresBringThePickListBack) {
  std::string back;
  keys({kbEnter});
  type("3");
  press("Cancel");
  describeInto(back);
  keys({kbEsc});
  setScores(league, file);
  EXPECT_EQ(onlyGame().played, 0);
  expectRecord(1, 0, 0, 0, 0, 0);
  EXPECT_FALSE(file.isModified());
  EXPECT_NE(back.find("\"Set Score\""), std::string::npos);
}

TEST_F(ScoreEditingTest, RemoveScoreRestoresTheRecords) {
  games.clear();
  addPlayedGame(scheduled(4, 1, 7, 1, 2), 21, 14);
  addPlayedGame(scheduled(4, 2, 7, 1, 2), 10, 3);
  keys({kbEnter});
  removeScore(league, file);
  const Game removed = elements(games).at(0);
  EXPECT_EQ(removed.played, 0);
  EXPECT_EQ(removed.homeScore, 0);
  EXPECT_EQ(removed.visitorScore, 0);
  // Only the 10 to 3 game is left in the records.
  expectRecord(1, 1, 0, 0, 10, 3);
  expectRecord(2, 0, 1, 0, 3, 10);
  EXPECT_TRUE(file.isModified());
}

TEST_F(ScoreEditingTest, ChangeScoreOpensWithTheScoresAndSwapsTheResult) {
  games.clear();
  addPlayedGame(scheduled(4, 1, 7, 1, 2), 21, 14);
  std::string shown;
  keys({kbEnter});
  describeInto(shown);
  type("14");
  keys({kbTab});
  type("21");
  keys({kbEnter});
  changeScore(league, file);
  EXPECT_EQ(onlyGame().homeScore, 14);
  EXPECT_EQ(onlyGame().visitorScore, 21);
  // Had the old result stayed, team 1 would show a win and a loss with 35 points each way.
  expectRecord(1, 0, 1, 0, 14, 21);
  expectRecord(2, 1, 0, 0, 21, 14);
  EXPECT_TRUE(file.isModified());
  EXPECT_EQ(shown,
            "\"Score Information\" (23,6)-(56,16)\n"
            "*input (22,2)-(28,3) 3 \"21\"\n"
            "label (4,2)-(21,3) \"Hawks\" for 0\n"
            "input (22,4)-(28,5) 3 \"14\"\n"
            "label (4,4)-(21,5) \"Owls\" for 2\n"
            "button (5,7)-(15,9) \"Change\" cmYes default\n"
            "button (18,7)-(28,9) \"Cancel\" cmCancel\n");
}

TEST_F(ScoreEditingTest, ChangeWithTheScoresUntouchedKeepsThemAndStillMarks) {
  games.clear();
  addPlayedGame(scheduled(4, 1, 7, 1, 2), 1234, 5);
  // The first Enter picks the game, the second accepts. The result is taken back and applied
  // again, so the records end unchanged, yet the step is recorded.
  keys({kbEnter, kbEnter});
  changeScore(league, file);
  EXPECT_EQ(onlyGame().homeScore, 1234);
  EXPECT_EQ(onlyGame().visitorScore, 5);
  expectRecord(1, 1, 0, 0, 1234, 5);
  EXPECT_TRUE(file.isModified());
}

TEST_F(ScoreEditingTest, ChangeCancelledChangesNothing) {
  games.clear();
  addPlayedGame(scheduled(4, 1, 7, 1, 2), 21, 14);
  keys({kbEnter});
  type("0");
  // The typed 0 comes back in the record, but scores are stored only through the action button.
  keys({kbEsc});
  changeScore(league, file);
  EXPECT_EQ(onlyGame().homeScore, 21);
  expectRecord(1, 1, 0, 0, 21, 14);
  EXPECT_FALSE(file.isModified());
}

TEST_F(ScoreEditingTest, UnknownTeamGameIsScoredWithoutRecords) {
  games.clear();
  // Team 9 is not in the list, so its label is blank and team 1's record stays at zero too,
  // through scoring, changing and removing alike.
  addGame(scheduled(4, 1, 7, 1, 9));
  std::string shown;
  keys({kbEnter});
  describeInto(shown);
  type("5");
  keys({kbTab});
  type("0");
  keys({kbEnter});
  setScores(league, file);
  EXPECT_EQ(onlyGame().played, 1);
  EXPECT_EQ(onlyGame().homeScore, 5);
  expectRecord(1, 0, 0, 0, 0, 0);
  EXPECT_NE(shown.find("label (4,4)-(21,5) \"\" for 2"), std::string::npos);
  keys({kbEnter});
  type("1");
  keys({kbEnter});
  changeScore(league, file);
  EXPECT_EQ(onlyGame().homeScore, 1);
  keys({kbEnter});
  removeScore(league, file);
  EXPECT_EQ(onlyGame().played, 0);
  expectRecord(1, 0, 0, 0, 0, 0);
}

TEST_F(ScoreEditingTest, NoPlayedGameReportsNonexistentGame) {
  for (auto command : {removeScore, changeScore}) {
    std::string message;
    // The pick list has no played game to offer, so Enter brings the message instead of a choice.
    keys({kbEnter});
    answerMessage(message);
    command(league, file);
    EXPECT_EQ(message,
              "\x03"
              "Nonexistent Game ...\n");
    EXPECT_FALSE(file.isModified());
  }
}

}  // namespace
