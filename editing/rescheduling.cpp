/*
 * Three menu commands are carried out here, each by gathering a choice through modal dialogs,
 * having the schedule functions work out which games it concerns, and changing the league after
 * the last dialog is accepted. Helpers in the unnamed namespace build the dialogs and turn games
 * into pick list lines, whose position is the index of the choice. Moves and deletions fill a
 * LeagueChange, which is handed to the LeagueFile as one named undo step, and not at all when no
 * game was changed. The "Other Date" choice leaves this path and passes the game to
 * modifyChosenGame.
 */
#include "editing/rescheduling.h"

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editing/dialog_internal.h"
#include "editing/divisionpick.h"
#include "editing/gameediting.h"
#include "editing/gamepick.h"
#include "editing/message_internal.h"
#include "editing/picklist_internal.h"
#include "editing/recordfield_internal.h"
#include "editing/stepname.h"
#include "model/clash.h"
#include "reports/field.h"
#include "reports/teamlookup.h"
#include "reportviews/enterdate.h"
#include "schedule/freeslots.h"
#include "schedule/gameselection.h"
#include "tui/cluster.h"
#include "tui/commands.h"
#include "tui/sitem.h"

namespace {

constexpr short kSlotPickWidth = 50;
// The heading has to match the columns of writeSlotLine: the date ends at column 11, the time at
// 19 and the location starts at 21, counted from 0.
constexpr std::string_view kSlotPickHeading = "Day     Date    Time Location";
constexpr short kMovePickWidth = 72;
// Lines up with what writeMoveStart and moveLines write: the home name starts at column 17, the
// visitor at 30, the new date field at 44 and the new location at 61, counted from 0. The last
// three depend on kMoveNameWidth being 10, so a change of that width needs a new heading.
constexpr std::string_view kMovePickHeading =
    "    Date    Time Home         Visitor       New Date    Time Location";
// The names a move's line shows of each team.
constexpr std::size_t kMoveNameWidth = 10;

// Every count but 1 takes the plural, so a postponement in which no game finds a slot is titled
// "Move 0 Games?".
std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "Sat  3/14/26  6:00pm North Fld" (no day for a week date).
void writeSlotLine(std::ostream& out, const Game& slot) {
  constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // weekday is asked for a real date only; the three blanks used otherwise keep the date in its
  // column.
  out << (isRealDate(slot.date) ? kDays[weekday(slot.date)] : "   ") << ' ';
  writeDate(out, slot.date);
  out << ' ';
  writeTime(out, slot.time);
  out << ' ' << slot.location << '\n';
}

// " 3/07/26  6:00pm Hawks      v Lions      ->  3/14/26  7:30pm South", the names cut to fit.
void writeMoveStart(std::ostream& out, const Game& game, const OrderedList<Team>& teams) {
  writeDate(out, game.date);
  out << ' ';
  writeTime(out, game.time);
  out << ' '
      << alignLeft(lookUpTeam(teams, game.home).name.substr(0, kMoveNameWidth), kMoveNameWidth)
      << " v "
      << alignLeft(lookUpTeam(teams, game.visitor).name.substr(0, kMoveNameWidth), kMoveNameWidth);
}

// Moves come first, then the games that stay. The text is there to be read before confirming:
// postponeDate looks at the command of the pick list and not at its line, so the order here
// carries no meaning for it.
std::string moveLines(const PostponePlan& plan, const OrderedList<Team>& teams) {
  std::ostringstream lines;
  for (const GameMove& move : plan.moves) {
    writeMoveStart(lines, move.from, teams);
    lines << " -> ";
    writeDate(lines, move.to.date);
    lines << ' ';
    writeTime(lines, move.to.time);
    lines << ' ' << move.to.location << '\n';
  }
  for (const Game& game : plan.stranded) {
    writeMoveStart(lines, game, teams);
    lines << " no free slot: stays\n";
  }
  return lines.str();
}

// The distinct locations of the games, as the clash rules tell them apart, in list order.
std::vector<std::string> locationsOf(const std::vector<Game>& games) {
  std::vector<std::string> locations;
  for (const Game& game : games) {
    // Plain equality is tested as well because sameLocation can be false for a location compared
    // with itself (chooseLocation checks for that). Without it, two games with such a location
    // would list it twice.
    const bool known = std::any_of(locations.begin(), locations.end(), [&](const std::string& l) {
      return l == game.location || sameLocation(l, game.location);
    });
    if (!known) locations.push_back(game.location);
  }
  return locations;
}

// The location whose games are postponed: empty for all. False when the pick list was cancelled.
bool chooseLocation(const League& league, const Date& date, std::string& location) {
  std::vector<Game> games;
  for (const Game& game : league.games) {
    // Played games are left out, so a location where everything has been played is not offered.
    if (game.played != 1 && sameDay(game.date, date)) games.push_back(game);
  }
  const std::vector<std::string> locations = locationsOf(games);
  // These cases return with the location untouched, which means all locations because postponeDate
  // passes an empty string.
  if (locations.size() < 2 ||
      std::any_of(locations.begin(), locations.end(),
                  [](const std::string& l) { return !sameLocation(l, l); })) {
    return true;  // one location, or games at none that a location would not take
  }
  std::string lines = "All Locations\n";
  for (const std::string& each : locations) lines += each + "\n";
  const PickChoice choice = runPickList(24, "Postpone Date", "Location", "Select", lines);
  // The line is checked before the cast below, which would turn a negative one into a huge index.
  if (choice.command != cmOK || choice.line < 0) return false;
  location = choice.line == 0 ? "" : locations[static_cast<std::size_t>(choice.line - 1)];
  return true;
}

// The "Delete Games" dialog's record, packed as its controls lay it out: the first and the last
// date (month, day and year of at most 2 characters), which teams (radio: all teams, one
// division) and the unplayed-only check box (bit 0).
struct [[gnu::packed]] DeleteGamesRecord {
  // Each date field holds two characters and the terminating null.
  char fromMonth[3];
  char fromDay[3];
  char fromYear[3];
  char toMonth[3];
  char toDay[3];
  char toYear[3];
  std::uint16_t teams;
  std::uint16_t unplayed;
};

// The radio buttons store the index of the chosen item, and "One division" is the second of the
// two.
constexpr std::uint16_t kOneDivisionOnly = 1;

// Data passes between the record and the controls in the order the controls are inserted, so the
// date fields, radio buttons and check box must keep the order of the DeleteGamesRecord fields.
ushort deleteGamesDialog(DeleteGamesRecord& record, const Acceptance<DeleteGamesRecord>& accept) {
  auto dialog = makeDialog(TRect(0, 0, 50, 15), "Delete Games");
  insertStaticText(*dialog, TRect(3, 3, 13, 4), "From Date");
  insertDateFields(*dialog, 14, 3);
  insertStaticText(*dialog, TRect(3, 5, 13, 6), "To Date");
  insertDateFields(*dialog, 14, 5);
  insertStaticText(*dialog, TRect(27, 3, 47, 4), "(empty: no limit)");
  dialog->insert(new TRadioButtons(TRect(3, 7, 23, 9), items({"All teams", "One division"})));
  dialog->insert(new TCheckBoxes(TRect(25, 7, 47, 8), items({"Unplayed games only"})));
  insertButton(*dialog, TRect(12, 11, 22, 13), "Delete", cmYes, bfDefault);
  insertButton(*dialog, TRect(27, 11, 37, 13), "Cancel", cmCancel, bfNormal);
  return runDialog(*dialog, record, accept);
}

// A date of the dialog: none when all three fields are empty, else the date they name.
std::optional<Date> typedDate(const char (&month)[3], const char (&day)[3], const char (&year)[3]) {
  // Only three empty fields mean no limit. A month typed alone still becomes a Date, which
  // readDeleteRecord then has checked by refuseUnrealDate.
  if (fieldText(month).empty() && fieldText(day).empty() && fieldText(year).empty()) {
    return std::nullopt;
  }
  Date date;
  setCalendar(date, typedNumber(month), typedNumber(day), typedNumber(year));
  return date;
}

TRefusal readDeleteRecord(const DeleteGamesRecord& record, GameSelection& selection) {
  // Start afresh on each reading. The division that deleteChosenGames sets after the dialog would
  // otherwise still limit a later choice of all teams.
  selection = GameSelection{};
  selection.from = typedDate(record.fromMonth, record.fromDay, record.fromYear);
  selection.to = typedDate(record.toMonth, record.toDay, record.toYear);
  if (selection.from) {
    if (TRefusal refusal = refuseUnrealDate(record, *selection.from, record.fromMonth,
                                            record.fromDay, record.fromYear);
        refusal.refused()) {
      return refusal;
    }
  }
  if (selection.to) {
    if (TRefusal refusal =
            refuseUnrealDate(record, *selection.to, record.toMonth, record.toDay, record.toYear);
        refusal.refused()) {
      return refusal;
    }
  }
  // Equal dates pass, so a single day can be given as both limits. The refusal names the month of
  // the last date as the field to return to.
  if (selection.from && selection.to && *selection.to < *selection.from) {
    return refuse("From Date After To Date ...", record, record.toMonth);
  }
  selection.unplayedOnly = (record.unplayed & 1U) != 0;
  return TRefusal{};
}

// The "Days" dialog: the days of the week (Sunday to Saturday) whose free slots are listed, ticked
// as `days` holds them; OK with at least one ticked keeps the new ones.
void chooseDays(Weekdays& days) {
  std::uint16_t ticked = 0;
  for (std::size_t day = 0; day < days.size(); ++day) {
    // Bit n stands for day n with Sunday as 0, so Friday alone gives 1 << 5 = 32.
    if (days[day]) ticked = static_cast<std::uint16_t>(ticked | 1U << day);
  }
  auto dialog = makeDialog(TRect(0, 0, 30, 14), "Days");
  dialog->insert(new TCheckBoxes(TRect(3, 2, 27, 9),
                                 items({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})));
  insertButton(*dialog, TRect(3, 10, 13, 12), "OK", cmOK, bfDefault);
  insertButton(*dialog, TRect(16, 10, 26, 12), "Cancel", cmCancel, bfNormal);
  if (runDialog(*dialog, &ticked) != cmOK || ticked == 0) return;
  for (std::size_t day = 0; day < days.size(); ++day) days[day] = (ticked >> day & 1U) != 0;
}

}  // namespace

