/*
 * Drives the Availability command through scripted keys and checks the dialog, the rules and the
 * undo history. The script is filled before the command is called, since the call returns only
 * after its dialogs have ended. The first keys answer the team pick list and the later ones the
 * dates dialog.
 */
#include "editing/teamavailability.h"

#include "editing/editingtest.h"
#include "terminal/keys.h"

namespace {

using TeamAvailabilityTest = EditingTest;

// Years are given as the two digits the dialog takes, so typed and expected dates compare equal.
Date date(std::int16_t month, std::int16_t day, std::int16_t year) {
  Date made;
  setCalendar(made, month, day, year);
  return made;
}

TEST_F(TeamAvailabilityTest, TheDialogShowsTheTeamAndCancelChangesNothing) {
  addTeam(7, "Hawks");
  std::string shown;
  keys({kbEnter});
  describeInto(shown);
  // Something is typed before Esc so that Cancel has a change to throw away.
  type("5/16/26");
  keys({kbEsc});
  editTeamAvailability(league, file);
  EXPECT_EQ(shown,
            "\"Availability\" (9,6)-(71,17)\n"
            "static (3,2)-(59,3) \"Team 7 Hawks cannot play on:\"\n"
            "*input (10,4)-(59,5) 255 \"\"\n"
            "label (3,4)-(9,5) \"Dates\" for 1\n"
            "static (11,5)-(59,6) \"Such as 5/16/26, between commas or blanks\"\n"
            "button (17,7)-(27,9) \"OK\" cmYes default\n"
            "button (33,7)-(43,9) \"Cancel\" cmCancel\n");
  EXPECT_FALSE(league.rules.has_value());
  EXPECT_FALSE(file.isModified());

  // OK with no dates leaves a league without rules without them.
  keys({kbEnter, kbEnter});
  editTeamAvailability(league, file);
  EXPECT_FALSE(league.rules.has_value());
  EXPECT_FALSE(file.isModified());
}

TEST_F(TeamAvailabilityTest, TheDatesTypedBecomeOneUndoStep) {
  addTeam(7, "Hawks");
  keys({kbEnter});
  // Mixes a leading blank, a comma, a double blank and a trailing comma to show that none of them
  // yields an empty word.
  type(" 5/16/26,5/17/26  6/1/26 ,");
  keys({kbEnter});
  editTeamAvailability(league, file);
  ASSERT_TRUE(league.rules.has_value());
  LeagueRules expected;
  expected.unavailable = {{7, {date(5, 16, 26), date(5, 17, 26), date(6, 1, 26)}}};
  EXPECT_EQ(*league.rules, expected);
  EXPECT_TRUE(file.isModified());
  EXPECT_EQ(file.history().undoName(), "Availability 7 Hawks");
  file.undo(league);
  // The undo takes away the whole rules object, not just the team's entry, since the league had
  // none before the step.
  EXPECT_FALSE(league.rules.has_value());
  EXPECT_FALSE(file.isModified());
  file.redo(league);
  EXPECT_EQ(league.rules, expected);
}

// The dates shown are the team's own; the other teams' dates and the other rules stay, and the
// team keeps its place among them. No dates take the team out.
TEST_F(TeamAvailabilityTest, OnlyThePickedTeamsDatesChange) {
  addTeam(7, "Hawks");
  addTeam(8, "Owls");
  LeagueRules rules;
  rules.standings.rankBy = RankBy::points;
  // Team 9 has dates but is not in the team list; its entry must survive the edit of team 8 all
  // the same.
  rules.unavailable = {{8, {date(4, 4, 26)}}, {9, {date(4, 5, 26)}}};
  league.rules = rules;
  std::string shown;
  keys({kbDown, kbEnter});
  inputLinesInto(shown);
  // The line opens with its text selected, so End comes first; typing at once would replace
  // 4/04/26 instead of adding to it.
  keys({kbEnd});
  type(" 4/11/26");
  keys({kbEnter});
  editTeamAvailability(league, file);
  EXPECT_EQ(shown, "*4/04/26|");
  LeagueRules expected = rules;
  expected.unavailable[0].dates.push_back(date(4, 11, 26));
  EXPECT_EQ(league.rules, expected);
  EXPECT_EQ(file.history().undoName(), "Availability 8 Owls");

  // OK with the dates as shown is no step.
  keys({kbDown, kbEnter, kbEnter});
  editTeamAvailability(league, file);
  EXPECT_EQ(file.history().undoName(), "Availability 8 Owls");
  // A second step would bear the same name, so the name alone proves little; that one undo brings
  // back the first rules shows there was a single step.
  file.undo(league);
  EXPECT_EQ(league.rules, rules);

  // The focused line's text is selected: Backspace takes it all.
  keys({kbDown, kbEnter, kbBack, kbEnter});
  editTeamAvailability(league, file);
  LeagueRules without = rules;
  without.unavailable.erase(without.unavailable.begin());
  EXPECT_EQ(league.rules, without);
}

// A date that is not one is named over the dialog, which stays as typed; nothing changes until
// every date is real.
TEST_F(TeamAvailabilityTest, AnInvalidDateIsNamedAndTheDialogStays) {
  addTeam(7, "Hawks");
  const struct {
    const char* typed;
    const char* named;
  } cases[] = {
      {"5/32/26", "5/32/26"},     {"5/16/26 2/29/26", "2/29/26"},
      {"5/16/2026", "5/16/2026"}, {"5-16-26", "5-16-26"},
      {"13/1/26,", "13/1/26"},    {"5/16/26;5/17/26", "5/16/26;5/17/26"},
      {"/1/26", "/1/26"},         {"5//26", "5//26"},
  };
  for (const auto& [typed, named] : cases) {
    SCOPED_TRACE(typed);
    std::string message;
    std::string shown;
    keys({kbEnter});
    type(typed);
    keys({kbEnter});
    answerRefusal(message, shown);
    keys({kbEsc});
    editTeamAvailability(league, file);
    EXPECT_EQ(message, std::string("\x03Invalid Date ...\n\x03\n\x03'") + named +
                           "' is not a date such as 7/04/26\n");
    // The star marks the focused line and a bar closes each line's text.
    EXPECT_EQ(shown, std::string("*") + typed + "|");
    EXPECT_FALSE(league.rules.has_value());
    EXPECT_FALSE(file.isModified());
  }

  // Mended, OK takes it.
  std::string message;
  std::string shown;
  keys({kbEnter});
  type("2/29/26");
  keys({kbEnter});
  answerRefusal(message, shown);
  // The text is selected again after the refusal, so one Backspace clears the whole line before
  // the mended date is typed.
  keys({kbBack});
  type("2/28/28");
  keys({kbEnter});
  editTeamAvailability(league, file);
  ASSERT_TRUE(league.rules.has_value());
  EXPECT_EQ(league.rules->unavailable, (std::vector<TeamDates>{{7, {date(2, 28, 28)}}}));
}

TEST_F(TeamAvailabilityTest, NoTeamNoDialog) {
  std::string message;
  keys({kbEnter});
  answerMessage(message);
  editTeamAvailability(league, file);
  EXPECT_EQ(message, "\x03Nonexistent Team ...\n");
  EXPECT_FALSE(league.rules.has_value());
}

}  // namespace
