/*
 * Runs the league name and division commands on scripted keys, then compares the list, the
 * modified flag and descriptions of the dialogs. A script is queued before its command is called,
 * because the command runs its dialogs to the end before it returns. Looks queued between the keys
 * write into local strings that are checked afterwards. For delete and modify the first keys act
 * on the pick list, for add on the empty dialog.
 */
#include <gtest/gtest.h>

#include "editing/divisionediting.h"
#include "editing/editingtest.h"
#include "editing/leaguename.h"
#include "terminal/keys.h"
#include "tui/commands.h"

namespace {

using DivisionEditingTest = EditingTest;

// Takes the division by value, so resetting and walking its numbers moves the position in the copy
// and leaves the caller's division alone.
std::vector<std::int16_t> teamNumbers(Division division) {
  std::vector<std::int16_t> all;
  std::int16_t number = 0;
  resetTeamNumbers(division);
  while (nextTeamNumber(division, number) == 0) {
    all.push_back(number);
  }
  return all;
}

// Joins the divisions in list order, "conference/division;" for each, so one string comparison
// checks names, count and order together. An empty name leaves its side of the slash blank: a
// division with no names gives "/;".
std::string names(League& league) {
  std::string all;
  for (const Division& division : elements(league.divisions)) {
    all += division.conferenceName + "/" + division.divisionName + ";";
  }
  return all;
}

// The results of addTeamNumber are not checked, so a number that could not be added would go
// unnoticed here; the callers pass distinct numbers in ascending order.
Division withNumbers(std::string conference, std::string name,
                     std::initializer_list<std::int16_t> numbers) {
  Division division(std::move(conference), std::move(name));
  for (std::int16_t number : numbers) {
    addTeamNumber(division, number);
  }
  return division;
}

// The look is queued ahead of Esc, since the dialog is gone once Esc has been handled. "for 0"
// ties the label to the input line, the first control in the description.
TEST_F(DivisionEditingTest, LeagueNameDialogLayout) {
  league.leagueName = "City League";
  std::string shown;
  describeInto(shown);
  keys({kbEsc});
  editLeagueName(league, file);
  EXPECT_EQ(shown,
            "\"League Name\" (17,7)-(63,15)\n"
            "*input (17,2)-(40,3) 20 \"City League\"\n"
            "label (4,2)-(16,3) \"League Name\" for 0\n"
            "button (11,5)-(21,7) \"OK\" cmOK default\n"
            "button (25,5)-(35,7) \"Cancel\" cmCancel\n");
  EXPECT_FALSE(file.isModified());
}

// Typing replaces the filled-in name instead of extending it, so "Old" becomes "New". Enter on an
// untouched line and Esc after typing both leave the name and the flag alone. The 25-character
// name does not fit the 20-character line, yet survives Enter whole, and the bar in "Ne|w" is
// dropped.
TEST_F(DivisionEditingTest, LeagueNameChangesOnlyWhenTheLineChanged) {
  const struct {
    const char* stored;
    const char* typed;
    bool ok;
    const char* after;
    bool modified;
  } cases[] = {
      {"Old", "New", true, "New", true},
      {"Old", "", true, "Old", false},
      {"Old", "New", false, "Old", false},
      {"A League Name Of 25 Chars", "", true, "A League Name Of 25 Chars", false},
      {"Old", "Ne|w", true, "New", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored + std::string(" ") + c.typed);
    // All rows share one fixture, so the name and the flag are set again for each; otherwise the
    // first row's change would show in the later ones.
    league.leagueName = c.stored;
    file.setModified(false);
    type(c.typed);
    keys({c.ok ? kbEnter : kbEsc});
    editLeagueName(league, file);
    EXPECT_EQ(league.leagueName, c.after);
    EXPECT_EQ(file.isModified(), c.modified);
  }
}

TEST_F(DivisionEditingTest, EmptyLeagueNameIsAccepted) {
  league.leagueName = "Old";
  // One Backspace empties the line because the whole name is selected when the dialog opens.
  // Unlike an untouched line, this is a change, so it is stored and marks the file.
  keys({kbBack, kbEnter});
  editLeagueName(league, file);
  EXPECT_EQ(league.leagueName, "");
  EXPECT_TRUE(file.isModified());
}

TEST_F(DivisionEditingTest, AddDialogLayout) {
  std::string shown;
  describeInto(shown);
  keys({kbEsc});
  addDivisions(league, file);
  EXPECT_EQ(shown,
            "\"Division Information\" (6,1)-(74,22)\n"
            "*input (8,3)-(31,4) 20 \"\"\n"
            "label (8,2)-(24,3) \"Conference Name\" for 0\n"
            "input (37,3)-(60,4) 20 \"\"\n"
            "label (37,2)-(51,3) \"Division Name\" for 2\n"
            "static (5,5)-(17,6) \"Team Numbers\"\n"
            "checkboxes (4,6)-(14,16) \" 1\",\" 2\",\" 3\",\" 4\",\" 5\",\" 6\",\" 7\",\" 8\",\" "
            "9\",\"10\" value 0\n"
            "checkboxes (14,6)-(24,16) "
            "\"11\",\"12\",\"13\",\"14\",\"15\",\"16\",\"17\",\"18\",\"19\",\"20\" value 0\n"
            "checkboxes (24,6)-(34,16) "
            "\"21\",\"22\",\"23\",\"24\",\"25\",\"26\",\"27\",\"28\",\"29\",\"30\" value 0\n"
            "checkboxes (34,6)-(44,16) "
            "\"31\",\"32\",\"33\",\"34\",\"35\",\"36\",\"37\",\"38\",\"39\",\"40\" value 0\n"
            "checkboxes (44,6)-(54,16) "
            "\"41\",\"42\",\"43\",\"44\",\"45\",\"46\",\"47\",\"48\",\"49\",\"50\" value 0\n"
            "checkboxes (54,6)-(64,16) "
            "\"51\",\"52\",\"53\",\"54\",\"55\",\"56\",\"57\",\"58\",\"59\",\"60\" value 0\n"
            "button (15,18)-(25,20) \"Add\" cmYes default\n"
            "button (29,18)-(39,20) \"Clear\" cmNo\n"
            "button (43,18)-(53,20) \"Done\" cmCancel\n");
}

// Each column of ten boxes is one bit mask with its top box as bit 0. Boxes 1 and 10 give 1 + 512
// = 513, box 11 gives 1 in the second column, and box 60 gives 512 in the sixth. The numbers read
// back from the list show the reverse step, from column and bit to team number.
TEST_F(DivisionEditingTest, CheckedBoxesBecomeTheTeamNumbersAndNamesRefuseTheBar) {
  type("Ea|st");
  keys({kbTab});
  type("|North|");
  keys({kbTab});
  // Up on the top box wraps to the bottom one, so these keys check 1 and then 10.
  keys({kbSpace, kbUp, kbSpace});
  keys({kbTab, kbSpace});
  // Four tabs lead from the second column to the sixth, where Up wraps from 51 to 60.
  keys({kbTab, kbTab, kbTab, kbTab, kbUp, kbSpace});
  std::string shown;
  describeInto(shown);
  keys({kbEnter});
  // The accepted Add opens a fresh dialog, which this key closes; without it the command would
  // still be waiting.
  keys({kbEsc});
  addDivisions(league, file);
  ASSERT_EQ(names(league), "East/North;");
  EXPECT_EQ(teamNumbers(elements(league.divisions)[0]), (std::vector<std::int16_t>{1, 10, 11, 60}));
  EXPECT_TRUE(file.isModified());
  EXPECT_EQ(shown,
            "\"Division Information\" (6,1)-(74,22)\n"
            "input (8,3)-(31,4) 20 \"East\"\n"
            "label (8,2)-(24,3) \"Conference Name\" for 0\n"
            "input (37,3)-(60,4) 20 \"North\"\n"
            "label (37,2)-(51,3) \"Division Name\" for 2\n"
            "static (5,5)-(17,6) \"Team Numbers\"\n"
            "checkboxes (4,6)-(14,16) \" 1\",\" 2\",\" 3\",\" 4\",\" 5\",\" 6\",\" 7\",\" 8\",\" "
            "9\",\"10\" value 513\n"
            "checkboxes (14,6)-(24,16) "
            "\"11\",\"12\",\"13\",\"14\",\"15\",\"16\",\"17\",\"18\",\"19\",\"20\" value 1\n"
            "checkboxes (24,6)-(34,16) "
            "\"21\",\"22\",\"23\",\"24\",\"25\",\"26\",\"27\",\"28\",\"29\",\"30\" value 0\n"
            "checkboxes (34,6)-(44,16) "
            "\"31\",\"32\",\"33\",\"34\",\"35\",\"36\",\"37\",\"38\",\"39\",\"40\" value 0\n"
            "checkboxes (44,6)-(54,16) "
            "\"41\",\"42\",\"43\",\"44\",\"45\",\"46\",\"47\",\"48\",\"49\",\"50\" value 0\n"
            "*checkboxes (54,6)-(64,16) "
            "\"51\",\"52\",\"53\",\"54\",\"55\",\"56\",\"57\",\"58\",\"59\",\"60\" value 512\n"
            "button (15,18)-(25,20) \"Add\" cmYes default\n"
            "button (29,18)-(39,20) \"Clear\" cmNo\n"
            "button (43,18)-(53,20) \"Done\" cmCancel\n");
}

TEST_F(DivisionEditingTest, CheckBoxesOnTheScreen) {
  addDivision(league, withNumbers("East", "North", {1, 10, 11, 60}));
  std::string shown;
  keys({kbEnter});
  // The rectangle is in screen coordinates, while dialog bounds count from the desktop, one row
  // lower. The heading in row 5 of a dialog at desktop row 1 is therefore on screen row 1 + 1 + 5
  // = 7, and ten rows of boxes follow.
  screen.pushAction([&] { shown = screen.toString(TRect(8, 7, 72, 18)); });
  keys({kbEsc});
  modifyDivision(league, file);
  EXPECT_EQ(shown,
            "   Team Numbers                                                 \n"
            "   [X]  1    [X] 11    [ ] 21    [ ] 31    [ ] 41    [ ] 51     \n"
            "   [ ]  2    [ ] 12    [ ] 22    [ ] 32    [ ] 42    [ ] 52     \n"
            "   [ ]  3    [ ] 13    [ ] 23    [ ] 33    [ ] 43    [ ] 53     \n"
            "   [ ]  4    [ ] 14    [ ] 24    [ ] 34    [ ] 44    [ ] 54     \n"
            "   [ ]  5    [ ] 15    [ ] 25    [ ] 35    [ ] 45    [ ] 55     \n"
            "   [ ]  6    [ ] 16    [ ] 26    [ ] 36    [ ] 46    [ ] 56     \n"
            "   [ ]  7    [ ] 17    [ ] 27    [ ] 37    [ ] 47    [ ] 57     \n"
            "   [ ]  8    [ ] 18    [ ] 28    [ ] 38    [ ] 48    [ ] 58     \n"
            "   [ ]  9    [ ] 19    [ ] 29    [ ] 39    [ ] 49    [ ] 59     \n"
            "   [X] 10    [ ] 20    [ ] 30    [ ] 40    [ ] 50    [X] 60     \n");
}

// A refused Add keeps both names and the checked boxes, the focus on the conference name; the
// loop goes on after a mended or cleared dialog.
TEST_F(DivisionEditingTest, RefusedAddKeepsWhatWasTypedAndTheLoopGoesOn) {
  const struct {
    const char* conference;
    const char* division;
    const char* message;
  } rows[] = {
      {"", "", "Division Needs A Name ..."},
      {"East", "North", "Duplicate Division ..."},
  };
  // Makes the second row a duplicate. It goes straight into the list, so the file stays unmodified
  // until a dialog stores something.
  addDivision(league, Division("East", "North"));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    std::string message;
    std::string shown;
    std::string boxes;
    type(row.conference);
    keys({kbTab});
    type(row.division);
    // Space checks box 1 before Enter tries to add, so the refusal has a checked box to preserve:
    // the first column must still read 1 afterwards and the last one 0.
    keys({kbTab, kbSpace, kbEnter});
    answerRefusal(message, shown);
    atDialog([&boxes](TDialog& dialog) { boxes = describeDialog(dialog); });
    press("Done");
    addDivisions(league, file);
    // The leading \x03 is Turbo Vision's mark for a centred line; the line feed at the end comes
    // from answerMessage.
    EXPECT_EQ(message, std::string("\x03") + row.message + "\n");
    EXPECT_EQ(shown, std::string("*") + row.conference + "|" + row.division + "|");
    EXPECT_NE(
        boxes.find("\"51\",\"52\",\"53\",\"54\",\"55\",\"56\",\"57\",\"58\",\"59\",\"60\" value 0"),
        std::string::npos);
    EXPECT_NE(
        boxes.find("\" 1\",\" 2\",\" 3\",\" 4\",\" 5\",\" 6\",\" 7\",\" 8\",\" 9\",\"10\" value 1"),
        std::string::npos)
        << boxes;
    EXPECT_EQ(names(league), "East/North;");
    EXPECT_FALSE(file.isModified());
  }
  // The loop is now mended instead of left. East/North is refused, then one Tab from the
  // conference name and typing "South" stores East/South. The next passes start empty and store
  // "West/" and "/North", since one name is enough. The list keeps its own order, not the order of
  // entry, so the division with the empty conference name comes first.
  std::string message;
  type("East");
  keys({kbTab});
  type("North");
  keys({kbEnter});
  answerMessage(message);
  keys({kbTab});
  type("South");
  keys({kbEnter});
  type("West");
  keys({kbEnter});
  keys({kbTab});
  type("North");
  keys({kbEnter});
  press("Done");
  addDivisions(league, file);
  EXPECT_EQ(names(league), "/North;East/North;East/South;West/;");
  EXPECT_TRUE(file.isModified());
}

