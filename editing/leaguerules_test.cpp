/*
 * Drives the rules dialog with queued input and checks its layout, the league's rules and the
 * file's modified state. Input has to be queued before editLeagueRules is called, because the
 * dialog runs inside that call. The strings given to describeInto and answerRefusal are filled
 * along the way, so they are read only afterwards.
 */
#include "editing/leaguerules.h"

#include "editing/editingtest.h"
#include "terminal/keys.h"

namespace {

using LeagueRulesTest = EditingTest;

TEST_F(LeagueRulesTest, TheDialogShowsTheDefaultsAndCancelChangesNothing) {
  std::string shown;
  describeInto(shown);
  keys({kbEsc});
  editLeagueRules(league, file);
  // The star marks the focused control, and a label's number is the 0-based place of its control
  // in this listing: "Points: Win" is for 2, the first input after the static text and the radio
  // buttons.
  EXPECT_EQ(shown,
            "\"Rules\" (9,4)-(71,19)\n"
            "static (3,2)-(12,3) \"Rank By\"\n"
            "*radio (14,2)-(40,4) \"Winning percentage\",\"Points\" value 0\n"
            "input (18,5)-(23,6) 3 \"3\"\n"
            "label (3,5)-(17,6) \"Points: Win\" for 2\n"
            "input (30,5)-(35,6) 3 \"1\"\n"
            "label (25,5)-(29,6) \"Tie\" for 4\n"
            "input (43,5)-(48,6) 3 \"0\"\n"
            "label (37,5)-(42,6) \"Loss\" for 6\n"
            "input (17,7)-(59,8) 90 \"difference\"\n"
            "label (3,7)-(16,8) \"Tie-Breakers\" for 8\n"
            "static (3,8)-(60,10) \"In order, from head-to-head, head-to-head-difference,\n"
            "difference, points-for, wins; then the team number\"\n"
            "checkboxes (3,10)-(40,11) \"One game per team per week\" value 0\n"
            "button (17,12)-(27,14) \"OK\" cmYes default\n"
            "button (33,12)-(43,14) \"Cancel\" cmCancel\n");
  EXPECT_FALSE(league.rules.has_value());
  EXPECT_FALSE(file.isModified());

  // OK with nothing changed leaves a league without rules without them.
  keys({kbEnter});
  editLeagueRules(league, file);
  EXPECT_FALSE(league.rules.has_value());
  EXPECT_FALSE(file.isModified());
}

TEST_F(LeagueRulesTest, WhatIsTypedBecomesTheLeaguesRules) {
  // Down selects Points and Tab moves to the win field, where typing replaces the 3. The double
  // Tab passes over the loss field and leaves its 0; the blank ticks the check box and Enter
  // presses the default OK.
  keys({kbDown, kbTab});
  type("2");
  keys({kbTab});
  type("1");
  keys({kbTab, kbTab});
  type("head-to-head, wins");
  keys({kbTab, ' ', kbEnter});
  editLeagueRules(league, file);
  // An ASSERT ends the test here if there are no rules, before the dereference below.
  ASSERT_TRUE(league.rules.has_value());
  LeagueRules expected;
  expected.standings = {RankBy::points, 2, 1, 0, {TieBreaker::headToHead, TieBreaker::wins}};
  expected.schedule.onceAWeek = true;
  EXPECT_EQ(*league.rules, expected);
  EXPECT_TRUE(file.isModified());
  EXPECT_EQ(file.history().undoName(), "League Rules");
  file.undo(league);
  // Undo returns to having no rules at all, not to a stored set of defaults.
  EXPECT_FALSE(league.rules.has_value());
  EXPECT_FALSE(file.isModified());
  file.redo(league);
  EXPECT_EQ(league.rules, expected);
}

// A value the rules refuse is named over the dialog, which stays as typed; the keys it does not
// show (a team's dates) stay as they were.
TEST_F(LeagueRulesTest, ARefusedValueIsNamedAndTheRulesStay) {
  LeagueRules rules;
  rules.unavailable = {{7, {}}};
  league.rules = rules;
  keys({kbTab});
  type("x");
  keys({kbEnter});
  std::string message;
  std::string typed;
  answerRefusal(message, typed);
  // The refusal puts the focus back on the win field, so this replaces the "x", and three Tabs
  // then lead past tie and loss to the tie-breakers.
  type("3");
  keys({kbTab, kbTab, kbTab});
  type("goals");
  keys({kbEnter});
  std::string second;
  std::string typedAgain;
  answerRefusal(second, typedAgain);
  keys({kbEsc});
  editLeagueRules(league, file);
  EXPECT_EQ(message, "\x03Invalid Rule ...\n\x03\n\x03'win' must be a whole number\n");
  // The fields read win, tie, loss, tie-breakers, with the star on the one at fault; in the second
  // refusal it has moved to the last.
  EXPECT_EQ(typed, "*x|1|0|difference|");
  EXPECT_EQ(second,
            "\x03Invalid Rule ...\n\x03\n\x03unknown tie-breaker 'goals'; the tie-breakers are "
            "head-to-head, head-to-head-difference, difference, points-for, wins\n");
  EXPECT_EQ(typedAgain, "3|1|0|*goals|");
  EXPECT_EQ(*league.rules, rules);
  EXPECT_FALSE(file.isModified());
}

}  // namespace
