#include "editing/gameediting.h"

#include <string>

#include "editing/gamedialog.h"
#include "editing/gamepick.h"
#include "editing/message_internal.h"
#include "editing/recordfield_internal.h"
#include "model/datetime.h"
#include "tui/commands.h"

namespace {

DayHalf typedHalf(std::uint16_t radio) { return radio == kMorning ? DayHalf::am : DayHalf::pm; }

// The radio value a stored half shows: "AM" for am, "PM" for anything else.
std::uint16_t shownHalf(DayHalf half) { return half == DayHalf::am ? kMorning : kAfternoon; }

// 0 only for the very game the pick list gave: the same game seen from either side. Dates compare
// by the kind of the left-hand one, so a week date and a calendar date can be "equal" one way
// only; removing by this match never takes a game just inserted beside the old one.
std::int16_t sameGame(const Game& key, const Game& stored) {
  return compareGames(key, stored) == 0 && compareGames(stored, key) == 0 ? 0 : 1;
}

void fillGameRecord(const Game& game, GameModifyRecord& record) {
  fillField(record.when.month, std::to_string(game.date.month));
  fillField(record.when.day, std::to_string(game.date.day));
  fillField(record.when.year, std::to_string(game.date.year));
  fillField(record.when.hour, std::to_string(game.time.hour));
  fillField(record.when.minute, std::to_string(game.time.minute));
  record.when.half = shownHalf(game.time.half);
  fillField(record.notes.location, game.location);
  fillField(record.notes.comment, game.comment);
}

// The game as the Modify dialog leaves it, `old` being the game it was filled from. The date (the
// three date fields) and the time (hour, minute and AM/PM) each stay whole when none of their
// controls changed; otherwise they are built again, an untouched control giving its stored value.
Game modifiedGame(const Game& old, const GameModifyRecord& record) {
  Game changed = old;
  const Date& date = old.date;
  if (!cameBackAsFilled(record.when.month, std::to_string(date.month)) ||
      !cameBackAsFilled(record.when.day, std::to_string(date.day)) ||
      !cameBackAsFilled(record.when.year, std::to_string(date.year))) {
    // A fresh date, so nothing of a week date (its week number) stays behind the calendar one.
    changed.date = Date{};
    setCalendar(changed.date, keptOrTypedNumber(record.when.month, date.month),
                keptOrTypedNumber(record.when.day, date.day),
                keptOrTypedNumber(record.when.year, date.year));
  }
  const Time& time = old.time;
  const bool halfUntouched = record.when.half == shownHalf(time.half);
  if (!cameBackAsFilled(record.when.hour, std::to_string(time.hour)) ||
      !cameBackAsFilled(record.when.minute, std::to_string(time.minute)) || !halfUntouched) {
    setTime(changed.time, keptOrTypedNumber(record.when.hour, time.hour),
            keptOrTypedNumber(record.when.minute, time.minute),
            halfUntouched ? time.half : typedHalf(record.when.half));
  }
  changed.location = keptOrTyped(record.notes.location, old.location);
  changed.comment = keptOrTyped(record.notes.comment, old.comment);
  return changed;
}

}  // namespace

void addGames(OrderedList<Game>& games, LeagueFile& file) {
  for (;;) {
    GameAddRecord record{};
    const ushort command = gameDialog(record);
    if (command == cmCancel) {
      return;
    }
    if (command != cmYes) {
      continue;
    }
    Date date;
    setCalendar(date, typedNumber(record.when.month), typedNumber(record.when.day),
                typedNumber(record.when.year));
    Time time;
    setTime(time, typedNumber(record.when.hour), typedNumber(record.when.minute),
            typedHalf(record.when.half));
    const Game game(date, time, typedNumber(record.home), typedNumber(record.visitor),
                    fieldText(record.notes.location), fieldText(record.notes.comment));
    if (games.insert(game, compareGames) != 0) {
      showError("Duplicate Game ...");
    } else {
      file.setModified(true);
    }
  }
}

void deleteGame(OrderedList<Game>& games, OrderedList<Team>& teams, LeagueFile& file) {
  Game game;
  if (pickGame(games, teams, game, "Delete", "Delete Game", GameFilter::all) != cmOK) {
    return;
  }
  const bool played = game.played == 1;
  if (played && askWarning("Game Has Already Been Played ...", "Delete?") != cmOK) {
    return;
  }
  if (games.remove(game, sameGame) != 0) {
    return;
  }
  if (played) {
    takeBackResult(teams, game.home, game.visitor, game.homeScore, game.visitorScore);
  }
  file.setModified(true);
}

void modifyGame(OrderedList<Game>& games, OrderedList<Team>& teams, LeagueFile& file) {
  Game old;
  if (pickGame(games, teams, old, "Modify", "Modify Game", GameFilter::all) != cmOK) {
    return;
  }
  GameModifyRecord record{};
  fillGameRecord(old, record);
  if (gameDialog(record, old, teams) != cmYes) {
    return;
  }
  const Game changed = modifiedGame(old, record);
  if (changed.date == old.date && changed.time == old.time) {
    if (games.update(changed, compareGames) == 0) {
      file.setModified(true);
    }
    return;
  }
  if (games.insert(changed, compareGames) != 0) {
    showError("Duplicate Game ...");
    return;
  }
  games.remove(old, sameGame);
  file.setModified(true);
}