// "Clear" ends the pass without calling the add callback, so "East" is lost and "Done" closes the
// new, empty dialog.
TEST_F(DivisionEditingTest, ClearStoresNothing) {
  type("East");
  press("Clear");
  press("Done");
  addDivisions(league, file);
  EXPECT_EQ(names(league), "");
  EXPECT_FALSE(file.isModified());
}

TEST_F(DivisionEditingTest, PickListLayout) {
  addDivision(league, Division("East", "North"));
  addDivision(league, Division("West", "South"));
  std::string shown;
  std::string lines;
  describeInto(shown);
  // Covers the heading and the first two lines, 45 columns wide like the list. The dialog's (3,2)
  // is at 14 + 3 = 17 across and, with the row above the desktop, 1 + 1 + 2 = 4 down.
  screen.pushAction([&] { lines = screen.toString(TRect(17, 4, 62, 7)); });
  keys({kbEsc});
  deleteDivision(league, file);
  EXPECT_EQ(shown,
            "\"Delete Division\" (14,1)-(66,21)\n"
            "scrollbar (48,3)-(49,15)\n"
            "*list (3,3)-(48,15)\n"
            "static (3,2)-(48,3) \"  Conference             Division\"\n"
            "button (13,17)-(23,19) \"Delete\" cmOK default\n"
            "button (28,17)-(38,19) \"Cancel\" cmCancel\n");
  EXPECT_EQ(lines,
            "  Conference             Division            \n"
            "  East                 - North               \n"
            "  West                 - South               \n");
  EXPECT_EQ(names(league), "East/North;West/South;");
}

