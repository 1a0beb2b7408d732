#include "editing/gameediting.h"

#include <string>
#include <utility>

#include "editing/gamedialog.h"
#include "editing/gamepick.h"
#include "editing/message_internal.h"
#include "editing/recordfield_internal.h"
#include "editing/stepname.h"
#include "model/clash.h"
#include "model/datetime.h"
#include "reports/gametext.h"
#include "reportviews/enterdate.h"
#include "tui/commands.h"

namespace {

DayHalf typedHalf(std::uint16_t radio) { return radio == kMorning ? DayHalf::am : DayHalf::pm; }

// The radio value a stored half shows: "AM" for am, "PM" for anything else.
std::uint16_t shownHalf(DayHalf half) { return half == DayHalf::am ? kMorning : kAfternoon; }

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

// Whether any of the three date fields (of the hour, minute and AM/PM) differs from what the
// Modify dialog was filled in with from the stored date (time).
bool dateTouched(const Date& date, const GameWhenFields& when) {
  return !cameBackAsFilled(when.month, std::to_string(date.month)) ||
         !cameBackAsFilled(when.day, std::to_string(date.day)) ||
         !cameBackAsFilled(when.year, std::to_string(date.year));
}

bool timeTouched(const Time& time, const GameWhenFields& when) {
  return !cameBackAsFilled(when.hour, std::to_string(time.hour)) ||
         !cameBackAsFilled(when.minute, std::to_string(time.minute)) ||
         when.half != shownHalf(time.half);
}

// The game as the Modify dialog leaves it, `old` being the game it was filled from. The date (the
// three date fields) and the time (hour, minute and AM/PM) each stay whole when none of their
// controls changed; otherwise they are built again, an untouched control giving its stored value.
Game modifiedGame(const Game& old, const GameModifyRecord& record) {
  Game changed = old;
  const Date& date = old.date;
  if (dateTouched(date, record.when)) {
    // A fresh date, so nothing of a week date (its week number) stays behind the calendar one.
    changed.date = Date{};
    setCalendar(changed.date, keptOrTypedNumber(record.when.month, date.month),
                keptOrTypedNumber(record.when.day, date.day),
                keptOrTypedNumber(record.when.year, date.year));
  }
  const Time& time = old.time;
  if (timeTouched(time, record.when)) {
    const bool halfUntouched = record.when.half == shownHalf(time.half);
    setTime(changed.time, keptOrTypedNumber(record.when.hour, time.hour),
            keptOrTypedNumber(record.when.minute, time.minute),
            halfUntouched ? time.half : typedHalf(record.when.half));
  }
  changed.location = keptOrTyped(record.notes.location, old.location);
  changed.comment = keptOrTyped(record.notes.comment, old.comment);
  return changed;
}

// The refusal of a date (a time) that is not real, naming the field to mend; none for a real one.
template <class Record>
TRefusal refuseUnrealDate(const Record& record, const Date& date) {
  return refuseUnrealDate(record, date, record.when.month, record.when.day, record.when.year);
}

template <class Record>
TRefusal refuseUnrealTime(const Record& record, const Time& time) {
  switch (unrealTimePart(time)) {
    case TimePart::none:
      return TRefusal{};
    case TimePart::minute:
      return refuse("Invalid Time ...", record, record.when.minute);
    case TimePart::hour:
    case TimePart::half:
      return refuse("Invalid Time ...", record, record.when.hour);
  }
  return TRefusal{};
}

bool hasTeam(const OrderedList<Team>& teams, std::int16_t number) {
  Team team(number);
  return teams.find(team, compareTeams) == 0;
}

// The refusal of an Add Game record: a date or time that is not real, a team number that no team
// of the list bears, or the same team twice; none when the game may be stored.
TRefusal refuseNewGame(const GameAddRecord& record, const Game& game,
                       const OrderedList<Team>& teams) {
  if (TRefusal refusal = refuseUnrealDate(record, game.date); refusal.refused()) {
    return refusal;
  }
  if (TRefusal refusal = refuseUnrealTime(record, game.time); refusal.refused()) {
    return refusal;
  }
  if (!hasTeam(teams, game.home)) {
    return refuse("Nonexistent Team ...", record, record.home);
  }
  if (!hasTeam(teams, game.visitor)) {
    return refuse("Nonexistent Team ...", record, record.visitor);
  }
  if (game.home == game.visitor) {
    return refuse("Team Cannot Play Itself ...", record, record.visitor);
  }
  return TRefusal{};
}

// What stands in the way of storing `game` among the games of its date, `replaced` (the stored
// form of a game being moved, or null) aside: the same game already there is refused with
// "Duplicate Game ..."; a clash asks whether to store it all the same, naming the other game, and
// No declines. None when the game may be stored.
template <class Record>
TRefusal refuseClash(const OrderedList<Game>& games, const OrderedList<Team>& teams,
                     const Game& game, const Game* replaced, const Record& record) {
  Game same = game;
  if (games.find(same, compareGames) == 0 &&
      (replaced == nullptr || !sameScheduledGame(same, *replaced))) {
    return refuse("Duplicate Game ...", record, record.when.month);
  }
  const Clash clash = firstClash(game, games, replaced);
  if (clash.kind == ClashKind::none) return TRefusal{};
  const char* what =
      clash.kind == ClashKind::slotTaken ? "Field Taken By ..." : "Team Already Plays ...";
  if (askWarningYesNo({what, gameText(*clash.other, TeamNames(teams))}, "Store Anyway?") == cmYes) {
    return TRefusal{};
  }
  return decline(record, record.when.month);
}

// Stores the game the Modify dialog's record makes of `old` (see modifyGame). Only a date (time)
// that was touched must be real.
TRefusal storeModifiedGame(League& league, const Game& old, const GameModifyRecord& record,
                           LeagueFile& file) {
  const OrderedList<Game>& games = league.games;
  const OrderedList<Team>& teams = league.teams;
  const Game changed = modifiedGame(old, record);
  if (dateTouched(old.date, record.when)) {
    if (TRefusal refusal = refuseUnrealDate(record, changed.date); refusal.refused()) {
      return refusal;
    }
  }
  if (timeTouched(old.time, record.when)) {
    if (TRefusal refusal = refuseUnrealTime(record, changed.time); refusal.refused()) {
      return refusal;
    }
  }
  // A game left in its slot meets no game it did not meet before.
  const bool sameSlot = changed.date == old.date && changed.time == old.time &&
                        oneLocation(changed.location, old.location);
  if (!sameSlot) {
    if (TRefusal refusal = refuseClash(games, teams, changed, &old, record); refusal.refused()) {
      return refusal;
    }
  }
  LeagueChange change;
  if (changed.date == old.date && changed.time == old.time) {
    change.update(league, changed, compareGames);
  } else if (change.insert(league, changed, compareGames) != 0) {
    return refuse("Duplicate Game ...", record, record.when.month);
  } else {
    change.remove(league, old, sameGame);
  }
  file.record({gameStepName("Modify Game", old, teams), std::move(change)});
  return TRefusal{};
}

}  // namespace