void rescheduleGame(League& league, LeagueFile& file) {
  Game game;
  if (pickGame(league, game, "Select", "Reschedule Game", GameFilter::unplayed) != cmOK) {
    return;
  }
  Weekdays days = playedWeekdays(league);
  std::vector<Game> slots;
  // cmNo is the "Days..." button's command; starting with it makes the loop run the first time.
  PickChoice choice{cmNo, -1};
  while (choice.command == cmNo) {
    // The slots are replaced on each pass, so the chosen line always indexes the list that was
    // shown last.
    slots = freeSlots(league, game, {game.date, days, kSlotsListed});
    // The pick list still opens after this message, because its buttons are the way to other
    // weekdays or a typed date.
    if (slots.empty()) showError("No Free Slot After " + dateText(game.date) + " ...");
    std::ostringstream lines;
    for (const Game& slot : slots) writeSlotLine(lines, slot);
    choice = runPickList(kSlotPickWidth, "Free Slots", kSlotPickHeading, "Move", lines.str(),
                         {"Other Date", "Days..."});
    if (choice.command == cmNo) chooseDays(days);
  }
  if (choice.command == cmYes) {
    modifyChosenGame(league, file, game);
    return;
  }
  // The list may be empty, so OK alone does not prove that a slot was chosen.
  if (choice.command != cmOK || choice.line < 0) return;
  const GameMove move{game, slots[static_cast<std::size_t>(choice.line)]};
  LeagueChange change;
  if (moveGames(league, std::span(&move, 1), change) == 1) {
    // `game` is a copy taken before the move, so the step is named after the old date.
    file.record({gameStepName("Reschedule Game", game, league.teams), std::move(change)});
  }
}