// The names "East" and "East " look the same in the padded list but are different divisions. Down
// chooses the second by its position, so exactly that one goes. The last division shows that
// removal works with the full stored name, although it is longer than a dialog's name field.
TEST_F(DivisionEditingTest, DeleteRemovesTheChosenDivision) {
  addDivision(league, withNumbers("East", "North", {1, 2}));
  addDivision(league, withNumbers("East ", "North", {3}));
  addDivision(league, Division("West", "A Division Longer Than Twenty"));
  keys({kbDown, kbEnter});
  deleteDivision(league, file);
  EXPECT_EQ(names(league), "East/North;West/A Division Longer Than Twenty;");
  EXPECT_TRUE(file.isModified());
  // The list now has two lines, so Down reaches the long-named division that was third before.
  keys({kbDown, kbEnter});
  deleteDivision(league, file);
  EXPECT_EQ(names(league), "East/North;");
}

// Enter in an empty list still counts as a choice; only looking up its line finds no division. The
// message is shown then, and the command returns without removing anything.
TEST_F(DivisionEditingTest, EmptyPickListReportsNonexistentDivision) {
  std::string message;
  keys({kbEnter});
  answerMessage(message);
  deleteDivision(league, file);
  EXPECT_EQ(message,
            "\x03"
            "Nonexistent Division ...\n");
  EXPECT_FALSE(file.isModified());
}