void addGames(League& league, LeagueFile& file) {
  const OrderedList<Game>& games = league.games;
  const OrderedList<Team>& teams = league.teams;
  const Acceptance<GameAddRecord> add = [&league, &games, &teams,
                                         &file](const GameAddRecord& record) {
    Date date;
    setCalendar(date, typedNumber(record.when.month), typedNumber(record.when.day),
                typedNumber(record.when.year));
    Time time;
    setTime(time, typedNumber(record.when.hour), typedNumber(record.when.minute),
            typedHalf(record.when.half));
    const Game game(date, time, typedNumber(record.home), typedNumber(record.visitor),
                    fieldText(record.notes.location), fieldText(record.notes.comment));
    if (TRefusal refusal = refuseNewGame(record, game, teams); refusal.refused()) {
      return refusal;
    }
    if (TRefusal refusal = refuseClash(games, teams, game, nullptr, record); refusal.refused()) {
      return refusal;
    }
    LeagueChange change;
    if (change.insert(league, game, compareGames) != 0) {
      return refuse("Duplicate Game ...", record, record.when.month);
    }
    file.record({gameStepName("Add Game", game, teams), std::move(change)});
    return TRefusal{};
  };
  for (;;) {
    GameAddRecord record{};
    if (gameDialog(record, add) == cmCancel) {
      return;
    }
  }
}

void deleteGame(League& league, LeagueFile& file) {
  Game game;
  if (pickGame(league, game, "Delete", "Delete Game", GameFilter::all) != cmOK) {
    return;
  }
  const bool played = game.played == 1;
  if (played && askWarning("Game Has Already Been Played ...", "Delete?") != cmOK) {
    return;
  }
  LeagueChange change;
  if (change.remove(league, game, sameGame) != 0) {
    return;
  }
  if (played) {
    change.takeBackResult(league, game.home, game.visitor, game.homeScore, game.visitorScore);
  }
  file.record({gameStepName("Delete Game", game, league.teams), std::move(change)});
}

void modifyGame(League& league, LeagueFile& file) {
  Game old;
  if (pickGame(league, old, "Modify", "Modify Game", GameFilter::all) != cmOK) {
    return;
  }
  modifyChosenGame(league, file, old);
}

void modifyChosenGame(League& league, LeagueFile& file, const Game& old) {
  const OrderedList<Team>& teams = league.teams;
  GameModifyRecord record{};
  fillGameRecord(old, record);
  gameDialog(record, old, teams, [&league, &old, &file](const GameModifyRecord& typed) {
    return storeModifiedGame(league, old, typed, file);
  });
}
