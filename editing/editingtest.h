#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "leaguefile/leaguefile.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"
#include "terminal/memorydriver.h"
#include "tui/application.h"
#include "tui/dialog.h"

// The modal dialog's title, bounds on the desktop and, one line each in insertion order, every
// control with its bounds and what it holds; the focused control is marked with "*", a label
// names the position of the control it belongs to (the frame not counted).
std::string describeDialog(TDialog& dialog);

// The texts of the dialog's input lines in insertion order, each followed by "|", the focused one
// led by "*": what a user still sees typed, and where the cursor is.
std::string inputLines(TDialog& dialog);

// An application on an 80 x 25 in-memory screen and an empty league, to run the editing commands
// on scripted input. The script is queued first; the command then runs until it is used up (every
// dialog still open then ends as if cancelled).
class EditingTest : public ::testing::Test {
 protected:
  void keys(std::initializer_list<ushort> codes) { screen.pushKeys(codes); }
  void type(std::string_view text) { screen.pushText(text); }
  // Calls `look` with the dialog in front when the script reaches this point.
  void atDialog(std::function<void(TDialog&)> look);
  // Appends the description of the dialog in front to `out` when the script reaches this point.
  void describeInto(std::string& out);
  // Presses the button with that title in the dialog in front when the script reaches this point.
  void press(std::string_view title);
  // Appends the text of the message box in front to `out` (then a line feed) and presses the
  // button with the given title.
  void answerMessage(std::string& out, std::string_view button = "~O~K");
  // Presses "Yes" in the box in front if it has one when the script reaches this point (a question
  // that may or may not come, such as a clash's).
  void answerYesIfAsked();
  // Appends inputLines of the dialog in front to `out` when the script reaches this point.
  void inputLinesInto(std::string& out);
  // After an action the dialog refuses: the message box's text into `message` (answered with OK),
  // then what the dialog still shows into `shown` (inputLines).
  void answerRefusal(std::string& message, std::string& shown);

  // Adds teams and games straight to the lists (not through the dialogs); a played game's result
  // is applied to its teams' records.
  void addTeam(std::int16_t number, std::string name);
  void addGame(const Game& game);
  void addPlayedGame(Game game, std::int16_t homeScore, std::int16_t visitorScore);

  MemoryDriver screen{80, 25};
  TApplication app{screen};
  League league;
  // The league's lists, as the tests look at them.
  OrderedList<Team>& teams = league.teams;
  OrderedList<Game>& games = league.games;
  LeagueFile file;
};

// An unplayed game on month/day/92 at hour:00pm.
Game scheduled(std::int16_t month, std::int16_t day, std::int16_t hour, std::int16_t home,
               std::int16_t visitor);

// Every element of the list, in list order.
template <typename T>
std::vector<T> elements(const OrderedList<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}
