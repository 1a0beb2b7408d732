/*
 * Drives the editing dialogs from a script and turns what they show into text that a test can
 * compare. The steps are queued before the command starts and run later, while its modal dialog is
 * reading input, so each looks up the front dialog only when its turn comes. Results arrive in
 * strings the test passed by reference; these must outlive the script and are filled only once the
 * command has run. Teams and games go straight into the lists.
 */
#include "editing/editingtest.h"

#include <sstream>
#include <utility>

#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/desktop.h"
#include "tui/frame.h"
#include "tui/inputline.h"
#include "tui/label.h"
#include "tui/listbox.h"
#include "tui/program.h"
#include "tui/scrollbar.h"
#include "tui/statictext.h"

namespace {

std::string bounds(const TView& view) {
  const TRect r = view.getBounds();
  std::ostringstream out;
  out << '(' << r.a.x << ',' << r.a.y << ")-(" << r.b.x << ',' << r.b.y << ')';
  return out.str();
}

std::string commandName(ushort command) {
  switch (command) {
    case cmOK:
      return "cmOK";
    case cmCancel:
      return "cmCancel";
    case cmYes:
      return "cmYes";
    case cmNo:
      return "cmNo";
    default:
      return std::to_string(command);
  }
}

std::string items(const TCluster& cluster) {
  std::string all;
  for (int item = 0; item < cluster.itemCount(); ++item) {
    // Puts the comma before every item but the first, giving "AM","PM".
    all += (item == 0 ? "\"" : ",\"") + cluster.itemText(item) + '"';
  }
  return all;
}

// Null when the desktop has no current view or when that view is not a dialog.
TDialog* frontDialog() { return dynamic_cast<TDialog*>(TProgram::deskTop->current); }

}  // namespace

std::string describeDialog(TDialog& dialog) {
  // Leaving the frame out makes a control's position here the number that labels refer to, counted
  // from 0.
  std::vector<TView*> controls;
  for (TView* view : dialog.subviews()) {
    if (dynamic_cast<TFrame*>(view) == nullptr) {
      controls.push_back(view);
    }
  }
  std::ostringstream out;
  out << '"' << dialog.title << "\" " << bounds(dialog) << '\n';
  for (TView* view : controls) {
    out << (view == dialog.current ? "*" : "");
    // The first cast that fits decides the line, so a derived type has to be tried before its
    // base, as TLabel before TStaticText.
    if (auto* line = dynamic_cast<TInputLine*>(view)) {
      out << "input " << bounds(*line) << ' ' << line->maxLen() << " \"" << line->text() << '"';
    } else if (auto* label = dynamic_cast<TLabel*>(view)) {
      // Searches for the linked control's position. A label inserted right after the dialog's
      // first input line prints "for 0"; a link that is not among the controls prints their count.
      int link = 0;
      while (link < static_cast<int>(controls.size()) && controls[link] != label->link()) {
        ++link;
      }
      out << "label " << bounds(*label) << " \"" << label->getText() << "\" for " << link;
    } else if (auto* text = dynamic_cast<TStaticText*>(view)) {
      out << "static " << bounds(*text) << " \"" << text->getText() << '"';
    } else if (auto* button = dynamic_cast<TButton*>(view)) {
      out << "button " << bounds(*button) << " \"" << button->title() << "\" "
          << commandName(button->command())
          << ((button->flags() & bfDefault) != 0 ? " default" : "");
    } else if (auto* checks = dynamic_cast<TCheckBoxes*>(view)) {
      out << "checkboxes " << bounds(*checks) << ' ' << items(*checks) << " value "
          << checks->value;
    } else if (auto* radios = dynamic_cast<TRadioButtons*>(view)) {
      out << "radio " << bounds(*radios) << ' ' << items(*radios) << " value " << radios->value;
    } else if (auto* list = dynamic_cast<TListBox*>(view)) {
      out << "list " << bounds(*list);
    } else if (dynamic_cast<TScrollBar*>(view) != nullptr) {
      out << "scrollbar " << bounds(*view);
    } else {
      out << "view " << bounds(*view);
    }
    out << '\n';
  }
  return out.str();
}

