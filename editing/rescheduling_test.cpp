/*
 * These tests run the reschedule, postpone and delete commands against a small league by scripting
 * the user. Keys, button presses and dialog inspections are queued first, in the order the dialogs
 * will open, and the command called afterwards uses them up. The inspections write into local
 * strings, which are compared once the command has returned. Successful changes are also undone
 * and redone, to prove that each command left a single undo step.
 */
#include "editing/rescheduling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/editingtest.h"
#include "terminal/keys.h"
#include "tui/picklistdialog.h"

namespace {

// The 6 is the hour, shown as 6:00pm. Tests also use this with an empty location just to name a
// pairing for slots().
Game at(std::int16_t month, std::int16_t day, std::int16_t home, std::int16_t visitor,
        const char* location) {
  Game game = scheduled(month, day, 6, home, visitor);
  game.location = location;
  return game;
}

// Fridays of March 2092 (the 7th is one) at 6:00pm on two fields.
class ReschedulingTest : public EditingTest {
 protected:
  void SetUp() override {
    for (std::int16_t number = 1; number <= 4; ++number) {
      // Team numbers start at 1 and the names at index 0, so team 1 is Hawks and team 4 is Bears.
      addTeam(number, std::vector<std::string>{"Hawks", "Lions", "Owls", "Bears"}[number - 1]);
    }
    addGame(at(3, 7, 1, 2, "North"));
    addGame(at(3, 7, 3, 4, "South"));
    // This game keeps Hawks and Owls busy on the 14th, so neither game of the 7th can move there
    // and the first free Friday for both is the 21st.
    addGame(at(3, 14, 1, 3, "North"));
    // Taken after the last game is added, since expectOneStep compares the undone league with it.
    atStart = listed();
  }

  // The pick list's title, heading and lines when the script reaches this point.
  void pickListInto(std::string& out) {
    // The lambda runs later, inside the command, so the string passed in must outlive that call.
    // The cast to a reference throws if another kind of dialog is open at this point, which
    // exposes a script out of step.
    atDialog([&out](TDialog& dialog) {
      auto& pick = dynamic_cast<TPickListDialog&>(dialog);
      out += pick.title + "\n";
      for (int line = 0; line < pick.lines->getCount(); ++line) {
        out += std::string(pick.lines->at(line)) + "\n";
      }
    });
  }

  void typeDate(const char* month, const char* day, const char* year) {
    type(month);
    keys({kbTab});
    type(day);
    keys({kbTab});
    type(year);
    // Enter accepts the dialog, so the next queued input goes to whatever opens after it.
    keys({kbEnter});
  }

  // Every game's date, teams and location, in list order.
  std::string listed() {
    std::string text;
    for (const Game& each : elements(games)) {
      text += dateText(each.date) + " " + std::to_string(each.home) + "-" +
              std::to_string(each.visitor) + " " + each.location + ";";
    }
    return text;
  }

  // The command was one undo step of that name: undone, the games are as the test began and
  // nothing is left to save; redone, as the command left them.
  void expectOneStep(const std::string& name) {
    // Call this right after the command, with no other recorded change in the test. The checks
    // after undo rely on that: canUndo being false shows that there was one step and not several.
    EXPECT_EQ(file.history().undoName(), name);
    const std::string after = listed();
    file.undo(league);
    EXPECT_EQ(listed(), atStart);
    EXPECT_FALSE(file.isModified());
    EXPECT_FALSE(file.history().canUndo());
    file.redo(league);
    EXPECT_EQ(listed(), after);
    EXPECT_TRUE(file.isModified());
  }

  std::string atStart;

