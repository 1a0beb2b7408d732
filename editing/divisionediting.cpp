/*
 * Runs the division commands by carrying data from a dialog record or the pick list into a
 * Division and from there into the league's list. Add and modify give the dialog a callback for
 * the typed record: an empty TRefusal accepts it, a filled one keeps the dialog open. Picked
 * divisions are copies, so the list changes only through addDivision and removeDivision.
 */
#include "editing/divisionediting.h"

#include <cstdint>

#include "editing/divisiondialog.h"
#include "editing/divisionpick.h"
#include "editing/recordfield_internal.h"
#include "tui/commands.h"

namespace {

// Adds to `changed` the numbers of `stored` that the dialog has no box for.
void keepUnboxedNumbers(Division& stored, Division& changed) {
  std::int16_t number = 0;
  // The walk uses a position kept in `stored`, hence the reset first and the non-const parameter.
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
  const bool namesKept = cameBackAsFilled(record.conferenceName, old.conferenceName) &&
                         cameBackAsFilled(record.divisionName, old.divisionName);
  Division changed(keptOrTyped(record.conferenceName, old.conferenceName),
                   keptOrTyped(record.divisionName, old.divisionName));
  // Untouched fields skip this check, so a stored division without names can still get other
  // numbers.
  if (!namesKept && changed.conferenceName.empty() && changed.divisionName.empty()) {
    return refuse("Division Needs A Name ...", record, record.conferenceName);
  }
  boxesToDivision(record, changed);
  // Must precede both ways of storing below: the record cannot carry numbers such as 0 or 75, and
  // `old` is their source.
  keepUnboxedNumbers(old, changed);
  // With unchanged names the old entry would make the add a duplicate, so it is removed first.
  if (compareDivisions(changed, old) == 0) {
    removeDivision(league, old);
    addDivision(league, changed);
    file.setModified(true);
    return TRefusal{};
  }
  // With new names the add comes first: when it is refused, the old division is still in the list.
  if (addDivision(league, changed) != 0) {
    return refuse("Duplicate Division ...", record, record.conferenceName);
  }
  removeDivision(league, old);
  file.setModified(true);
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
    if (addDivision(league, division) != 0) {
      return refuse("Duplicate Division ...", record, record.conferenceName);
    }
    file.setModified(true);
    return TRefusal{};
  };
  for (;;) {
    DivisionRecord record{};
    // Any other result, "Clear" included, starts another pass with a zeroed record.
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
  if (removeDivision(league, division) == 0) {
    file.setModified(true);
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
  divisionDialog(record, true, [&league, &old, &file](const DivisionRecord& typed) {
    return storeModifiedDivision(league, old, typed, file);
  });
}
