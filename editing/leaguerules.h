#pragma once

#include <cstdint>

#include "editing/dialog_internal.h"
#include "leaguefile/leaguefile.h"
#include "model/league.h"

// The transfer record of the "Rules" dialog, packed as its controls lay it out: the ranking
// (radio: 0 the winning percentage, 1 points), the points for a win, a tie and a loss (3
// characters each), the tie-breakers' names between commas (90 characters) and the one-game-a-
// week check box (bit 0).
struct [[gnu::packed]] RulesRecord {
  std::uint16_t rankBy;
  char win[4];
  char tie[4];
  char loss[4];
  char tieBreakers[91];
  std::uint16_t onceAWeek;
};
static_assert(sizeof(RulesRecord) == 107);

// The record showing the rules.
RulesRecord rulesRecord(const LeagueRules& rules);

// The rules the record says, starting from `rules` (the keys the dialog does not show stay), or
// the refusal naming the field to mend ("'win' must be a whole number").
TRefusal readRulesRecord(const RulesRecord& record, LeagueRules& rules);

// The dialog (62 x 15, centred) with "OK" (cmYes, the default) and "Cancel"; the ranking has the
// focus. "OK" ends it only when `accept` takes the record.
ushort rulesDialog(RulesRecord& record, const Acceptance<RulesRecord>& accept);

// League > Rules...: the dialog over the league's rules (the defaults for a league without any);
// OK gives the league the rules typed and marks it modified when they differ from what it had.
// The rules file is written with the league on Save.
void editLeagueRules(League& league, LeagueFile& file);
