/*
 * Drives the add, delete and modify commands and the game pick list through scripted user input
 * and checks what they leave behind. A test first queues keys, typed texts, button presses,
 * answers to message boxes and captures of what is on display, then calls the command, whose
 * dialogs work through that queue in order. A capture therefore has to be queued before the key
 * that closes what it describes. Afterwards the tests compare the games and teams of the league,
 * the captured texts and the file's modified flag with what they expect.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "editing/editingtest.h"
#include "editing/gameediting.h"
#include "editing/gamepick.h"
#include "terminal/keys.h"
#include "tui/commands.h"

namespace {

// Adds helpers for typing a whole Add Game record and for reading back games and teams. Games a
// test puts in directly with addGame leave the file unmodified, so the flag reflects the command
// under test.
class GameEditingTest : public EditingTest {
 protected:
  // Types a whole add-mode record, field after field, and presses "Add".
  void typeGame(std::initializer_list<const char*> dateAndTime, bool afternoon, const char* home,
                const char* visitor, const char* location = "", const char* comment = "") {
    // Each of the five date and time texts is followed by a Tab, so after the minute the focus
    // rests on the AM/PM radio buttons.
    for (const char* field : dateAndTime) {
      type(field);
      keys({kbTab});
    }
    // A fresh dialog starts on "AM", so one Down selects "PM". The radio buttons must still have
    // the focus here, which is why the next loop presses Tab before typing and not after.
    if (afternoon) {
      keys({kbDown});
    }
    // Tab comes first to leave the radio buttons. After the last pass the focus stays in the
    // comment, and an empty text leaves its field as it was.
    for (const char* field : {home, visitor, location, comment}) {
      keys({kbTab});
      type(field);
    }
    // Enter works from the comment field because "Add" is the default button.
    keys({kbEnter});
  }

  // Gives the games as the pick list writes them, one line each with date, time, teams and score.
  // Location and comment are not in these lines, so tests that care about them look at the
  // elements as well.
  std::string pickLines(GameFilter filter) {
    std::ostringstream out;
    writeGamePickLines(games, out, teams, filter);
    return out.str();
  }

  // Team 1 against team 2 in week 3 at 7:00pm, as a league file can hold it.
  void addWeekThreeGame() {
    Game game = scheduled(1, 1, 7, 1, 2);
    // The calendar date set by scheduled is dropped first, so month, day and year are back at
    // their defaults. A later test depends on it: the year it leaves untouched comes out as 00.
    game.date = Date{};
    game.date.kind = DateKind::week;
    game.date.week = 3;
    addGame(game);
  }

  // Looks a team up by number: the probe carries just the number, and find fills in the stored
  // team. The result is a copy, so it has to be fetched again after a command to see changed
  // records.
  Team team(std::int16_t number) {
    Team found(number);
    teams.find(found, compareTeams);
    return found;
  }
};

// The asterisk marks the control with the focus, and the number after an input's rectangle is the
// most characters it takes. A label's "for" gives the position of its input in this list, counted
// from 0: the day's input is the fourth entry, hence 3. Adding or removing a control shifts these
// numbers for the controls after it.
const char* const kEmptyAddDialog =
    "\"Game Information\" (15,2)-(65,20)\n"
    "*input (4,3)-(9,4) 2 \"\"\n"
    "label (4,2)-(7,3) \"Mo\" for 0\n"
    "static (9,3)-(10,4) \"/\"\n"
    "input (10,3)-(15,4) 2 \"\"\n"
    "label (10,2)-(13,3) \"Da\" for 3\n"
    "static (15,3)-(16,4) \"/\"\n"
    "input (16,3)-(21,4) 2 \"\"\n"
    "label (16,2)-(19,3) \"Yr\" for 6\n"
    "input (24,3)-(29,4) 2 \"\"\n"
    "label (24,2)-(27,3) \"Hr\" for 8\n"
    "static (29,3)-(30,4) \":\"\n"
    "input (30,3)-(35,4) 2 \"\"\n"
    "label (30,2)-(33,3) \"Mn\" for 11\n"
    "radio (38,2)-(46,4) \"AM\",\"PM\" value 0\n"
    "input (19,6)-(25,7) 3 \"\"\n"
    "label (8,6)-(18,7) \"Home Team\" for 14\n"
    "input (19,8)-(25,9) 3 \"\"\n"
    "label (4,8)-(18,9) \"Visiting Team\" for 16\n"
    "input (19,10)-(32,11) 10 \"\"\n"
    "label (9,10)-(18,11) \"Location\" for 18\n"
    "input (19,12)-(34,13) 12 \"\"\n"
    "label (10,12)-(18,13) \"Comment\" for 20\n"
    "button (6,15)-(16,17) \"Add\" cmYes default\n"
    "button (20,15)-(30,17) \"Clear\" cmNo\n"
    "button (34,15)-(44,17) \"Done\" cmCancel\n";

// The description is queued before Esc, while the dialog is still open. Esc yields cmCancel, which
// is what ends the loop in addGames.
TEST_F(GameEditingTest, AddDialogLayout) {
  std::string shown;
  describeInto(shown);
  keys({kbEsc});
  addGames(league, file);
  EXPECT_EQ(shown, kEmptyAddDialog);
  EXPECT_FALSE(file.isModified());
}

TEST_F(GameEditingTest, AddStoresAnUnplayedCalendarGame) {
  addTeam(3, "");
  addTeam(8, "");
  // The year field holds two characters, so "1992" is cut to "19" and the game is listed under
  // 4/12/19. The bars typed into the location and the comment do not reach the stored texts.
  typeGame({"4", "12", "1992", "7", "5"}, true, "3", "8", "Fi|eld 4", "Bring |balls");
  std::string reopened;
  // Describes the second dialog, the one addGames opens after the stored game. It must equal the
  // empty one, including "AM", although the first game was entered with "PM".
  describeInto(reopened);
  keys({kbEsc});
  addGames(league, file);
  EXPECT_EQ(pickLines(GameFilter::all),
            " 4/12/19  7:05pm   3                               8                 \n");
  const Game game = elements(games)[0];
  EXPECT_EQ(game.location, "Field 4");
  EXPECT_EQ(game.comment, "Bring balls");
  EXPECT_EQ(game.played, 0);
  EXPECT_EQ(game.date.kind, DateKind::calendar);
  EXPECT_EQ(reopened, kEmptyAddDialog);
  EXPECT_TRUE(file.isModified());
}

// Swapping home and visitor makes a different game, so the second entry is no duplicate, but both
// teams already play that day and the question appears. The third entry repeats the first and is
// refused outright, before any clash is looked for.
TEST_F(GameEditingTest, SameDateAndTimeKeepsBothAndRefusesTheSameGameAgain) {
  addTeam(1, "Hawks");
  addTeam(2, "Owls");
  std::string message;
  std::string question;
  typeGame({"5", "1", "92", "1", "0"}, false, "1", "2");
  typeGame({"5", "1", "92", "1", "0"}, false, "2", "1");
  answerMessage(question, "~Y~es");
  typeGame({"5", "1", "92", "1", "0"}, false, "1", "2");
  answerMessage(message);
  // The refused third entry keeps its dialog open, so it has to be closed for addGames to return.
  press("Done");
  addGames(league, file);
  EXPECT_EQ(pickLines(GameFilter::all),
            " 5/01/92  1:00am   1 Hawks                         2 Owls            \n"
            " 5/01/92  1:00am   2 Owls                          1 Hawks           \n");
  EXPECT_EQ(message,
            "\x03"
            "Duplicate Game ...\n");
  EXPECT_TRUE(question.starts_with("\x03Team Already Plays ...\n")) << question;
}

TEST_F(GameEditingTest, ClearStoresNothing) {
  type("5");
  // "Clear" ends the dialog with cmNo, which makes addGames start over with a fresh record. A
  // second dialog is then open, and the Esc that follows closes that one.
  press("Clear");
  keys({kbEsc});
  addGames(league, file);
  EXPECT_TRUE(elements(games).empty());
  EXPECT_FALSE(file.isModified());
}

// A refused Add Game leaves the dialog open with everything typed, the focus on the field to mend,
// and stores nothing.
TEST_F(GameEditingTest, RefusedAddKeepsWhatWasTyped) {
  addTeam(1, "Hawks");
  addTeam(2, "Owls");
  Game morning = scheduled(5, 1, 1, 1, 2);
  // The games made by scheduled are in the afternoon, while the rows below are typed with "AM"
  // left chosen. Without this line the last row would not be a duplicate.
  morning.time.half = DayHalf::am;
  addGame(morning);
  const std::string before = pickLines(GameFilter::all);
  // The rows follow the order of the checks: date, time, home team, visiting team, a team against
  // itself, duplicate. A record with several faults reports the first: 13/45/99 25:99 complains
  // about the date and puts the focus on the month. 29 February fails for year 23 with the focus
  // on the day, but passes for year 24, where an hour of 13 is then what gets refused.
  const struct {
    std::initializer_list<const char*> when;
    const char* home;
    const char* visitor;
    const char* message;
    const char* shown;
  } rows[] = {
      {{"", "", "", "", ""}, "", "", "Invalid Date ...", "*|||||||"},
      {{"13", "45", "99", "25", "99"}, "1", "2", "Invalid Date ...", "*13|45|99|25|99|1|2|"},
      {{"0", "1", "92", "7", "0"}, "1", "2", "Invalid Date ...", "*0|1|92|7|0|1|2|"},
      {{"2", "29", "23", "7", "0"}, "1", "2", "Invalid Date ...", "2|*29|23|7|0|1|2|"},
      {{"4", "31", "26", "7", "0"}, "1", "2", "Invalid Date ...", "4|*31|26|7|0|1|2|"},
      {{"4", "", "26", "7", "0"}, "1", "2", "Invalid Date ...", "4|*|26|7|0|1|2|"},
      {{"4", "1", "-1", "7", "0"}, "1", "2", "Invalid Date ...", "4|1|*-1|7|0|1|2|"},
      {{"2", "29", "24", "0", "0"}, "1", "2", "Invalid Time ...", "2|29|24|*0|0|1|2|"},
      {{"2", "29", "24", "13", "0"}, "1", "2", "Invalid Time ...", "2|29|24|*13|0|1|2|"},
      {{"2", "29", "24", "", ""}, "1", "2", "Invalid Time ...", "2|29|24|*||1|2|"},
      {{"2", "28", "23", "12", "60"}, "1", "2", "Invalid Time ...", "2|28|23|12|*60|1|2|"},
      {{"5", "1", "92", "1", "0"}, "9", "2", "Nonexistent Team ...", "5|1|92|1|0|*9|2|"},
      {{"5", "1", "92", "1", "0"}, "", "2", "Nonexistent Team ...", "5|1|92|1|0|*|2|"},
      {{"5", "1", "92", "1", "0"}, "1", "99", "Nonexistent Team ...", "5|1|92|1|0|1|*99|"},
      {{"5", "1", "92", "1", "0"}, "1", "1", "Team Cannot Play Itself ...", "5|1|92|1|0|1|*1|"},
      {{"5", "1", "92", "1", "0"}, "1", "2", "Duplicate Game ...", "*5|1|92|1|0|1|2|"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    std::string message;
    std::string shown;
    typeGame(row.when, false, row.home, row.visitor, "Park", "Bring");
    // Takes both the message and the input lines of the dialog beneath it. In those lines each
    // field ends with a bar and an asterisk stands before the focused one, so one string checks
    // the kept texts and the focus together.
    answerRefusal(message, shown);
    press("Done");
    addGames(league, file);
    EXPECT_EQ(message, std::string("\x03") + row.message + "\n");
    EXPECT_EQ(shown, std::string(row.shown) + "Park|Bring|");
    EXPECT_EQ(pickLines(GameFilter::all), before);
    EXPECT_FALSE(file.isModified());
  }
}

// The accepted edges are a leap day at 12:59pm, the last day of a year at 12:00am and minute 0.
// The last entry is first refused and then mended in the same dialog.
TEST_F(GameEditingTest, AddTakesTheBoundaryDatesAndTimesAndAMendedGame) {
  addTeam(1, "Hawks");
  addTeam(2, "Owls");
  typeGame({"2", "29", "24", "12", "59"}, true, "1", "2");
  typeGame({"2", "28", "23", "1", "0"}, false, "2", "1");
  typeGame({"12", "31", "99", "12", "0"}, false, "1", "2");
  std::string message;
  typeGame({"2", "29", "23", "7", "5"}, true, "1", "2", "Park");
  answerMessage(message);
  // The refusal left the focus on the day, and typing replaces the 29 there, so no Tab is needed.
  // Enter then presses "Add" again with the rest of the record as it was typed.
  type("28");
  keys({kbEnter});
  // The mended date is the day of the Owls' home game.
  std::string question;
  answerMessage(question, "~Y~es");
  keys({kbEsc});
  addGames(league, file);
  // The list is ordered by date and time, not by entry: the mended 2/28/23 game was typed last but
  // stands second, which is why index 1 is checked for its location.
  EXPECT_EQ(pickLines(GameFilter::all),
            " 2/28/23  1:00am   2 Owls                          1 Hawks           \n"
            " 2/28/23  7:05pm   1 Hawks                         2 Owls            \n"
            " 2/29/24 12:59pm   1 Hawks                         2 Owls            \n"
            "12/31/99 12:00am   1 Hawks                         2 Owls            \n");
  EXPECT_EQ(elements(games)[1].location, "Park");
  EXPECT_EQ(message,
            "\x03"
            "Invalid Date ...\n");
  EXPECT_TRUE(question.starts_with("\x03Team Already Plays ...\n")) << question;
  EXPECT_TRUE(file.isModified());
}

TEST_F(GameEditingTest, PickListLayoutAndFilters) {
  addTeam(7, "Hawks");
  // Team 9 is not in the team list, so its name column stays blank in the expected lines while its
  // number is still shown.
  addGame(scheduled(4, 1, 7, 7, 9));
  addPlayedGame(scheduled(4, 2, 7, 9, 7), 3, 10);
  std::string shown;
  std::string lines;
  describeInto(shown);
  // Reads the screen itself while the list is open: three rows, namely the column header and the
  // two games. The description of the dialog does not contain the list's lines.
  screen.pushAction([&] { lines = screen.toString(TRect(4, 4, 74, 7)); });
  keys({kbEsc});
  Game game;
  EXPECT_EQ(pickGame(league, game, "Delete", "Delete Game", GameFilter::all), cmCancel);
  EXPECT_EQ(shown,
            "\"Delete Game\" (1,1)-(78,21)\n"
            "scrollbar (73,3)-(74,15)\n"
            "*list (3,3)-(73,15)\n"
            "static (3,2)-(73,3) \"    Date    Time   No Home Team         Score      No Visiting "
            "Team\"\n"
            "button (25,17)-(35,19) \"Delete\" cmOK default\n"
            "button (41,17)-(51,19) \"Cancel\" cmCancel\n");
  EXPECT_EQ(lines,
            "    Date    Time   No Home Team         Score      No Visiting Team   \n"
            "  4/01/92  7:00pm   7 Hawks                         9                 \n"
            "  4/02/92  7:00pm   9                    3  10      7 Hawks           \n");
  const struct {
    GameFilter filter;
    std::string title;
    std::int16_t day;
  } chosen[] = {{GameFilter::played, "Remove Score", 2}, {GameFilter::unplayed, "Set Score", 1}};
  for (const auto& c : chosen) {
    SCOPED_TRACE(c.title);
    keys({kbDown, kbEnter});
    Game picked;
    ASSERT_EQ(pickGame(league, picked, "Go", c.title, c.filter), cmOK);
    EXPECT_EQ(picked.date.day, c.day);
  }
}

// The league does hold a game, but it is played and the filter asks for unplayed ones. Enter on
// the empty list brings the message, and pickGame then reports cmCancel, so callers need no
// separate case for an empty list.
TEST_F(GameEditingTest, EmptyPickListReportsNonexistentGame) {
  addPlayedGame(scheduled(4, 2, 7, 9, 7), 3, 10);
  std::string message;
  keys({kbEnter});
  answerMessage(message);
  Game game;
  EXPECT_EQ(pickGame(league, game, "Set", "Set Score", GameFilter::unplayed), cmCancel);
  EXPECT_EQ(message,
            "\x03"
            "Nonexistent Game ...\n");
}

TEST_F(GameEditingTest, DeleteUnplayedGameAsksNothing) {
  addGame(scheduled(4, 1, 7, 1, 2));
  addGame(scheduled(4, 2, 7, 1, 2));
  // Down moves to the game of 4/02, so the one of 4/01 must remain. No answer is queued because an
  // unplayed game is removed without a question.
  keys({kbDown, kbEnter});
  deleteGame(league, file);
  ASSERT_EQ(elements(games).size(), 1U);
  EXPECT_EQ(elements(games)[0].date.day, 1);
  EXPECT_TRUE(file.isModified());
}

// Hawks beat Owls 21 to 14, then the two tie 3 to 3. Cancelling the question must leave the games
// and the records alone; confirming it removes the first game and its share of the records.
TEST_F(GameEditingTest, DeletePlayedGameAsksAndTakesBackTheResult) {
  addTeam(1, "Hawks");
  addTeam(2, "Owls");
  addPlayedGame(scheduled(4, 1, 7, 1, 2), 21, 14);
  addPlayedGame(scheduled(4, 2, 7, 2, 1), 3, 3);
  std::string question;
  keys({kbEnter});
  answerMessage(question, "Cancel");
  deleteGame(league, file);
  EXPECT_EQ(elements(games).size(), 2U);
  EXPECT_EQ(team(1).won, 1);
  EXPECT_FALSE(file.isModified());
  EXPECT_EQ(question,
            "\x03"
            "Game Has Already Been Played ...\n\n\x03\n\x03"
            "Delete?\n");

  keys({kbEnter});
  answerMessage(question);
  deleteGame(league, file);
  ASSERT_EQ(elements(games).size(), 1U);
  // What remains is the tie alone. The Hawks go from 24 points for and 17 against to 3 and 3, and
  // the Owls from 17 points for to 3, losing their one defeat.
  const Team home = team(1);
  const Team visitor = team(2);
  EXPECT_EQ(home.won, 0);
  EXPECT_EQ(home.tied, 1);
  EXPECT_EQ(home.pointsFor, 3);
  EXPECT_EQ(home.pointsAgainst, 3);
  EXPECT_EQ(visitor.lost, 0);
  EXPECT_EQ(visitor.tied, 1);
  EXPECT_EQ(visitor.pointsFor, 3);
  EXPECT_TRUE(file.isModified());
}

TEST_F(GameEditingTest, ModifyDialogShowsTheGameAndItsTeams) {
  addTeam(1, "Hawks");
  Game game = scheduled(11, 30, 12, 1, 5);
  game.time.minute = 45;
  // Longer than the ten characters of the field, so the dialog shows "A Location". Team 5 is
  // missing from the team list and gets an empty name.
  game.location = "A Location Too Long";
  game.comment = "Note";
  addGame(game);
  std::string shown;
  keys({kbEnter});
  describeInto(shown);
  keys({kbEsc});
  modifyGame(league, file);
  // The two teams are static texts here instead of inputs with labels. That makes the location
  // entry 16 where the add dialog has it at 18, and the Tab key skips the teams.
  EXPECT_EQ(shown,
            "\"Game Information\" (15,2)-(65,20)\n"
            "*input (4,3)-(9,4) 2 \"11\"\n"
            "label (4,2)-(7,3) \"Mo\" for 0\n"
            "static (9,3)-(10,4) \"/\"\n"
            "input (10,3)-(15,4) 2 \"30\"\n"
            "label (10,2)-(13,3) \"Da\" for 3\n"
            "static (15,3)-(16,4) \"/\"\n"
            "input (16,3)-(21,4) 2 \"92\"\n"
            "label (16,2)-(19,3) \"Yr\" for 6\n"
            "input (24,3)-(29,4) 2 \"12\"\n"
            "label (24,2)-(27,3) \"Hr\" for 8\n"
            "static (29,3)-(30,4) \":\"\n"
            "input (30,3)-(35,4) 2 \"45\"\n"
            "label (30,2)-(33,3) \"Mn\" for 11\n"
            "radio (38,2)-(46,4) \"AM\",\"PM\" value 1\n"
            "static (8,6)-(37,7) \" Home Team:  Hawks\"\n"
            "static (4,8)-(37,9) \" Visiting Team:  \"\n"
            "input (19,10)-(32,11) 10 \"A Location\"\n"
            "label (9,10)-(18,11) \"Location\" for 16\n"
            "input (19,12)-(34,13) 12 \"Note\"\n"
            "label (10,12)-(18,13) \"Comment\" for 18\n"
            "button (13,15)-(23,17) \"Modify\" cmYes default\n"
            "button (27,15)-(37,17) \"Cancel\" cmCancel\n");
  EXPECT_FALSE(file.isModified());
}

// Three games share the same date and time, so the change must reach the right one of them. Date
// and time stay as they are, so storeModifiedGame updates the game in place; its score and the
// teams' records must survive that.
TEST_F(GameEditingTest, ModifyOnlyTheLocationKeepsEverythingElse) {
  addTeam(1, "Hawks");
  addTeam(2, "Owls");
  addGame(scheduled(4, 1, 7, 2, 1));
  Game played = scheduled(4, 1, 7, 1, 2);
  // The dialog can show just the first 12 characters of this comment. Since the field comes back
  // as it was filled in, the whole stored text is kept and not the shortened one.
  played.comment = "A Comment Longer Than 12";
  addPlayedGame(played, 21, 14);
  addGame(scheduled(4, 1, 7, 1, 1));
  keys({kbDown, kbEnter});
  // Six Tabs lead from the month past day, year, hour, minute and AM/PM to the location.
  keys({kbTab, kbTab, kbTab, kbTab, kbTab, kbTab});
  type("Park");
  keys({kbEnter});
  // Both teams play another game that day.
  std::string question;
  // A changed location takes the game out of its slot, so clashes are looked for even though the
  // day stays the same.
  answerMessage(question, "~Y~es");
  modifyGame(league, file);
  EXPECT_TRUE(question.starts_with("\x03Team Already Plays ...\n")) << question;
  const std::vector<Game> after = elements(games);
  ASSERT_EQ(after.size(), 3U);
  EXPECT_EQ(after[1].home, 1);
  EXPECT_EQ(after[1].visitor, 2);
  EXPECT_EQ(after[1].location, "Park");
  EXPECT_EQ(after[1].comment, "A Comment Longer Than 12");
  EXPECT_EQ(after[1].played, 1);
  EXPECT_EQ(after[1].homeScore, 21);
  EXPECT_EQ(team(1).won, 1);
  EXPECT_EQ(team(2).lost, 1);
  EXPECT_TRUE(file.isModified());
}

// The dialog fills the month, day and year from a date that has just a week. Because all three
// come back unchanged, modifiedGame leaves the date whole, and the list still says week 03.
TEST_F(GameEditingTest, ModifyKeepsAWeekDateLeftAsItWas) {
  addWeekThreeGame();
  keys({kbEnter});
  keys({kbTab, kbTab, kbTab, kbTab, kbTab, kbTab});
  type("Park");
  keys({kbEnter});
  modifyGame(league, file);
  EXPECT_EQ(pickLines(GameFilter::all),
            "Week 03   7:00pm   1                               2                 \n");
  EXPECT_EQ(elements(games)[0].location, "Park");
}

// Month and day are typed and the year is left alone, so it keeps its stored 0 and the date
// becomes 6/09/00. The week number is gone, because a touched date is built from a fresh one. The
// untouched time stays 7:00pm.
TEST_F(GameEditingTest, ModifyWithATypedDateGivesACalendarDate) {
  addWeekThreeGame();
  keys({kbEnter});
  type("6");
  keys({kbTab});
  type("9");
  keys({kbEnter});
  modifyGame(league, file);
  EXPECT_EQ(pickLines(GameFilter::all),
            " 6/09/00  7:00pm   1                               2                 \n");
}

TEST_F(GameEditingTest, ModifyMovesTheGameToItsNewPlace) {
  addGame(scheduled(4, 1, 7, 1, 2));
  addGame(scheduled(4, 5, 7, 3, 4));
  // Enter chooses the first game, and the Tab after it goes to the day of the dialog that opens.
  keys({kbEnter, kbTab});
  type("9");
  keys({kbTab, kbTab});
  type("8");
  // Two Tabs lead from the hour to the radio buttons, where Up turns PM into AM. The game is then
  // inserted at its new place and removed from the old one, so it ends up behind the game of 4/05.
  keys({kbTab, kbTab, kbUp, kbEnter});
  modifyGame(league, file);
  EXPECT_EQ(pickLines(GameFilter::all),
            " 4/05/92  7:00pm   3                               4                 \n"
            " 4/09/92  8:00am   1                               2                 \n");
  EXPECT_TRUE(file.isModified());
}

// Changing the day to 5 gives the first game the same date, time and teams as the second. The
// message sends the focus to the month although the day was typed, since a duplicate concerns the
// record as a whole.
TEST_F(GameEditingTest, ModifyOntoAnotherGameIsRefusedLeavingBoth) {
  addGame(scheduled(4, 1, 7, 1, 2));
  addGame(scheduled(4, 5, 7, 1, 2));
  const std::string before = pickLines(GameFilter::all);
  std::string message;
  std::string shown;
  keys({kbEnter, kbTab});
  type("5");
  keys({kbEnter});
  answerRefusal(message, shown);
  modifyGame(league, file);
  EXPECT_EQ(pickLines(GameFilter::all), before);
  EXPECT_EQ(message,
            "\x03"
            "Duplicate Game ...\n");
  EXPECT_EQ(shown, "*4|5|92|7|0|||");
  EXPECT_FALSE(file.isModified());
}

// A touched date or time must be real; the dialog stays open as typed with the focus on the field
// to mend, and the game stays as it was.
TEST_F(GameEditingTest, RefusedModifyKeepsWhatWasTyped) {
  addGame(scheduled(4, 1, 7, 1, 2));
  const std::string before = pickLines(GameFilter::all);
  // The number in each row is how many Tabs lead from the month to the field under test. The other
  // fields stay untouched: 31 typed as the day is refused because April has 30 days.
  const struct {
    int field;
    const char* typed;
    const char* message;
    const char* shown;
  } rows[] = {
      {0, "13", "Invalid Date ...", "*13|1|92|7|0|"},
      {1, "31", "Invalid Date ...", "4|*31|92|7|0|"},
      {1, "", "Invalid Date ...", "4|*|92|7|0|"},
      {3, "0", "Invalid Time ...", "4|1|92|*0|0|"},
      {3, "13", "Invalid Time ...", "4|1|92|*13|0|"},
      {4, "60", "Invalid Time ...", "4|1|92|7|*60|"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    std::string message;
    std::string shown;
    keys({kbEnter});
    for (int tab = 0; tab < row.field; ++tab) {
      keys({kbTab});
    }
    type(row.typed);
    // Typing an empty text would leave the old value standing, and an untouched date is not
    // checked. Del clears the field, so that it counts as changed.
    if (row.typed[0] == '\0') {
      keys({kbDel});
    }
    keys({kbEnter});
    answerRefusal(message, shown);
    press("Cancel");
    modifyGame(league, file);
    EXPECT_EQ(message, std::string("\x03") + row.message + "\n");
    EXPECT_EQ(shown, std::string(row.shown) + "||");
    EXPECT_EQ(pickLines(GameFilter::all), before);
    EXPECT_FALSE(file.isModified());
  }
}

// A date or time that comes back as it was filled in is not checked: a hand-made 13/45/99 25:99
// from a file stays when only the location changes; touching the AM/PM checks the time.
TEST_F(GameEditingTest, ModifyKeepsAnUntouchedUnrealDateAndTime) {
  Game game = scheduled(1, 1, 7, 1, 2);
  game.date.month = 13;
  game.date.day = 45;
  game.date.year = 99;
  game.time.hour = 25;
  game.time.minute = 99;
  addGame(game);
  std::string message;
  keys({kbEnter});
  // Five Tabs reach the radio buttons, and Up changes PM to AM. The date is unreal too and would
  // be checked before the time, so "Invalid Time ..." shows that the untouched date was passed
  // over.
  keys({kbTab, kbTab, kbTab, kbTab, kbTab, kbUp, kbEnter});
  answerMessage(message);
  press("Cancel");
  modifyGame(league, file);
  EXPECT_EQ(message,
            "\x03"
            "Invalid Time ...\n");
  EXPECT_FALSE(file.isModified());
  // The second run changes just the location, so neither date nor time is checked and the game
  // keeps both as they were.
  keys({kbEnter});
  keys({kbTab, kbTab, kbTab, kbTab, kbTab, kbTab});
  type("Park");
  keys({kbEnter});
  modifyGame(league, file);
  EXPECT_EQ(pickLines(GameFilter::all),
            "13/45/99 25:99pm   1                               2                 \n");
  EXPECT_EQ(elements(games)[0].location, "Park");
  EXPECT_TRUE(file.isModified());
}

// Hawks v Lions on 5/03/26 at 9:00am on North Fld, and the teams of a second game.
class ClashQuestionTest : public GameEditingTest {
 protected:
  // The game goes straight into the list without a dialog, so each test starts with one stored
  // game and an unmodified file.
  ClashQuestionTest() {
    addTeam(1, "Hawks");
    addTeam(2, "Lions");
    addTeam(3, "Bears");
    addTeam(4, "Owls");
    Date date;
    setCalendar(date, 5, 3, 26);
    Time time;
    setTime(time, 9, 0, DayHalf::am);
    addGame(Game(date, time, 1, 2, "North Fld", ""));
  }
};

// Names the game already stored, not the one being added, so it fits each row that runs into the
// field at that time.
const char* const kFieldTaken =
    "\x03"
    "Field Taken By ...\n"
    "\x03"
    "5/03/26 9:00am Hawks v Lions at North Fld\n\n"
    "\x03\n"
    "\x03"
    "Store Anyway?\n";

// A game that would clash is stored only after Yes to a Warning naming the other game; No keeps
// the dialog open with what was typed and stores nothing.
TEST_F(ClashQuestionTest, AddAsksBeforeStoringAClash) {
  // The second row shows that a leading blank and letter case do not make another field. In the
  // third the time and the field are free, but the Hawks already play that day. An empty location
  // takes no field, and the same teams may meet on the same field a week later.
  const struct {
    std::initializer_list<const char*> when;
    bool afternoon;
    const char* home;
    const char* visitor;
    const char* location;
    const char* question;  // null: stored without one
  } rows[] = {
      {{"5", "3", "26", "9", "0"}, false, "3", "4", "North Fld", kFieldTaken},
      {{"5", "3", "26", "9", "0"}, false, "3", "4", " north fld", kFieldTaken},
      {{"5", "3", "26", "2", "0"},
       true,
       "4",
       "1",
       "South Fld",
       "\x03"
       "Team Already Plays ...\n"
       "\x03"
       "5/03/26 9:00am Hawks v Lions at North Fld\n\n"
       "\x03\n"
       "\x03"
       "Store Anyway?\n"},
      {{"5", "3", "26", "9", "0"}, false, "3", "4", "", nullptr},
      {{"5", "3", "26", "9", "0"}, false, "3", "4", "South Fld", nullptr},
      {{"5", "10", "26", "9", "0"}, false, "1", "2", "North Fld", nullptr},
  };
  const std::vector<Game> before = elements(games);
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.home) + " v " + row.visitor + " at '" + row.location + "'");
    // A row with a question runs once with No and once with Yes. The list and the modified flag
    // are put back between runs, so each one starts from the same single game.
    for (const std::string answer : {"~N~o", "~Y~es"}) {
      SCOPED_TRACE(answer);
      file.setModified(false);
      std::string box;
      std::string question;
      std::string shown;
      typeGame(row.when, row.afternoon, row.home, row.visitor, row.location);
      if (row.question != nullptr) {
        // The box is described before the answer closes it; its title and its two buttons are
        // checked below.
        describeInto(box);
        answerMessage(question, answer);
      }
      // Queued after the answer, so it sees the dialog as the answer left it: still filled in
      // after No, or the next, empty one after Yes.
      inputLinesInto(shown);
      press("Done");
      addGames(league, file);
      const bool stored = row.question == nullptr || answer == "~Y~es";
      EXPECT_EQ(elements(games).size(), before.size() + (stored ? 1 : 0));
      EXPECT_EQ(file.isModified(), stored);
      const std::vector<const char*> when(row.when);
      // After No the dialog shows what was typed, the focus on the month; after Yes a fresh one.
      EXPECT_EQ(shown, stored
                           ? "*|||||||||"
                           : std::string("*") + when[0] + "|" + when[1] + "|26|" + when[3] + "|0|" +
                                 row.home + "|" + row.visitor + "|" + row.location + "||");
      games.clear();
      for (const Game& game : before) addGame(game);
      // Without a question there is no answer to vary, so one run is enough.
      if (row.question == nullptr) break;
      EXPECT_TRUE(box.starts_with("\"Warning\"")) << box;
      EXPECT_NE(box.find("\"~Y~es\" cmYes default\n"), std::string::npos) << box;
      EXPECT_NE(box.find("\"~N~o\" cmNo\n"), std::string::npos) << box;
      EXPECT_EQ(question, row.question);
    }
  }
}

// The field differs, yet the game counts as the same, because date, time and both teams decide
// that. Both teams also play that day, but the duplicate check comes first, so a single message is
// answered.
TEST_F(ClashQuestionTest, AClashingDuplicateIsRefusedWithoutAQuestion) {
  std::string message;
  typeGame({"5", "3", "26", "9", "0"}, false, "1", "2", "South Fld");
  answerMessage(message);
  press("Done");
  addGames(league, file);
  EXPECT_EQ(message,
            "\x03"
            "Duplicate Game ...\n");
  EXPECT_EQ(elements(games).size(), 1U);
  EXPECT_FALSE(file.isModified());
}

// Modify Game asks when the game moves into a clash (another game's slot, a day on which one of
// its teams plays), not when it stays in its own slot or moves within its day by itself.
TEST_F(ClashQuestionTest, ModifyAsksWhenTheGameMovesIntoAClash) {
  Date may3;
  setCalendar(may3, 5, 3, 26);
  Date may10;
  setCalendar(may10, 5, 10, 26);
  Time nine;
  setTime(nine, 9, 0, DayHalf::am);
  Time eleven;
  setTime(eleven, 11, 0, DayHalf::am);
  // Shares the field with Hawks v Lions two hours later, so changing the hour of either game to
  // the other's makes them meet.
  addGame(Game(may3, eleven, 3, 4, "North Fld", ""));
  addGame(Game(may10, nine, 3, 1, "South Fld", ""));
  const std::string hawksLions = "5/03/26 9:00am Hawks v Lions at North Fld";
  // The pick list: 0 Hawks v Lions 5/03 9:00, 1 Bears v Owls 5/03 11:00, 2 Bears v Hawks 5/10.
  const struct {
    const char* what;
    int line;
    int field;  // month 0, day 1, year 2, hour 3, minute 4, location 5, comment 6
    const char* typed;
    const char* question;  // the box's first line; null: stored without one
    // The text of the game the question must name. Bears v Hawks moved to 5/03 meets two games,
    // since the Bears play at 11:00 and the Hawks at 9:00; the expected one is the earlier. A
    // game's own old form is not counted, which is why Hawks v Lions can go to 1:00 without a
    // question.
    std::string other;
  } rows[] = {
      {"Bears v Owls onto the field at 9:00", 1, 3, "9", "Field Taken By ...", hawksLions},
      {"Hawks v Lions onto the field at 11:00", 0, 3, "11", "Field Taken By ...",
       "5/03/26 11:00am Bears v Owls at North Fld"},
      {"Bears v Hawks onto a day both play", 2, 1, "3", "Team Already Plays ...", hawksLions},
      {"Hawks v Lions onto another field", 0, 5, "South Fld", nullptr, ""},
      {"Hawks v Lions within its day, to 1:00", 0, 3, "1", nullptr, ""},
      {"Hawks v Lions a comment only", 0, 6, "rain", nullptr, ""},
      {"Hawks v Lions in its own slot, the field in capitals", 0, 5, "NORTH FLD", nullptr, ""},
  };
  const std::vector<Game> before = elements(games);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    for (const std::string answer : {"~N~o", "~Y~es"}) {
      SCOPED_TRACE(answer);
      file.setModified(false);
      std::string question;
      for (int line = 0; line < row.line; ++line) keys({kbDown});
      keys({kbEnter});
      for (int tab = 0; tab < row.field; ++tab) keys({kbTab});
      type(row.typed);
      keys({kbEnter});
      if (row.question != nullptr) {
        answerMessage(question, answer);
        // After No the dialog is still open and needs closing. After Yes it closes by itself,
        // since Modify runs one dialog and not a loop as Add does.
        if (answer == "~N~o") press("Cancel");
      }
      modifyGame(league, file);
      const bool stored = row.question == nullptr || answer == "~Y~es";
      EXPECT_EQ(file.isModified(), stored);
      // A move inserts the changed game and removes the old one, so the count stays the same
      // whether the answer is Yes or No.
      EXPECT_EQ(elements(games).size(), before.size());
      games.clear();
      for (const Game& game : before) addGame(game);
      if (row.question == nullptr) break;
      EXPECT_EQ(question, std::string("\x03") + row.question + "\n\x03" + row.other +
                              "\n\n\x03\n\x03Store Anyway?\n");
    }
  }
}

// The record holds the typed 9 even after "Cancel", but modifyChosenGame does not look at it
// again: storing happens just in the callback that "Modify" runs.
TEST_F(GameEditingTest, ModifyCancelledChangesNothing) {
  addGame(scheduled(4, 1, 7, 1, 2));
  const std::string before = pickLines(GameFilter::all);
  keys({kbEnter});
  type("9");
  press("Cancel");
  modifyGame(league, file);
  EXPECT_EQ(pickLines(GameFilter::all), before);
  EXPECT_FALSE(file.isModified());
}

}  // namespace
