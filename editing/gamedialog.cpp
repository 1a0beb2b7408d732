/*
 * Builds the game dialog in its two forms. Both begin with dateAndTime and end with notes; between
 * them the add form has input lines for the team numbers, while the modify form only shows the
 * team names and so cannot change them. The order of insertion is also the order of the record's
 * fields, so a change in a shared helper affects both record types.
 */
#include "editing/gamedialog.h"

#include <memory>
#include <string>

#include "editing/dialog_internal.h"
#include "model/game.h"
#include "reports/teamlookup.h"
#include "tui/cluster.h"
#include "tui/sitem.h"

namespace {

// The date and time controls both modes begin with.
std::unique_ptr<TCheckedDialog> dateAndTime() {
  auto dialog = makeDialog(TRect(0, 0, 50, 18), "Game Information");
  insertDateFields(*dialog, 4, 3);
  TInputLine* hour = insertInputLine(*dialog, TRect(24, 3, 29, 4), 2);
  insertLabel(*dialog, TRect(24, 2, 27, 3), "Hr", hour);
  insertStaticText(*dialog, TRect(29, 3, 30, 4), ":");
  TInputLine* minute = insertInputLine(*dialog, TRect(30, 3, 35, 4), 2);
  insertLabel(*dialog, TRect(30, 2, 33, 3), "Mn", minute);
  // The radio buttons hold the position of the chosen item, 0 for AM and 1 for PM.
  dialog->insert(
      new TRadioButtons(TRect(38, 2, 46, 4), new TSItem("AM", new TSItem("PM", nullptr))));
  return dialog;
}

// The location and comment lines both modes end with.
void notes(TDialog& dialog) {
  // Both lines refuse the bar, unlike the date and time fields. Location goes in before comment,
  // as the records expect.
  TInputLine* location = insertTextLine(dialog, TRect(19, 10, 32, 11), kGameLocationLength);
  insertLabel(dialog, TRect(9, 10, 18, 11), "Location", location);
  TInputLine* comment = insertTextLine(dialog, TRect(19, 12, 34, 13), kGameCommentLength);
  insertLabel(dialog, TRect(10, 12, 18, 13), "Comment", comment);
}

}  // namespace

ushort gameDialog(GameAddRecord& record, const Acceptance<GameAddRecord>& add) {
  auto dialog = dateAndTime();
  // Home before visitor, between the time and the notes, matches the record.
  TInputLine* home = insertInputLine(*dialog, TRect(19, 6, 25, 7), 3);
  insertLabel(*dialog, TRect(8, 6, 18, 7), "Home Team", home);
  TInputLine* visitor = insertInputLine(*dialog, TRect(19, 8, 25, 9), 3);
  insertLabel(*dialog, TRect(4, 8, 18, 9), "Visiting Team", visitor);
  notes(*dialog);
  insertAddButtons(*dialog, 15, 6, 20, 34);
  return runDialog(*dialog, record, add);
}

ushort gameDialog(GameModifyRecord& record, const Game& game, const OrderedList<Team>& teams,
                  const Acceptance<GameModifyRecord>& modify) {
  auto dialog = dateAndTime();
  // The texts start in the same columns as the add form's labels. This one spans 29 columns and
  // its lead takes 13, the visitor's 33 and 17, so both leave 16 columns for the name.
  insertStaticText(*dialog, TRect(8, 6, 37, 7),
                   std::string(" Home Team:  ") += lookUpTeam(teams, game.home).name);
  insertStaticText(*dialog, TRect(4, 8, 37, 9),
                   std::string(" Visiting Team:  ") += lookUpTeam(teams, game.visitor).name);
  notes(*dialog);
  // Ten columns each, the buttons fill 13 to 23 and 27 to 37, leaving 13 columns free on either
  // side of the 50.
  insertModifyButtons(*dialog, 15, 13, 27);
  return runDialog(*dialog, record, modify);
}