std::string inputLines(TDialog& dialog) {
  std::string all;
  for (TView* view : dialog.subviews()) {
    if (auto* line = dynamic_cast<TInputLine*>(view)) {
      // With the focus on a first field holding East and an empty second one, the result is
      // "*East||".
      all += (view == dialog.current ? "*" : "") + line->text() + '|';
    }
  }
  return all;
}

void EditingTest::inputLinesInto(std::string& out) {
  atDialog([&out](TDialog& dialog) { out += inputLines(dialog); });
}

void EditingTest::answerRefusal(std::string& message, std::string& shown) {
  // The message box has to be closed first; only then is the refusing dialog in front again for
  // its input lines to be read.
  answerMessage(message);
  inputLinesInto(shown);
}

void EditingTest::atDialog(std::function<void(TDialog&)> look) {
  // `look` is moved into the action because atDialog returns long before the action runs. The
  // assertion leaves only the lambda, so without a dialog the test fails here and `look` is not
  // called.
  screen.pushAction([look = std::move(look)] {
    TDialog* dialog = frontDialog();
    ASSERT_NE(dialog, nullptr) << "no dialog in front";
    look(*dialog);
  });
}

void EditingTest::describeInto(std::string& out) {
  atDialog([&out](TDialog& dialog) { out += describeDialog(dialog); });
}

void EditingTest::press(std::string_view title) {
  // The title is copied into the lambda, as the caller's text may be gone when the step runs. It
  // must match exactly, with the tildes that mark the hotkey, such as "~O~K".
  atDialog([title = std::string(title)](TDialog& dialog) {
    for (TView* view : dialog.subviews()) {
      auto* button = dynamic_cast<TButton*>(view);
      if (button != nullptr && button->title() == title) {
        button->press();
        // Stops at the first match, so one step presses one button and the failure below is not
        // reached.
        return;
      }
    }
    ADD_FAILURE() << "no button " << title << " in " << describeDialog(dialog);
  });
}

void EditingTest::answerMessage(std::string& out, std::string_view button) {
  // Queues two steps, the reading before the press, because the press closes the box and its text
  // with it.
  atDialog([&out](TDialog& dialog) {
    for (TView* view : dialog.subviews()) {
      if (auto* text = dynamic_cast<TStaticText*>(view)) {
        out += text->getText() + '\n';
      }
    }
  });
  press(button);
}

void EditingTest::answerYesIfAsked() {
  // Does not use atDialog, which would fail the test when no dialog is open. Here a missing dialog
  // or Yes button just uses up the step.
  screen.pushAction([] {
    TDialog* dialog = frontDialog();
    if (dialog == nullptr) return;
    for (TView* view : dialog->subviews()) {
      auto* button = dynamic_cast<TButton*>(view);
      if (button != nullptr && button->title() == "~Y~es") {
        button->press();
        return;
      }
    }
  });
}

void EditingTest::addTeam(std::int16_t number, std::string name) {
  // A team that compares equal to one already in the list fails the test. The assertion ends only
  // this helper, and the calling test goes on.
  ASSERT_EQ(teams.insert(Team(number, std::move(name), "", "", ""), compareTeams), 0);
}

void EditingTest::addGame(const Game& game) { ASSERT_EQ(games.insert(game, compareGames), 0); }

void EditingTest::addPlayedGame(Game game, std::int16_t homeScore, std::int16_t visitorScore) {
  // The score is set before the insertion so that the list receives the game as played. The teams'
  // records are kept apart from it and need their own update.
  setScore(game, homeScore, visitorScore);
  addGame(game);
  applyResult(teams, game.home, game.visitor, homeScore, visitorScore);
}

Game scheduled(std::int16_t month, std::int16_t day, std::int16_t hour, std::int16_t home,
               std::int16_t visitor) {
  Date date;
  // Year, minutes and half of the day are fixed, so two calls with the same month, day and hour
  // give games at the same time.
  setCalendar(date, month, day, 92);
  Time time;
  setTime(time, hour, 0, DayHalf::pm);
  return Game(date, time, home, visitor);
}
