/*
 * Runs the team commands and the pick list against a scripted screen and checks the dialogs, the
 * stored teams and the modified mark. Keys, clicks and capture actions are queued first and are
 * consumed while the command's dialogs run. Dialog descriptions use desktop coordinates, whereas
 * screen captures and clicks count from the top of the screen, one row higher. Most tests end
 * their script by closing the dialog, because Add Team reopens it after each stored team.
 */
#include <gtest/gtest.h>

#include "editing/editingtest.h"
#include "editing/teamediting.h"
#include "editing/teampick.h"
#include "terminal/keys.h"
#include "tui/commands.h"

namespace {

using TeamEditingTest = EditingTest;

// Keeps the list's own order, so comparing with a literal checks the sorting as well as the
// content.
std::vector<std::int16_t> numbers(OrderedList<Team>& teams) {
  std::vector<std::int16_t> all;
  for (const Team& team : elements(teams)) {
    all.push_back(team.number);
  }
  return all;
}

// The star marks the focus, the figure after an input's corners is its length limit, and "for 2"
// points to a control by its place in the insertion order, counted from 0. Comparing a reopened
// dialog with this text proves that the fields are empty and that the focus is back on the number.
const char* const kEmptyAddDialog =
    "\"Team Information\" (18,3)-(62,19)\n"
    "*input (15,2)-(21,3) 3 \"\"\n"
    "label (2,2)-(14,3) \"Team Number\" for 0\n"
    "input (15,4)-(34,5) 16 \"\"\n"
    "label (4,4)-(14,5) \"Team Name\" for 2\n"
    "input (15,6)-(34,7) 16 \"\"\n"
    "label (8,6)-(14,7) \"Coach\" for 4\n"
    "input (15,8)-(32,9) 14 \"\"\n"
    "label (8,8)-(14,9) \"Phone\" for 6\n"
    "input (15,10)-(30,11) 12 \"\"\n"
    "label (6,10)-(14,11) \"Comment\" for 8\n"
    "button (3,13)-(13,15) \"Add\" cmYes default\n"
    "button (17,13)-(27,15) \"Clear\" cmNo\n"
    "button (31,13)-(41,15) \"Done\" cmCancel\n";

// Found by the monkey: a team added under a number that played games still name (scored while a
// team was missing, or kept after its team was deleted) started with an empty record, so the
// records changed on the next Open. They are counted as reading the file counts them: for both
// teams when both are there, for neither when the other is missing.
TEST_F(TeamEditingTest, AnAddedTeamCountsThePlayedGamesThatNameIt) {
  addTeam(5, "Team 5");
  addPlayedGame(scheduled(5, 1, 1, 12, 5), 26, 24);  // 12 missing: counted for neither
  addPlayedGame(scheduled(5, 2, 1, 7, 12), 3, 3);    // 7 missing, and stays so
  addPlayedGame(scheduled(5, 3, 1, 5, 9), 10, 1);    // 9 missing, and stays so
  addGame(scheduled(5, 4, 1, 12, 5));                // not played
  type("12");
  // Enter adds team 12 and Esc leaves the dialog that opens for the next one.
  keys({kbEnter, kbEsc});
  addTeams(league, file);
  // Holds just the number to search by; find fills in the rest from the list.
  Team twelve(12);
  ASSERT_EQ(teams.find(twelve, compareTeams), 0);
  // Team 12 was at home and won 26 to 24, which gives one win and those points.
  EXPECT_EQ(std::vector<int>(
                {twelve.won, twelve.lost, twelve.tied, twelve.pointsFor, twelve.pointsAgainst}),
            std::vector<int>({1, 0, 0, 26, 24}));
  Team five(5);
  ASSERT_EQ(teams.find(five, compareTeams), 0);
  // The mirror image of the same game. Had the 10 to 1 game against the missing team 9 been
  // counted, there would be 34 points for and a win.
  EXPECT_EQ(std::vector<int>({five.won, five.lost, five.tied, five.pointsFor, five.pointsAgainst}),
            std::vector<int>({0, 1, 0, 24, 26}));
}

TEST_F(TeamEditingTest, AddDialogLayout) {
  std::string shown;
  describeInto(shown);
  keys({kbEsc});
  addTeams(league, file);
  EXPECT_EQ(shown, kEmptyAddDialog);
  EXPECT_FALSE(file.isModified());
}

TEST_F(TeamEditingTest, AddDialogOnTheScreen) {
  std::string shown;
  type("7");
  // The dialog lies at rows 3 to 19 of the desktop, which is rows 4 to 20 of the screen because
  // the desktop starts one row down.
  screen.pushAction([&] { shown = screen.toString(TRect(18, 4, 62, 20)); });
  keys({kbEsc});
  addTeams(league, file);
  EXPECT_EQ(shown,
            "╔═[■]════════ Team Information ════════════╗\n"
            "║                                          ║\n"
            "║  Team Number  7                          ║\n"
            "║                                          ║\n"
            "║    Team Name                             ║\n"
            "║                                          ║\n"
            "║        Coach                             ║\n"
            "║                                          ║\n"
            "║        Phone                             ║\n"
            "║                                          ║\n"
            "║      Comment                             ║\n"
            "║                                          ║\n"
            "║                                          ║\n"
            "║     Add   ▄      Clear  ▄       Done  ▄  ║\n"
            "║   ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀  ║\n"
            "╚══════════════════════════════════════════╝\n");
}

TEST_F(TeamEditingTest, AddLoopKeepsNumberOrderAndMarksTheLeague) {
  // The numbers come out of order on purpose, to show that the list sorts them.
  for (const char* number : {"5", "2", "9"}) {
    type(number);
    keys({kbTab});
    type(std::string("Team ") + number);
    keys({kbTab});
    type("Coach");
    keys({kbTab});
    type("555-1234");
    keys({kbTab});
    type("Note");
    // Enter presses the default button Add from the comment line, so there is no need to tab to
    // it.
    keys({kbEnter});
  }
  std::string reopened;
  describeInto(reopened);
  keys({kbEsc});
  addTeams(league, file);
  EXPECT_EQ(numbers(teams), (std::vector<std::int16_t>{2, 5, 9}));
  Team five(5);
  ASSERT_EQ(teams.find(five, compareTeams), 0);
  EXPECT_EQ(five.name, "Team 5");
  EXPECT_EQ(five.coach, "Coach");
  EXPECT_EQ(five.phone, "555-1234");
  EXPECT_EQ(five.comment, "Note");
  EXPECT_EQ(five.won + five.lost + five.tied, 0);
  // A team without games has a percentage of one half, not zero.
  EXPECT_FLOAT_EQ(five.percentage, 0.5F);
  EXPECT_EQ(reopened, kEmptyAddDialog);
  EXPECT_TRUE(file.isModified());
}

// A refused number leaves the dialog open with everything typed, the focus on the number, and
// stores nothing.
TEST_F(TeamEditingTest, RefusedNumbersKeepWhatWasTyped) {
  addTeam(5, "Five");
  const struct {
    const char* typed;
    const char* message;
  } rows[] = {
      {"", "Team Number Must Be 1 To 60 ..."},    {"0", "Team Number Must Be 1 To 60 ..."},
      {"61", "Team Number Must Be 1 To 60 ..."},  {"999", "Team Number Must Be 1 To 60 ..."},
      {"000", "Team Number Must Be 1 To 60 ..."}, {"-5", "Team Number Must Be 1 To 60 ..."},
      {"+6", "Team Number Must Be 1 To 60 ..."},  {" 4", "Team Number Must Be 1 To 60 ..."},
      {"12a", "Team Number Must Be 1 To 60 ..."}, {"a", "Team Number Must Be 1 To 60 ..."},
      {"5", "Duplicate Team Number ..."},         {"05", "Duplicate Team Number ..."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    std::string message;
    std::string shown;
    type(row.typed);
    keys({kbTab});
    type("Hawks");
    keys({kbTab});
    type("Lee");
    // Enter is pressed from the coach line, so the focus found on the number afterwards was moved
    // there by the refusal.
    keys({kbEnter});
    answerRefusal(message, shown);
    press("Done");
    addTeams(league, file);
    EXPECT_EQ(message, std::string("\x03") + row.message + "\n");
    // Five lines, each closed by a bar: the number with the focus, Hawks, Lee, and the empty phone
    // and comment.
    EXPECT_EQ(shown, std::string("*") + row.typed + "|Hawks|Lee|||");
    EXPECT_EQ(numbers(teams), (std::vector<std::int16_t>{5}));
    EXPECT_FALSE(file.isModified());
  }
}

TEST_F(TeamEditingTest, BoundaryNumbersAreTakenAndAMendedNumberStoresWhatWasTyped) {
  // Both ends of the range are taken, and a leading zero is dropped, so "07" is stored as 7.
  for (const char* number : {"1", "60", "07"}) {
    type(number);
    keys({kbEnter});
  }
  std::string message;
  std::string reopened;
  type("61");
  keys({kbTab});
  type("Hawks");
  keys({kbEnter});
  answerMessage(message);
  // The refused 61 is selected when the box closes, so typing 59 replaces it; the name typed
  // before the refusal is still there and is stored with it.
  type("59");
  keys({kbEnter});
  describeInto(reopened);
  keys({kbEsc});
  addTeams(league, file);
  EXPECT_EQ(numbers(teams), (std::vector<std::int16_t>{1, 7, 59, 60}));
  Team mended(59);
  ASSERT_EQ(teams.find(mended, compareTeams), 0);
  EXPECT_EQ(mended.name, "Hawks");
  EXPECT_EQ(message,
            "\x03"
            "Team Number Must Be 1 To 60 ...\n");
  EXPECT_EQ(reopened, kEmptyAddDialog);
  EXPECT_TRUE(file.isModified());
}

// The message box stands over the dialog, which keeps what was typed behind it.
TEST_F(TeamEditingTest, RefusalIsShownOverTheDialog) {
  std::string shown;
  type("61");
  keys({kbEnter});
  // Queued between the two Enters: the first has brought up the error box and the second will
  // close it, so the capture sees both windows.
  screen.pushAction([&] { shown = screen.toString(TRect(18, 4, 62, 20)); });
  keys({kbEnter});
  keys({kbEsc});
  addTeams(league, file);
  // A window that is not active has a single-line frame without its close icon; the double frame
  // and the icon now belong to the error box.
  EXPECT_EQ(shown,
            "┌──────────── Team Information ────────────┐\n"
            "│                                          │\n"
            "│  Team Number  61                         │\n"
            "│                                          │\n"
            "│    Team Name                             │\n"
            "│  ╔═[■]══════════ Error ══════════════╗   │\n"
            "│  ║                                   ║   │\n"
            "│  ║  Team Number Must Be 1 To 60 ...  ║   │\n"
            "│  ║                                   ║   │\n"
            "│  ║                OK   ▄             ║   │\n"
            "│  ║             ▀▀▀▀▀▀▀▀▀             ║   │\n"
            "│  ╚═══════════════════════════════════╝   │\n"
            "│                                          │\n"
            "│     Add   ▄      Clear  ▄       Done  ▄  │\n"
            "│   ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀  │\n"
            "└──────────────────────────────────────────┘\n");
  EXPECT_TRUE(numbers(teams).empty());
}

TEST_F(TeamEditingTest, ClearAndDoneStoreNothing) {
  type("3");
  keys({kbTab});
  type("Cleared");
  // Clear ends the dialog without the acceptance check, so team 3 is not stored although its
  // number is valid.
  press("Clear");
  std::string reopened;
  describeInto(reopened);
  type("4");
  press("Done");
  addTeams(league, file);
  EXPECT_TRUE(numbers(teams).empty());
  EXPECT_EQ(reopened, kEmptyAddDialog);
  EXPECT_FALSE(file.isModified());
}

TEST_F(TeamEditingTest, EscCloseIconAndDoneEndTheLoopWithTheMouseToo) {
  const struct {
    const char* how;
    // Screen positions; a negative x stands for pressing Esc instead. The dialog's corner is at
    // (18,4), so (21,4) is on its top frame and (52,17) is 34 columns and 13 rows inside it, on
    // Done.
    TPoint click;
  } ways[] = {{"Esc", {-1, -1}}, {"close icon", {21, 4}}, {"Done", {52, 17}}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    type("4");
    if (way.click.x < 0) {
      keys({kbEsc});
    } else {
      screen.pushClick(way.click);
    }
    // Left in the script when the loop ends without opening the dialog again.
    type("5");
    addTeams(league, file);
    EXPECT_TRUE(numbers(teams).empty());
    EXPECT_FALSE(file.isModified());
    EXPECT_FALSE(screen.scriptEmpty());
    app.stepAll();
  }
}

TEST_F(TeamEditingTest, ClickOnClearEmptiesTheDialog) {
  type("4");
  // 20 columns and 13 rows inside the dialog, within the Clear button's 17 to 27.
  screen.pushClick({38, 17});
  std::string reopened;
  describeInto(reopened);
  keys({kbEsc});
  addTeams(league, file);
  EXPECT_TRUE(numbers(teams).empty());
  EXPECT_EQ(reopened, kEmptyAddDialog);
}

TEST_F(TeamEditingTest, TextLinesRefuseTheBar) {
  type("1");
  // The bar is tried in the middle, at the start and at the end of a text. The Tab before each
  // text moves from the number to the name first, then on through the other three lines.
  for (const char* text : {"Ha|wks", "|Coach", "555|", "a|b"}) {
    keys({kbTab});
    type(text);
  }
  std::string filled;
  describeInto(filled);
  // One more bar at the end of the comment, which must still be "ab" when it is stored.
  type("|");
  keys({kbEnter});
  addTeams(league, file);
  ASSERT_EQ(numbers(teams), (std::vector<std::int16_t>{1}));
  const Team team = elements(teams)[0];
  EXPECT_EQ(team.name, "Hawks");
  EXPECT_EQ(team.coach, "Coach");
  EXPECT_EQ(team.phone, "555");
  EXPECT_EQ(team.comment, "ab");
}

TEST_F(TeamEditingTest, PickListLayout) {
  addTeam(7, "Hawks");
  addTeam(12, "Eagles");
  std::string shown;
  std::string lines;
  describeInto(shown);
  // The list starts at column 26 of the screen with its heading one row above it, so these three
  // rows are the heading and both teams.
  screen.pushAction([&] { lines = screen.toString(TRect(26, 4, 53, 7)); });
  keys({kbEsc});
  Team team;
  EXPECT_EQ(pickTeam(teams, team, "Display", "Team Record"), cmCancel);
  EXPECT_EQ(shown,
            "\"Team Record\" (23,1)-(57,21)\n"
            "scrollbar (30,3)-(31,15)\n"
            "*list (3,3)-(30,15)\n"
            "static (3,2)-(30,3) \"  No   Team Name\"\n"
            "button (4,17)-(14,19) \"Display\" cmOK default\n"
            "button (19,17)-(29,19) \"Cancel\" cmCancel\n");
  EXPECT_EQ(lines,
            "  No   Team Name           \n"
            "   7   Hawks               \n"
            "  12   Eagles              \n");
}

TEST_F(TeamEditingTest, PickTeamGivesTheTeamOfTheChosenPosition) {
  addTeam(1, "One");
  // The numbers differ from the positions, so returning the row instead of the team's number would
  // show. The fixture does not apply the 1 to 60 limit of Add Team.
  addTeam(100, "Hundred");
  addTeam(1000, "Thousand");
  // Gives team 1000 a 3 to 2 win, to show that the pick hands over the whole stored team with its
  // record.
  applyResult(teams, 1000, 1, 3, 2);
  keys({kbDown, kbDown, kbEnter});
  Team team;
  ASSERT_EQ(pickTeam(teams, team, "Print", "Team Record"), cmOK);
  EXPECT_EQ(team.number, 1000);
  EXPECT_EQ(team.name, "Thousand");
  EXPECT_EQ(team.won, 1);
  EXPECT_EQ(team.pointsFor, 3);
}

TEST_F(TeamEditingTest, ScrolledPickListGivesTheFocusedTeam) {
  for (std::int16_t number = 1; number <= 20; ++number) {
    addTeam(number, "Team " + std::to_string(number));
  }
  const struct {
    std::vector<ushort> script;
    std::int16_t number;
  } cases[] = {{{kbCtrlPgDn, kbEnter}, 20},
               {{kbPgDn, kbEnter}, 13},
               {{kbCtrlPgDn, kbUp, kbEnter}, 19},
               {{kbEnd, kbEnter}, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    for (ushort key : c.script) {
      screen.pushKey(key);
    }
    Team team;
    ASSERT_EQ(pickTeam(teams, team, "Display", "Team Record"), cmOK);
    EXPECT_EQ(team.number, c.number);
  }
}

TEST_F(TeamEditingTest, EmptyPickListReportsNonexistentTeam) {
  std::string message;
  // With nothing to choose, Enter brings up the error box, and the pick then counts as cancelled.
  keys({kbEnter});
  answerMessage(message);
  Team team;
  EXPECT_EQ(pickTeam(teams, team, "Save", "Team Record"), cmCancel);
  EXPECT_EQ(message,
            "\x03"
            "Nonexistent Team ...\n");
}

TEST_F(TeamEditingTest, DeleteRemovesTheChosenTeamOnly) {
  addTeam(2, "Two");
  addTeam(5, "Five");
  addTeam(9, "Nine");
  // The game names team 5, which is about to go; it must stay in the list, and since it has not
  // been played it does not block the deletion.
  addGame(scheduled(4, 1, 7, 5, 9));
  keys({kbDown, kbEnter});
  deleteTeam(league, file);
  EXPECT_EQ(numbers(teams), (std::vector<std::int16_t>{2, 9}));
  EXPECT_EQ(elements(games).size(), 1U);
  EXPECT_TRUE(file.isModified());
}

TEST_F(TeamEditingTest, TeamWithPlayedGamesIsNotDeleted) {
  addTeam(2, "Two");
  addTeam(5, "Five");
  // A tie leaves won and lost at zero, so this covers the third part of the test that guards
  // deletion.
  addPlayedGame(scheduled(4, 1, 7, 2, 5), 7, 7);
  std::string message;
  keys({kbEnter});
  answerMessage(message);
  deleteTeam(league, file);
  EXPECT_EQ(numbers(teams), (std::vector<std::int16_t>{2, 5}));
  // The literal is split before "Delete" because a hex escape runs on over hex digits and would
  // swallow the D and the e.
  EXPECT_EQ(message,
            "\x03"
            "Team Has Played Games ...\n\n\x03\n\x03"
            "Delete Games First\n");
  EXPECT_FALSE(file.isModified());
}

TEST_F(TeamEditingTest, CancelledPickListDeletesNothing) {
  addTeam(2, "Two");
  // The second script goes from the list past the first button to Cancel and presses it with
  // Enter.
  const std::vector<std::vector<ushort>> scripts = {{kbEsc}, {kbTab, kbTab, kbEnter}};
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.size());
    for (ushort key : script) {
      screen.pushKey(key);
    }
    deleteTeam(league, file);
    EXPECT_EQ(numbers(teams), (std::vector<std::int16_t>{2}));
    EXPECT_FALSE(file.isModified());
  }
}

TEST_F(TeamEditingTest, ModifyChangesTheTextsNeverTheNumberOrRecord) {
  addTeam(7, "Hawks");
  addTeam(8, "Owls");
  addPlayedGame(scheduled(4, 1, 7, 7, 8), 21, 14);
  keys({kbEnter});
  // The name line opens with Hawks selected, so typing replaces it.
  type("Falcons");
  keys({kbTab});
  type("Smith");
  // Two Tabs pass over the phone, which was empty and must stay so.
  keys({kbTab, kbTab});
  type("moved");
  keys({kbEnter});
  modifyTeam(league, file);
  Team team(7);
  ASSERT_EQ(teams.find(team, compareTeams), 0);
  EXPECT_EQ(team.name, "Falcons");
  EXPECT_EQ(team.coach, "Smith");
  EXPECT_EQ(team.phone, "");
  EXPECT_EQ(team.comment, "moved");
  // The update writes the whole team back, so the 21 to 14 win shows that the record went through
  // the dialog unharmed.
  EXPECT_EQ(team.won, 1);
  EXPECT_EQ(team.pointsFor, 21);
  EXPECT_EQ(team.pointsAgainst, 14);
  EXPECT_EQ(numbers(teams), (std::vector<std::int16_t>{7, 8}));
  EXPECT_TRUE(file.isModified());
}

TEST_F(TeamEditingTest, ModifyKeepsALongNameWhenOnlyThePhoneChanges) {
  // Inserted straight into the list, since the dialog's lines are too short to take these texts.
  ASSERT_EQ(teams.insert(
                Team(3, "A Name Of Twenty-Two C", "A Coach Longer Than 16", "", "A Comment Longer"),
                compareTeams),
            0);
  std::string shown;
  keys({kbEnter});
  describeInto(shown);
  // Passes over the cut name and coach without touching them, which leaves them as they were
  // filled in.
  keys({kbTab, kbTab});
  type("555-0000");
  keys({kbEnter});
  modifyTeam(league, file);
  const Team team = elements(teams)[0];
  // The dialog showed just "A Name Of Twenty", the first 16 characters, and closing it with Modify
  // must not store that.
  EXPECT_EQ(team.name, "A Name Of Twenty-Two C");
  EXPECT_EQ(team.coach, "A Coach Longer Than 16");
  EXPECT_EQ(team.phone, "555-0000");
  EXPECT_EQ(team.comment, "A Comment Longer");
  EXPECT_TRUE(file.isModified());
  // The name and coach are cut at 16 characters and the comment at 12. The number is static text
  // and takes place 0, so the labels point to odd places here.
  EXPECT_EQ(shown,
            "\"Team Information\" (18,3)-(62,19)\n"
            "static (2,2)-(20,3) \" Team Number:  3\"\n"
            "*input (15,4)-(34,5) 16 \"A Name Of Twenty\"\n"
            "label (4,4)-(14,5) \"Team Name\" for 1\n"
            "input (15,6)-(34,7) 16 \"A Coach Longer T\"\n"
            "label (8,6)-(14,7) \"Coach\" for 3\n"
            "input (15,8)-(32,9) 14 \"\"\n"
            "label (8,8)-(14,9) \"Phone\" for 5\n"
            "input (15,10)-(30,11) 12 \"A Comment Lo\"\n"
            "label (6,10)-(14,11) \"Comment\" for 7\n"
            "button (9,13)-(19,15) \"Modify\" cmYes default\n"
            "button (25,13)-(35,15) \"Cancel\" cmCancel\n");
}

TEST_F(TeamEditingTest, ModifyCancelledChangesNothing) {
  addTeam(7, "Hawks");
  keys({kbEnter});
  type("Falcons");
  // Falcons is in the record by now, but a result other than cmYes returns before anything is
  // copied to the team.
  press("Cancel");
  modifyTeam(league, file);
  EXPECT_EQ(elements(teams)[0].name, "Hawks");
  EXPECT_FALSE(file.isModified());
}

}  // namespace