// 10 to 60 are the bottom boxes of the six columns, so each column shows bit 9, which is 512. 0
// and 75 have no box and do not appear in the dialog, but must be there after "Modify". The
// accepted dialog marks the file even though the division ends up the same.
TEST_F(DivisionEditingTest, ModifyShowsTheBoxesAndKeepsNumbersWithoutABox) {
  addDivision(league, withNumbers("East", "North", {0, 10, 20, 30, 40, 50, 60, 75}));
  std::string shown;
  keys({kbEnter});
  describeInto(shown);
  keys({kbEnter});
  modifyDivision(league, file);
  ASSERT_EQ(names(league), "East/North;");
  EXPECT_EQ(teamNumbers(elements(league.divisions)[0]),
            (std::vector<std::int16_t>{0, 10, 20, 30, 40, 50, 60, 75}));
  EXPECT_TRUE(file.isModified());
  EXPECT_EQ(shown,
            "\"Division Information\" (6,1)-(74,22)\n"
            "*input (8,3)-(31,4) 20 \"East\"\n"
            "label (8,2)-(24,3) \"Conference Name\" for 0\n"
            "input (37,3)-(60,4) 20 \"North\"\n"
            "label (37,2)-(51,3) \"Division Name\" for 2\n"
            "static (5,5)-(17,6) \"Team Numbers\"\n"
            "checkboxes (4,6)-(14,16) \" 1\",\" 2\",\" 3\",\" 4\",\" 5\",\" 6\",\" 7\",\" 8\",\" "
            "9\",\"10\" value 512\n"
            "checkboxes (14,6)-(24,16) "
            "\"11\",\"12\",\"13\",\"14\",\"15\",\"16\",\"17\",\"18\",\"19\",\"20\" value 512\n"
            "checkboxes (24,6)-(34,16) "
            "\"21\",\"22\",\"23\",\"24\",\"25\",\"26\",\"27\",\"28\",\"29\",\"30\" value 512\n"
            "checkboxes (34,6)-(44,16) "
            "\"31\",\"32\",\"33\",\"34\",\"35\",\"36\",\"37\",\"38\",\"39\",\"40\" value 512\n"
            "checkboxes (44,6)-(54,16) "
            "\"41\",\"42\",\"43\",\"44\",\"45\",\"46\",\"47\",\"48\",\"49\",\"50\" value 512\n"
            "checkboxes (54,6)-(64,16) "
            "\"51\",\"52\",\"53\",\"54\",\"55\",\"56\",\"57\",\"58\",\"59\",\"60\" value 512\n"
            "button (21,18)-(31,20) \"Modify\" cmYes default\n"
            "button (37,18)-(47,20) \"Cancel\" cmCancel\n");
}

