#pragma once

#include <cstdint>

#include "editing/dialog_internal.h"
#include "model/division.h"
#include "model/team.h"
#include "terminal/types.h"

// The transfer record of the "Division Information" dialog: the two names (at most 20 characters
// each, NUL-terminated) and one check-box word per column of ten team numbers. In column k
// (0 to 5), bit b (0 to 9) stands for team number 10k + b + 1; bits 10 to 15 stay zero. A fresh
// record (`DivisionRecord{}`) is all zero.
struct DivisionRecord {
  char conferenceName[21];
  char divisionName[21];
  std::uint16_t boxes[6];
};
static_assert(sizeof(DivisionRecord) == 54);

inline constexpr std::int16_t kLowestBoxedTeam = kLowestTeamNumber;
inline constexpr std::int16_t kHighestBoxedTeam = kHighestTeamNumber;

// Sets the box bits of the record from the division's team numbers, the columns having been
// cleared first; a number outside 1-60 has no box and is left out. Walks the division's numbers.
void divisionToBoxes(Division& division, DivisionRecord& record);

// Adds the number of every checked box to the division's team numbers (ascending, none twice).
void boxesToDivision(const DivisionRecord& record, Division& division);

// Runs the dialog on the record, in add mode ("Add", "Clear", "Done") or modify mode ("Modify",
// "Cancel"). Returns cmYes (Add, Modify), cmNo (Clear) or cmCancel (Done, Cancel, Esc, the close
// icon); whatever ended it, the record holds the dialog's fields afterwards. "Add" ("Modify") ends
// it only when `accept` takes the record (a refusal keeps the dialog open as typed).
ushort divisionDialog(DivisionRecord& record, bool modify,
                      const Acceptance<DivisionRecord>& accept);