void postponeDate(League& league, LeagueFile& file) {
  Date date;
  if (enterDate(date) != cmOK) return;
  std::string location;
  if (!chooseLocation(league, date, location)) return;
  const PostponePlan plan = planPostponement(league, date, location);
  // Both lists are tested: when games exist but none finds a slot, the list still opens to show
  // that they stay.
  if (plan.moves.empty() && plan.stranded.empty()) {
    showError("No Unplayed Game On " + dateText(date) + " ...");
    return;
  }
  const std::string title =
      "Postpone " + dateText(date) + ": Move " + counted(plan.moves.size(), "Game", "Games") + "?";
  const PickChoice choice =
      runPickList(kMovePickWidth, title, kMovePickHeading, "~Y~es", moveLines(plan, league.teams));
  if (choice.command != cmOK) return;
  LeagueChange change;
  // The step is named with the number moveGames reports, not with the number planned.
  const std::size_t moved = moveGames(league, plan.moves, change);
  if (moved > 0) {
    file.record({postponeStepName(date, moved), std::move(change)});
  }
}

void deleteChosenGames(League& league, LeagueFile& file) {
  // Record and selection live outside the loop: the record keeps what was typed when the dialog
  // opens again, and `accept` refers to the selection and fills it while the dialog runs.
  DeleteGamesRecord record{};
  GameSelection selection;
  const Acceptance<DeleteGamesRecord> accept = [&selection](const DeleteGamesRecord& typed) {
    return readDeleteRecord(typed, selection);
  };
  for (;;) {
    if (deleteGamesDialog(record, accept) != cmYes) return;
    if (record.teams == kOneDivisionOnly) {
      Division division;
      // Cancelling the division list goes back to the dialog instead of ending the command.
      if (pickDivision(league, division, "Select", "Delete Games") != cmOK) continue;
      selection.division = division;
    }
    // This is a separate list of copies, so deleteGames can change the league's own list while
    // working through it.
    const std::vector<Game> games = selectGames(league, selection);
    if (games.empty()) {
      showError("No Game Is Chosen ...");
      continue;
    }
    const auto played = static_cast<std::size_t>(std::count_if(
        games.begin(), games.end(), [](const Game& game) { return game.played == 1; }));
    // Any answer but Yes ends the command, unlike an empty choice, which returns to the dialog.
    if (askYesNo({counted(games.size(), "Game", "Games") + " (" + std::to_string(played) +
                      " Played) ...",
                  "", "Delete Them?"}) != cmYes) {
      return;
    }
    LeagueChange change;
    const std::size_t deleted = deleteGames(league, games, change);
    if (deleted > 0) file.record({deleteGamesStepName(deleted), std::move(change)});
    return;
  }
}