TEST_F(DivisionEditingTest, ModifyReplacesTheCheckedNumbers) {
  addDivision(league, withNumbers("East", "North", {1, 2}));
  keys({kbEnter});
  // Two tabs reach the first column. Space unchecks 1, two Downs lead to 3 and Space checks it,
  // while 2 stays: {1, 2} becomes {2, 3}. A merge with the old numbers would wrongly keep 1.
  keys({kbTab, kbTab, kbSpace, kbDown, kbDown, kbSpace, kbEnter});
  modifyDivision(league, file);
  EXPECT_EQ(teamNumbers(elements(league.divisions)[0]), (std::vector<std::int16_t>{2, 3}));
}

// A new name changes the division's place: East stood before Middle, West comes after it. Number 4
// moves along, so it is looked for at index 1.
TEST_F(DivisionEditingTest, ModifyRenamesAndMovesTheDivision) {
  addDivision(league, withNumbers("East", "North", {4}));
  addDivision(league, Division("Middle", "Any"));
  keys({kbEnter});
  type("West");
  keys({kbEnter});
  modifyDivision(league, file);
  EXPECT_EQ(names(league), "Middle/Any;West/North;");
  EXPECT_EQ(teamNumbers(elements(league.divisions)[1]), (std::vector<std::int16_t>{4}));
  EXPECT_TRUE(file.isModified());
}

