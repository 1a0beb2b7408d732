#pragma once

#include <string>
#include <vector>

#include "editing/dialog_internal.h"
#include "leaguefile/leaguefile.h"
#include "model/league.h"

// The transfer record of the "Availability" dialog: the dates a team cannot play, as the rules
// write them ("5/16/26"), between commas or blanks.
struct AvailabilityRecord {
  char dates[256];
};

// The dates as the dialog shows them: "5/16/26, 5/17/26".
std::string datesText(const std::vector<Date>& dates);

// The dates the record holds, in the order typed, or the refusal naming the first that is not a
// real date ("Invalid Date ...", then "'5/32/26' is not a date such as 7/04/26").
TRefusal readAvailabilityRecord(const AvailabilityRecord& record, std::vector<Date>& dates);

// The dialog (62 x 11, centred) for the team named `team` ("Team 7 Hawks") with "OK" (cmYes, the
// default) and "Cancel"; the dates have the focus. "OK" ends it only when `accept` takes the
// record.
ushort availabilityDialog(AvailabilityRecord& record, const std::string& team,
                          const Acceptance<AvailabilityRecord>& accept);

// Team > Availability...: picks a team, then the dialog over its unavailable dates. OK gives the
// league's rules the dates typed (a league without rules gets them only when dates are typed;
// no dates take the team out of the rules) as one undo step; Cancel changes nothing. The rules
// file is written with the league on Save.
void editTeamAvailability(League& league, LeagueFile& file);
