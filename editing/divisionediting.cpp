/*
 * Adds, deletes and modifies divisions, each change going through a LeagueChange that is handed to
 * the file with a step name once it has succeeded. For adding and modifying, the checks and the
 * change itself run inside the dialog's accept callback, so a refusal can leave the dialog open.
 * Deleting and modifying start from a copy of the picked division, which then serves to find the
 * stored one.
 */
#include "editing/divisionediting.h"

#include <cstdint>
#include <utility>

#include "editing/divisiondialog.h"
#include "editing/divisionpick.h"
#include "editing/recordfield_internal.h"
#include "editing/stepname.h"
#include "tui/commands.h"

namespace {

// Adds to `changed` the numbers of `stored` that the dialog has no box for.
void keepUnboxedNumbers(Division& stored, Division& changed) {
  std::int16_t number = 0;
  // The walk's position is kept in the division, and divisionToBoxes has already walked this one
  // to its end. Without the reset no number would be found.
  resetTeamNumbers(stored);
  while (nextTeamNumber(stored, number) == 0) {
    if (number < kLowestBoxedTeam || number > kHighestBoxedTeam) {
      addTeamNumber(changed, number);
    }
  }
}

// Stores the division the Modify dialog's record makes of `old` (see modifyDivision).
TRefusal storeModifiedDivision(League& league, Division& old, const DivisionRecord& record,
                               LeagueFile& file) {
  // True only when neither name was edited. A division stored with two empty names can therefore
  // still have its team numbers changed.
  const bool namesKept = cameBackAsFilled(record.conferenceName, old.conferenceName) &&
                         cameBackAsFilled(record.divisionName, old.divisionName);
  Division changed(keptOrTyped(record.conferenceName, old.conferenceName),
                   keptOrTyped(record.divisionName, old.divisionName));
  if (!namesKept && changed.conferenceName.empty() && changed.divisionName.empty()) {
    return refuse("Division Needs A Name ...", record, record.conferenceName);
  }
  // `changed` starts without numbers, so a box the user cleared drops its team. A number such as
  // 75 never appeared in the dialog and would be lost too if it were not copied over from `old`.
  boxesToDivision(record, changed);
  keepUnboxedNumbers(old, changed);
  LeagueChange change;
  // With equal keys the old division has to go first, or the new one would be refused as its
  // duplicate. With different keys the new one is added first, so that a clash with another
  // division is found while the old one is still stored and nothing has to be put back.
  if (compareDivisions(changed, old) == 0) {
    change.removeDivision(league, old);
    change.addDivision(league, changed);
  } else if (change.addDivision(league, changed) != 0) {
    return refuse("Duplicate Division ...", record, record.conferenceName);
  } else {
    change.removeDivision(league, old);
  }
  file.record({divisionStepName("Modify Division", old), std::move(change)});
  return TRefusal{};
}

}  // namespace

void addDivisions(League& league, LeagueFile& file) {
  const Acceptance<DivisionRecord> add = [&league, &file](const DivisionRecord& record) {
    Division division(fieldText(record.conferenceName), fieldText(record.divisionName));
    if (division.conferenceName.empty() && division.divisionName.empty()) {
      return refuse("Division Needs A Name ...", record, record.conferenceName);
    }
    boxesToDivision(record, division);
    LeagueChange change;
    // Nonzero means the division was not stored, so the change is dropped unrecorded.
    if (change.addDivision(league, division) != 0) {
      return refuse("Duplicate Division ...", record, record.conferenceName);
    }
    file.record({divisionStepName("Add Division", division), std::move(change)});
    return TRefusal{};
  };
  for (;;) {
    // A new record for each pass, because runDialog copies the typed fields back into it. Clear
    // and a successful Add both simply come round to here.
    DivisionRecord record{};
    if (divisionDialog(record, false, add) == cmCancel) {
      return;
    }
  }
}

void deleteDivision(League& league, LeagueFile& file) {
  Division division;
  if (pickDivision(league, division, "Delete", "Delete Division") != cmOK) {
    return;
  }
  LeagueChange change;
  if (change.removeDivision(league, division) == 0) {
    file.record({divisionStepName("Delete Division", division), std::move(change)});
  }
}

void modifyDivision(League& league, LeagueFile& file) {
  Division old;
  if (pickDivision(league, old, "Modify", "Modify Division") != cmOK) {
    return;
  }
  DivisionRecord record{};
  fillField(record.conferenceName, old.conferenceName);
  fillField(record.divisionName, old.divisionName);
  divisionToBoxes(old, record);
  // The returned command is not needed: the callback has already stored the change by the time the
  // dialog ends. Its references to locals hold because the dialog runs to its end within this
  // call.
  divisionDialog(record, true, [&league, &old, &file](const DivisionRecord& typed) {
    return storeModifiedDivision(league, old, typed, file);
  });
}