// Both names are 25 characters long and the fields hold 20. Since the fields come back just as
// they were filled, the stored names are kept whole while box 1 is added.
TEST_F(DivisionEditingTest, ModifyKeepsLongNamesLeftAsTheyWere) {
  addDivision(league, Division("A Conference Named Longer", "A Division Longer Than 20"));
  keys({kbEnter, kbTab, kbTab, kbSpace, kbEnter});
  modifyDivision(league, file);
  EXPECT_EQ(names(league), "A Conference Named Longer/A Division Longer Than 20;");
  EXPECT_EQ(teamNumbers(elements(league.divisions)[0]), (std::vector<std::int16_t>{1}));
}

TEST_F(DivisionEditingTest, ModifyOntoAnotherDivisionIsRefusedLeavingBoth) {
  addDivision(league, withNumbers("East", "North", {1}));
  addDivision(league, withNumbers("West", "North", {2}));
  std::string message;
  std::string shown;
  keys({kbEnter});
  type("West");
  // Checks box 2 as well, so that a partly applied change would show: East/North must still have
  // just number 1 after the refusal.
  keys({kbTab, kbTab, kbDown, kbSpace, kbEnter});
  answerRefusal(message, shown);
  press("Cancel");
  modifyDivision(league, file);
  EXPECT_EQ(shown, "*West|North|");
  EXPECT_EQ(names(league), "East/North;West/North;");
  EXPECT_EQ(teamNumbers(elements(league.divisions)[0]), (std::vector<std::int16_t>{1}));
  EXPECT_EQ(teamNumbers(elements(league.divisions)[1]), (std::vector<std::int16_t>{2}));
  // The literal is split because a hex escape takes every hex digit that follows, and the D of
  // "Duplicate" is one.
  EXPECT_EQ(message,
            "\x03"
            "Duplicate Division ...\n");
  EXPECT_FALSE(file.isModified());
}

// Names that are both emptied are refused; a division that came from the file with both names
// empty may still be modified.
TEST_F(DivisionEditingTest, ModifyRefusesOnlyNamesEmptiedByTheUser) {
  addDivision(league, withNumbers("East", "North", {1}));
  std::string message;
  std::string shown;
  // One Del empties each field, as its text is selected when the focus arrives.
  keys({kbEnter, kbDel, kbTab, kbDel, kbEnter});
  answerRefusal(message, shown);
  press("Cancel");
  modifyDivision(league, file);
  EXPECT_EQ(message,
            "\x03"
            "Division Needs A Name ...\n");
  EXPECT_EQ(shown, "*||");
  EXPECT_EQ(names(league), "East/North;");
  EXPECT_FALSE(file.isModified());
  // The second half needs a list with one nameless division, so that the first line of the pick
  // list is that one.
  clearLeague(league);
  addDivision(league, withNumbers("", "", {1}));
  // Leaves both empty names alone and checks box 2. The name check is skipped for untouched
  // fields, so the numbers become {1, 2}.
  keys({kbEnter, kbTab, kbTab, kbDown, kbSpace, kbEnter});
  modifyDivision(league, file);
  EXPECT_EQ(names(league), "/;");
  EXPECT_EQ(teamNumbers(elements(league.divisions)[0]), (std::vector<std::int16_t>{1, 2}));
  EXPECT_TRUE(file.isModified());
}

TEST_F(DivisionEditingTest, ModifyCancelledChangesNothing) {
  // 75 has no box, so this also shows that cancelling does not rebuild the numbers from the boxes.
  addDivision(league, withNumbers("East", "North", {75}));
  keys({kbEnter});
  type("West");
  press("Cancel");
  modifyDivision(league, file);
  EXPECT_EQ(names(league), "East/North;");
  EXPECT_EQ(teamNumbers(elements(league.divisions)[0]), (std::vector<std::int16_t>{75}));
  EXPECT_FALSE(file.isModified());
}

}  // namespace
