/*
 * Drives season generation through its dialogs with input queued beforehand, then compares
 * messages, games, undo history and the modified flag. A test queues choices, answers and
 * descriptions in the order the screens will appear, and only then calls run, which works through
 * them. The queue has to match the flow: a league already holding games of the chosen teams needs
 * a Continue press before the confirmation, one without such games does not. The typed defaults
 * give one cycle of Saturday games at 7:00pm from 1/02/27, and tests override just the choices
 * they are about.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editing/editingtest.h"
#include "editing/scheduleediting.h"
#include "model/rulebreaks.h"
#include "reports/gamereports.h"
#include "reportviews/reportviewer.h"
#include "reportviews/reportwindow.h"
#include "terminal/keys.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/linecollection.h"
#include "tui/program.h"

namespace {

// What a user types into the Generate Schedule dialog, control after control in Tab order.
struct Typed {
  // Each press moves one button down from "All teams", so the count equals the record's value: 2
  // chooses "One division".
  int teams = 0;            // Down presses on the teams' radio buttons
  const char* cycles = "";  // "" keeps the "1" the dialog starts with
  const char* month = "1";
  const char* day = "2";
  const char* year = "27";
  bool weeks = false;
  // 1/02/27 is a Saturday, so by default the first date is itself a play day.
  std::vector<int> days = {6};  // Sunday 0 to Saturday 6
  const char* skip = "";
  std::vector<const char*> times = {"7:00pm"};
  std::vector<const char*> locations = {};
};

class ScheduleEditingTest : public EditingTest {
 protected:
  // Starts on the radio buttons, which have the focus when the dialog opens, and sends a Tab for
  // each further control, even one left alone; a missing Tab would shift the later texts into the
  // wrong fields. The final Enter presses the default button, Generate.
  void typeChoices(const Typed& typed) {
    for (int i = 0; i < typed.teams; ++i) keys({kbDown});
    keys({kbTab});
    typeField(typed.cycles);
    for (const char* field : {typed.month, typed.day, typed.year}) {
      keys({kbTab});
      typeField(field);
    }
    keys({kbTab});
    if (typed.weeks) keys({' '});
    keys({kbTab});
    // Space toggles the box under the cursor and Right moves on, so the days may be listed in any
    // order, but a day listed twice would be switched off again.
    for (int day = 0; day < 7; ++day) {
      for (int chosen : typed.days) {
        if (chosen == day) keys({' '});
      }
      keys({kbRight});
    }
    keys({kbTab});
    typeField(typed.skip);
    // The dialog has four start times and four locations; unused ones are tabbed past and stay
    // blank, and a fifth list entry would be ignored.
    for (std::size_t i = 0; i < 4; ++i) {
      keys({kbTab});
      typeField(i < typed.times.size() ? typed.times[i] : "");
    }
    for (std::size_t i = 0; i < 4; ++i) {
      keys({kbTab});
      typeField(i < typed.locations.size() ? typed.locations[i] : "");
    }
    keys({kbEnter});
  }

  // Empty text sends no keys, which leaves a filled-in value such as the cycles' "1" in place.
  void typeField(const char* text) {
    if (*text != '\0') type(text);
  }

  void addTeams(int count) {
    for (int number = 1; number <= count; ++number) {
      addTeam(static_cast<std::int16_t>(number), "Team " + std::to_string(number));
    }
  }

  // The numbers are not checked against the team list, so a test can name a team that does not
  // exist. A failed assertion here leaves only this helper, and the test goes on.
  void addDivision(const char* conference, const char* name, std::vector<std::int16_t> numbers) {
    Division division(conference, name);
    for (std::int16_t number : numbers) addTeamNumber(division, number);
    ASSERT_EQ(league.divisions.insert(division, compareDivisions), 0);
  }

  void run() { generateSeason(league, file); }

  static std::string scheduleText(const League& of) {
    std::ostringstream text;
    writeSchedule(text, of);
    return text.str();
  }
};

// 72 x 22 on the 80 x 23 desktop, with the radio buttons focused and one cycle filled in.
TEST_F(ScheduleEditingTest, DialogLayoutFitsTheScreen) {
  std::string shown;
  describeInto(shown);
  keys({kbEsc});
  run();
  // A star marks the focused control. The number after "for" is the zero-based position of the
  // linked control among the lines below the title: the first static text is 0, the radio buttons
  // 1, the cycles 2. Adding a control shifts the later numbers.
  EXPECT_EQ(
      shown,
      "\"Generate Schedule\" (4,0)-(76,22)\n"
      "static (3,2)-(9,3) \"Teams\"\n"
      "*radio (3,3)-(23,6) \"All teams\",\"Each division\",\"One division\" value 0\n"
      "input (46,3)-(51,4) 1 \"1\"\n"
      "label (28,3)-(45,4) \"Cycles (1 to 4)\" for 2\n"
      "static (28,4)-(70,5) \"Each further cycle swaps home and visitor\"\n"
      "static (3,8)-(14,9) \"First Date\"\n"
      "input (15,8)-(20,9) 2 \"\"\n"
      "label (15,7)-(18,8) \"Mo\" for 6\n"
      "static (20,8)-(21,9) \"/\"\n"
      "input (21,8)-(26,9) 2 \"\"\n"
      "label (21,7)-(24,8) \"Da\" for 9\n"
      "static (26,8)-(27,9) \"/\"\n"
      "input (27,8)-(32,9) 2 \"\"\n"
      "label (27,7)-(30,8) \"Yr\" for 12\n"
      "checkboxes (35,8)-(70,9) \"Week numbers instead of dates\" value 0\n"
      "static (3,10)-(15,11) \"Days Played\"\n"
      "checkboxes (3,11)-(66,12) \"Sun\",\"Mon\",\"Tue\",\"Wed\",\"Thu\",\"Fri\",\"Sat\" value 0\n"
      "input (16,13)-(68,14) 60 \"\"\n"
      "label (3,13)-(15,14) \"Skip Dates\" for 17\n"
      "input (16,15)-(26,16) 7 \"\"\n"
      "input (27,15)-(37,16) 7 \"\"\n"
      "input (38,15)-(48,16) 7 \"\"\n"
      "input (49,15)-(59,16) 7 \"\"\n"
      "label (3,15)-(15,16) \"Start Times\" for 19\n"
      "input (16,17)-(29,18) 10 \"\"\n"
      "input (29,17)-(42,18) 10 \"\"\n"
      "input (42,17)-(55,18) 10 \"\"\n"
      "input (55,17)-(68,18) 10 \"\"\n"
      "label (3,17)-(15,18) \"Locations\" for 24\n"
      "button (20,19)-(32,21) \"Generate\" cmYes default\n"
      "button (40,19)-(50,21) \"Cancel\" cmCancel\n");
  EXPECT_FALSE(file.isModified());
}

// A refused choice: the message, and the line of the focused control (the field to mend) in the
// description of the dialog, which stays open with everything typed.
struct Refusal {
  const char* what;
  int teamCount;
  Typed typed;
  const char* message;
  const char* focused;
};

TEST_F(ScheduleEditingTest, InvalidChoicesAreRefusedAndTheDialogKeepsWhatWasTyped) {
  const char* const teamsRadio =
      "*radio (3,3)-(23,6) \"All teams\",\"Each division\",\"One division\" value 0";
  // A focused text may be just the start of a line, since it is searched for in the description.
  // The skip row pairs a good date with a bad one: month 13 refuses the whole list, which stays as
  // typed.
  const std::vector<Refusal> refusals = {
      {"no teams", 0, Typed{}, "No Teams To Schedule ...", teamsRadio},
      {"one team", 1, Typed{}, "A Schedule Needs Two Teams ...", teamsRadio},
      {"five cycles", 4, Typed{.cycles = "5"}, "Cycles Must Be 1 To 4 ...",
       "*input (46,3)-(51,4) 1 \"5\""},
      {"no cycle", 4, Typed{.cycles = "0"}, "Cycles Must Be 1 To 4 ...",
       "*input (46,3)-(51,4) 1 \"0\""},
      {"no play day", 4, Typed{.days = {}}, "No Day Of The Week Chosen ...",
       "*checkboxes (3,11)-(66,12)"},
      {"2/30", 4, Typed{.month = "2", .day = "30"}, "Invalid First Date ...",
       "*input (15,8)-(20,9) 2 \"2\""},
      {"no first date", 4, Typed{.month = "", .day = "", .year = ""}, "Invalid First Date ...",
       "*input (15,8)-(20,9) 2 \"\""},
      {"no time", 4, Typed{.times = {}}, "No Start Time Given ...",
       "*input (16,15)-(26,16) 7 \"\""},
      {"13:00pm", 4, Typed{.times = {"6:00pm", "13:00pm"}}, "Invalid Start Time ...",
       "*input (27,15)-(37,16) 7 \"13:00pm\""},
      {"7 o'clock", 4, Typed{.times = {"7"}}, "Invalid Start Time ...",
       "*input (16,15)-(26,16) 7 \"7\""},
      {"skip 13/01/27", 4, Typed{.skip = "1/09/27 13/01/27"}, "Invalid Skip Date ...",
       "*input (16,13)-(68,14) 60 \"1/09/27 13/01/27\""},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    teams.clear();
    games.clear();
    file.setModified(false);
    addTeams(refusal.teamCount);
    std::string message;
    std::string again;
    typeChoices(refusal.typed);
    answerMessage(message);
    describeInto(again);
    keys({kbEsc});
    run();
    EXPECT_EQ(message, std::string("\x03") + refusal.message + "\n");
    EXPECT_TRUE(elements(games).empty());
    EXPECT_FALSE(file.isModified());
    EXPECT_NE(again.find(std::string("\n") + refusal.focused), std::string::npos) << again;
  }
}

// Five teams play 10 games a cycle, 20 in two. With an odd number one team rests each round, so
// ten rounds of two games give 10 byes. Wednesdays and Saturdays from 1/02/27 without 1/06/27 make
// 2/06/27 the tenth date; without the skip it would be 2/03/27.
TEST_F(ScheduleEditingTest, YesAddsTheDoubleRoundRobinAndNoAddsNothing) {
  addTeams(5);
  addGame(scheduled(1, 2, 7, 4, 5));  // 1/02/92 is not in the way of 1/02/27
  // No goes first, because it must leave the league as the Yes pass needs it.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    std::string question;
    typeChoices(Typed{.cycles = "2",
                      .days = {3, 6},
                      .skip = "1/06/27",
                      .times = {"6:00pm", "7:30pm"},
                      .locations = {"North", "South"}});
    press("~C~ontinue");  // the league holds a game of these teams
    answerMessage(question, yes ? "~Y~es" : "~N~o");
    run();
    // The strings are split after \x03 because a hex escape takes in all hex digits that follow,
    // such as the 2 of "20", the F of "From" or the A of "Add".
    EXPECT_EQ(question,
              "\x03"
              "20 Games On 10 Dates ...\n"
              "\x03"
              "From 1/02/27 To 2/06/27\n"
              "\x03"
              "10 Byes\n"
              "\x03\n"
              "\x03"
              "Add Them?\n");
    EXPECT_EQ(elements(games).size(), yes ? 21U : 1U);
    EXPECT_EQ(file.isModified(), yes);
  }
}

// A league that already holds games between the chosen teams says how many before anything is
// added; Cancel stops there. The games added are one undo step, which takes all of them back.
TEST_F(ScheduleEditingTest, GamesOfTheChosenTeamsAreWarnedOfAndTheSeasonIsOneUndoStep) {
  addTeams(4);
  // The pair counts whichever team is at home, so 1 against 2 and 2 against 1 make two games.
  addGame(scheduled(1, 2, 7, 1, 2));
  addGame(scheduled(1, 3, 7, 2, 1));
  std::string warning;
  typeChoices(Typed{});
  atDialog([&warning](TDialog& dialog) { warning = describeDialog(dialog); });
  press("Cancel");
  run();
  EXPECT_NE(warning.find("The League Already Holds 2 Games Of These Teams"), std::string::npos)
      << warning;
  EXPECT_NE(warning.find("\"~C~ontinue\" cmOK default"), std::string::npos) << warning;
  EXPECT_EQ(elements(games).size(), 2U);
  EXPECT_FALSE(file.isModified());

  typeChoices(Typed{});
  press("~C~ontinue");
  answerYesIfAsked();
  run();
  EXPECT_EQ(elements(games).size(), 8U);
  EXPECT_EQ(file.history().undoName(), "Generate Schedule (6 games)");
  file.undo(league);
  EXPECT_EQ(elements(games).size(), 2U);
  EXPECT_FALSE(file.isModified());
}

// Preview shows the games to be added as the Schedule report lists them, and nothing is added
// meanwhile; Esc brings the same question back, where No adds nothing and Yes adds those games.
TEST_F(ScheduleEditingTest, PreviewShowsTheScheduleOfTheGamesBeforeYesOrNo) {
  addTeams(4);
  addGame(scheduled(1, 2, 7, 1, 2));  // an earlier season's game, not in the preview
  const League before = league;
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    std::string first;
    std::string again;
    std::string preview;
    typeChoices(Typed{});
    press("~C~ontinue");
    answerMessage(first, "~P~review");
    // Runs while the preview is open, when its window and the still unchanged game count can be
    // seen. The Esc queued after it closes the window.
    screen.pushAction([this, &preview] {
      auto* window = dynamic_cast<TReportWindow*>(TProgram::deskTop->current);
      ASSERT_NE(window, nullptr) << "no preview in front";
      EXPECT_EQ(window->title, "Schedule Preview");
      EXPECT_EQ(elements(games).size(), 1U);
      const TLineCollection& lines = window->viewer()->lines();
      for (int i = 0; i < lines.getCount(); ++i) preview += std::string(lines.at(i)) + "\n";
    });
    keys({kbEsc});
    answerMessage(again, yes ? "~Y~es" : "~N~o");
    run();
    EXPECT_EQ(again, first);
    EXPECT_NE(first.find("Add Them?"), std::string::npos) << first;
    EXPECT_EQ(preview.find("1/02/92"), std::string::npos) << preview;
    if (!yes) {
      EXPECT_EQ(scheduleText(league), scheduleText(before));
      EXPECT_FALSE(file.isModified());
      continue;
    }
    // Without the earlier game, the league's own schedule must read exactly like the preview.
    League added = league;
    ASSERT_EQ(added.games.remove(scheduled(1, 2, 7, 1, 2), compareGames), 0);
    ASSERT_EQ(elements(added.games).size(), 6U);
    EXPECT_EQ(preview, scheduleText(added));
    EXPECT_EQ(file.history().undoName(), "Generate Schedule (6 games)");
  }
}

// The league's rules reach the generator: no game on the holiday, none of team 1 on the date it
// cannot play.
TEST_F(ScheduleEditingTest, TheLeaguesRulesKeepGamesOffTheirDates) {
  addTeams(4);
  // Four teams play at most two games a date, so six games need at least three Saturdays. The
  // holiday and team 1's date are the second and third, which the schedule would reach without the
  // rules.
  Date holiday;
  setCalendar(holiday, 1, 9, 27);
  Date away;
  setCalendar(away, 1, 16, 27);
  league.rules = LeagueRules{};
  league.rules->schedule.holidays = {holiday};
  league.rules->unavailable = {{1, {away}}};
  std::string question;
  typeChoices(Typed{.times = {"7:00pm", "8:00pm"}});
  answerMessage(question, "~Y~es");
  run();
  const std::vector<Game> added = elements(games);
  // Without the count, an empty list would pass the loop unchecked.
  ASSERT_EQ(added.size(), 6U);
  const RuleCheck check(league.rules);
  for (const Game& game : added) {
    EXPECT_EQ(check.dateBreak(game), RuleBreak::none) << dateText(game.date);
  }
}

TEST_F(ScheduleEditingTest, EachDivisionAndOneDivisionFromThePickList) {
  addTeams(8);
  addDivision("East", "North", {1, 2, 3, 61});  // 61 names no team
  addDivision("West", "South", {4, 5, 6, 7, 8});
  std::string each;
  typeChoices(Typed{.teams = 1, .times = {"7:00pm", "8:00pm"}, .locations = {"A", "B"}});
  answerMessage(each, "~Y~es");
  run();
  // North has three real teams and South five, which gives 3 and 10 games; all eight teams in one
  // group would give 28.
  EXPECT_EQ(elements(games).size(), 3U + 10U);
  // With the games gone, the second run gets no warning about existing ones and needs no Continue
  // press.
  games.clear();
  std::string one;
  typeChoices(Typed{.teams = 2, .times = {"7:00pm"}, .locations = {"A", "B", "C"}});
  keys({kbDown, kbEnter});  // the second division: West - South
  answerMessage(one, "~Y~es");
  run();
  const std::vector<Game> added = elements(games);
  ASSERT_EQ(added.size(), 10U);
  for (const Game& game : added) {
    EXPECT_GE(game.home, 4);
    EXPECT_GE(game.visitor, 4);
  }
  // Five teams need five rounds of two games, and three locations hold both at the one start time,
  // hence 5 dates. The 25 characters are the \x03, the 23 of the text and the newline.
  EXPECT_EQ(one.substr(0, 25),
            "\x03"
            "10 Games On 5 Dates ...\n");
}

}  // namespace
