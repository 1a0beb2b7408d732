#include "editing/divisionediting.h"

#include <cstdint>

#include "editing/divisiondialog.h"
#include "editing/divisionpick.h"
#include "editing/message_internal.h"
#include "editing/recordfield_internal.h"
#include "tui/commands.h"

namespace {

// Adds to `changed` the numbers of `stored` that the dialog has no box for.
void keepUnboxedNumbers(Division& stored, Division& changed) {
  std::int16_t number = 0;
  resetTeamNumbers(stored);
  while (nextTeamNumber(stored, number) == 0) {
    if (number < kLowestBoxedTeam || number > kHighestBoxedTeam) {
      addTeamNumber(changed, number);
    }
  }
}

}  // namespace

void addDivisions(League& league, LeagueFile& file) {
  for (;;) {
    DivisionRecord record{};
    const ushort command = divisionDialog(record, false);
    if (command == cmCancel) {
      return;
    }
    if (command != cmYes) {
      continue;
    }
    Division division(fieldText(record.conferenceName), fieldText(record.divisionName));
    boxesToDivision(record, division);
    if (addDivision(league, division) != 0) {
      showError("Duplicate Division ...");
    } else {
      file.setModified(true);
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
  if (divisionDialog(record, true) != cmYes) {
    return;
  }
  Division changed(keptOrTyped(record.conferenceName, old.conferenceName),
                   keptOrTyped(record.divisionName, old.divisionName));
  boxesToDivision(record, changed);
  keepUnboxedNumbers(old, changed);
  if (compareDivisions(changed, old) == 0) {
    removeDivision(league, old);
    addDivision(league, changed);
    file.setModified(true);
    return;
  }
  if (addDivision(league, changed) != 0) {
    showError("Duplicate Division ...");
    return;
  }
  removeDivision(league, old);
  file.setModified(true);
}
