/*
 * Converts between a division's team numbers and check-box bits, and runs the dialog that shows
 * them. columnItems, divisionToBoxes and boxesToDivision share one numbering and have to change
 * together: team 37 has index 36, so it is bit 6 of column 3. The caller fills the record before
 * divisionDialog and reads the numbers back out of it afterwards or in `accept`.
 */
#include "editing/divisiondialog.h"

#include <string>

#include "editing/dialog_internal.h"
#include "model/division.h"
#include "tui/cluster.h"
#include "tui/sitem.h"

namespace {

constexpr int kBoxColumns = 6;
constexpr int kBoxesPerColumn = 10;

// The items of column k: the numbers 10k+1 to 10k+10, a one-digit number led by a blank.
TSItem* columnItems(int column) {
  TSItem* items = nullptr;
  // Counts down because each new item is put in front of the list so far. Column 2 makes 30 first
  // and 21 last, so 21 heads the list.
  for (int bit = kBoxesPerColumn - 1; bit >= 0; --bit) {
    std::string text = std::to_string(column * kBoxesPerColumn + bit + 1);
    if (text.size() < 2) {
      text.insert(0, 1, ' ');
    }
    items = new TSItem(text, items);
  }
  return items;
}

}  // namespace

void divisionToBoxes(Division& division, DivisionRecord& record) {
  for (std::uint16_t& column : record.boxes) {
    column = 0;
  }
  std::int16_t number = 0;
  resetTeamNumbers(division);
  while (nextTeamNumber(division, number) == 0) {
    // Keeps the index inside the record: 61 would give column 6, one past the last, and 0 a
    // negative index.
    if (number < kLowestBoxedTeam || number > kHighestBoxedTeam) {
      continue;
    }
    const int index = number - 1;
    record.boxes[index / kBoxesPerColumn] |=
        static_cast<std::uint16_t>(1U << (index % kBoxesPerColumn));
  }
}

void boxesToDivision(const DivisionRecord& record, Division& division) {
  // Only adds: numbers the division already holds are not removed, so callers start from one
  // without numbers.
  for (int column = 0; column < kBoxColumns; ++column) {
    for (int bit = 0; bit < kBoxesPerColumn; ++bit) {
      if ((record.boxes[column] & (1U << bit)) != 0) {
        addTeamNumber(division, static_cast<std::int16_t>(column * kBoxesPerColumn + bit + 1));
      }
    }
  }
}

ushort divisionDialog(DivisionRecord& record, bool modify,
                      const Acceptance<DivisionRecord>& accept) {
  auto dialog = makeDialog(TRect(0, 0, 68, 21), "Division Information");
  TInputLine* conference = insertTextLine(*dialog, TRect(8, 3, 31, 4), kDivisionNameLength);
  insertLabel(*dialog, TRect(8, 2, 24, 3), "Conference Name", conference);
  TInputLine* division = insertTextLine(*dialog, TRect(37, 3, 60, 4), kDivisionNameLength);
  insertLabel(*dialog, TRect(37, 2, 51, 3), "Division Name", division);
  insertStaticText(*dialog, TRect(5, 5, 17, 6), "Team Numbers");
  // The boxes follow the two names, as in DivisionRecord. Their left edges run from 4 to 54, so
  // the last column ends at 64 in the 68-column dialog.
  for (int column = 0; column < kBoxColumns; ++column) {
    const int left = 4 + column * kBoxesPerColumn;
    dialog->insert(new TCheckBoxes(TRect(left, 6, left + 10, 16), columnItems(column)));
  }
  if (modify) {
    insertModifyButtons(*dialog, 18, 21, 37);
  } else {
    insertAddButtons(*dialog, 18, 15, 29, 43);
  }
  return runDialog(*dialog, record, accept);
}