  std::string slots(const Game& game) {
    std::string text;
    for (const Game& each : elements(games)) {
      // Games are matched by their teams alone, so a game is found wherever it has moved to, and a
      // deleted one gives an empty string.
      if (each.home == game.home && each.visitor == game.visitor) {
        text += dateText(each.date) + " " + each.location + ";";
      }
    }
    return text;
  }
};

TEST_F(ReschedulingTest, RescheduleMovesTheGameToTheChosenFreeSlot) {
  std::string shown;
  keys({kbEnter});  // 3/07/92 Hawks v Lions
  pickListInto(shown);
  // One Down from the first slot chooses the second, South on 3/21.
  keys({kbDown, kbEnter});
  rescheduleGame(league, file);
  // Cuts out the title and the first slot. The title's newline is at index 10, so the inner search
  // starts at 12 and finds the end of the next line.
  EXPECT_EQ(shown.substr(0, shown.find('\n', shown.find('\n') + 1 + 1)),
            "Free Slots\nFri  3/21/92  6:00pm North");
  // Both fields of one Friday are listed before the next Friday.
  EXPECT_TRUE(shown.find("Fri  3/21/92  6:00pm South\nFri  3/28/92  6:00pm North\n") !=
              std::string::npos)
      << shown;
  EXPECT_EQ(slots(at(3, 7, 1, 2, "")), "3/21/92 South;");
  EXPECT_EQ(slots(at(3, 7, 3, 4, "")), "3/07/92 South;");
  EXPECT_TRUE(file.isModified());
  expectOneStep("Reschedule Game 3/07/92 Hawks v Lions");
}

// "Days..." lists the Saturdays instead of the Fridays the league plays on.
TEST_F(ReschedulingTest, DaysListsTheSlotsOfOtherWeekdays) {
  std::string days;
  std::string shown;
  keys({kbEnter});
  press("Days...");
  describeInto(days);
  // Five Downs go from Sunday to Friday, where the space clears the tick; one more Down and a
  // space tick Saturday, and Enter presses the default OK.
  keys({kbDown, kbDown, kbDown, kbDown, kbDown, ' ', kbDown, ' ', kbEnter});
  pickListInto(shown);
  // Esc on the second slot list ends the command, so changing the weekdays alone must leave the
  // league unmodified.
  keys({kbEsc});
  rescheduleGame(league, file);
  // Friday, the day the league plays, ticked to begin with.
  EXPECT_EQ(days,
            "\"Days\" (25,4)-(55,18)\n"
            "*checkboxes (3,2)-(27,9) \"Sun\",\"Mon\",\"Tue\",\"Wed\",\"Thu\",\"Fri\",\"Sat\" value 32\n"
            "button (3,10)-(13,12) \"OK\" cmOK default\n"
            "button (16,10)-(26,12) \"Cancel\" cmCancel\n");
  EXPECT_TRUE(shown.starts_with("Free Slots\nSat  3/08/92  6:00pm North\nSat  3/08/92  6:00pm South\n"
                                "Sat  3/15/92  6:00pm North\n"))
      << shown;
  // Clearing Friday must remove its slots, not just add the Saturdays.
  EXPECT_EQ(shown.find("Fri"), std::string::npos) << shown;
  EXPECT_FALSE(file.isModified());
}

TEST_F(ReschedulingTest, OtherDateOpensTheGameDialogAndCancelChangesNothing) {
  std::string title;
  keys({kbEnter});
  press("Other Date");
  atDialog([&title](TDialog& dialog) { title = dialog.title; });
  keys({kbEsc});
  rescheduleGame(league, file);
  EXPECT_EQ(title, "Game Information");
  // The second run cancels at the slot list itself, so the checks below cover both ways out.
  keys({kbEnter, kbEsc});
  rescheduleGame(league, file);
  EXPECT_EQ(slots(at(3, 7, 1, 2, "")), "3/07/92 North;");
  EXPECT_FALSE(file.isModified());
}

TEST_F(ReschedulingTest, PostponeShowsTheMovesAndYesMakesThem) {
  std::string locations;
  std::string moves;
  // The script answers three dialogs in turn: the date, the location list (shown because the 7th
  // has games on two fields) and the list of moves.
  typeDate("3", "7", "92");
  pickListInto(locations);
  keys({kbEnter});  // all locations
  pickListInto(moves);
  keys({kbEnter});
  postponeDate(league, file);
  EXPECT_EQ(locations, "Postpone Date\nAll Locations\nNorth\nSouth\n");
  EXPECT_EQ(moves,
            "Postpone 3/07/92: Move 2 Games?\n"
            " 3/07/92  6:00pm Hawks      v Lions      ->  3/21/92  6:00pm South\n"
            " 3/07/92  6:00pm Owls       v Bears      ->  3/21/92  6:00pm North\n");
  // Hawks and Owls play at North on 3/14/92: each game takes the field its teams had least.
  EXPECT_EQ(slots(at(3, 7, 1, 2, "")), "3/21/92 South;");
  EXPECT_EQ(slots(at(3, 7, 3, 4, "")), "3/21/92 North;");
  EXPECT_TRUE(file.isModified());
  expectOneStep("Postpone 3/07/92 (2 games)");
}

TEST_F(ReschedulingTest, PostponeOfOneLocationAndCancelAndADateWithoutGames) {
  typeDate("3", "7", "92");
  keys({kbDown, kbDown, kbEnter});  // South
  keys({kbEsc});
  postponeDate(league, file);
  EXPECT_EQ(slots(at(3, 7, 3, 4, "")), "3/07/92 South;");
  EXPECT_FALSE(file.isModified());

  std::string moves;
  typeDate("3", "7", "92");
  keys({kbDown, kbDown, kbEnter});
  pickListInto(moves);
  keys({kbEnter});
  postponeDate(league, file);
  EXPECT_EQ(moves,
            "Postpone 3/07/92: Move 1 Game?\n"
            " 3/07/92  6:00pm Owls       v Bears      ->  3/21/92  6:00pm South\n");
  // The game at North on the same date stays, so the location did limit the plan.
  EXPECT_EQ(slots(at(3, 7, 1, 2, "")), "3/07/92 North;");

  std::string message;
  // No game is on the 8th, so no location list opens and the message comes straight after the
  // date.
  typeDate("3", "8", "92");
  answerMessage(message);
  postponeDate(league, file);
  EXPECT_EQ(message, "\x03No Unplayed Game On 3/08/92 ...\n");
}

TEST_F(ReschedulingTest, DeleteGamesAsksWithTheCountAndRefusesBadDates) {
  std::string refusal;
  std::string shown;
  std::string question;
  type("3");
  keys({kbTab});
  type("14");
  keys({kbTab});
  type("92");
  keys({kbTab});
  type("3");
  keys({kbTab});
  type("8");
  keys({kbTab});
  type("92");
  keys({kbEnter});
  answerRefusal(refusal, shown);
  // The refusal leaves the typed values in place and the focus on the last date's month, so one
  // Tab and a new day are enough to correct the range to 3/14 through 3/20, which holds one game.
  keys({kbTab});  // from the month of the last date to its day
  type("20");
  keys({kbEnter});
  answerMessage(question, "~Y~es");
  deleteChosenGames(league, file);
  EXPECT_EQ(refusal,
            "\x03"
            "From Date After To Date ...\n");
  EXPECT_EQ(shown, "3|14|92|*3|8|92|");
  EXPECT_EQ(question,
            "\x03"
            "1 Game (0 Played) ...\n\x03\n\x03"
            "Delete Them?\n");
  EXPECT_EQ(elements(games).size(), 2U);
  EXPECT_EQ(slots(at(3, 14, 1, 3, "")), "");
  EXPECT_TRUE(file.isModified());
  expectOneStep("Delete Games (1 game)");
}

TEST_F(ReschedulingTest, DeleteGamesOfNoGameSaysSo) {
  std::string message;
  // Only the first date is typed. All the games are in March, so a range open from April 1 takes
  // none.
  type("4");
  keys({kbTab});
  type("1");
  keys({kbTab});
  type("92");
  keys({kbEnter});
  answerMessage(message);
  // The dialog opens again after the message, so the script has to cancel it for the command to
  // return.
  keys({kbEsc});
  deleteChosenGames(league, file);
  EXPECT_EQ(message, "\x03No Game Is Chosen ...\n");
  EXPECT_EQ(elements(games).size(), 3U);
  EXPECT_FALSE(file.isModified());
}

}  // namespace
