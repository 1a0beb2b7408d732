/*
 * Builds and runs the Team Information dialog for adding or modifying a team. Both entry points
 * share one builder and differ in the number row, the buttons and whether an acceptance check
 * guards the closing button.
 */
#include "editing/teamdialog.h"

#include <string>

#include "editing/dialog_internal.h"
#include "model/team.h"

namespace {

// The dialog with the controls both modes share after the number, the modify mode's number text
// and the mode's buttons.
std::unique_ptr<TCheckedDialog> teamInformation(bool modify, std::string_view numberText) {
  auto dialog = makeDialog(TRect(0, 0, 44, 16), "Team Information");
  if (modify) {
    // The number is plain text here and carries no data, which matches the modify record starting
    // at the name.
    insertStaticText(*dialog, TRect(2, 2, 20, 3), std::string(" Team Number:  ") += numberText);
  } else {
    TInputLine* number = insertInputLine(*dialog, TRect(15, 2, 21, 3), 3);
    insertLabel(*dialog, TRect(2, 2, 14, 3), "Team Number", number);
  }
  // Turbo Vision moves data between record and controls in order of insertion, so name, coach,
  // phone and comment must be inserted in the order of the record's fields.
  TInputLine* name = insertTextLine(*dialog, TRect(15, 4, 34, 5), kTeamNameLength);
  insertLabel(*dialog, TRect(4, 4, 14, 5), "Team Name", name);
  TInputLine* coach = insertTextLine(*dialog, TRect(15, 6, 34, 7), kTeamCoachLength);
  insertLabel(*dialog, TRect(8, 6, 14, 7), "Coach", coach);
  TInputLine* phone = insertTextLine(*dialog, TRect(15, 8, 32, 9), kTeamPhoneLength);
  insertLabel(*dialog, TRect(8, 8, 14, 9), "Phone", phone);
  TInputLine* comment = insertTextLine(*dialog, TRect(15, 10, 30, 11), kTeamCommentLength);
  insertLabel(*dialog, TRect(6, 10, 14, 11), "Comment", comment);
  if (modify) {
    insertModifyButtons(*dialog, 13, 9, 25);
  } else {
    insertAddButtons(*dialog, 13, 3, 17, 31);
  }
  return dialog;
}

}  // namespace

ushort teamDialog(TeamAddRecord& record, const Acceptance<TeamAddRecord>& add) {
  auto dialog = teamInformation(false, {});
  return runDialog(*dialog, record, add);
}

ushort teamDialog(TeamModifyRecord& record, std::string_view numberText) {
  // Runs without an acceptance check: the four texts have no rule to break, so Modify closes the
  // dialog at once.
  auto dialog = teamInformation(true, numberText);
  return runDialog(*dialog, &record);
}
