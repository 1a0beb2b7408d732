#pragma once

#include <cstdint>

#include "editing/dialog_internal.h"
#include "model/game.h"
#include "model/orderedlist.h"
#include "model/team.h"
#include "terminal/types.h"

// The transfer records of the "Game Information" dialog, packed as the dialog's controls lay them
// out: the date and time (month, day, year, hour and minute as NUL-terminated texts of at most 2
// characters, then the AM/PM radio value, kMorning or kAfternoon), in add mode the home and
// visiting numbers (at most 3 characters), then the location (10) and the comment (12). A fresh
// record (`GameAddRecord{}`) has every text empty and "AM" chosen.
inline constexpr std::uint16_t kMorning = 0;
inline constexpr std::uint16_t kAfternoon = 1;

struct [[gnu::packed]] GameWhenFields {
  char month[3];
  char day[3];
  char year[3];
  char hour[3];
  char minute[3];
  std::uint16_t half;
};

struct GameNoteFields {
  char location[11];
  char comment[13];
};

struct [[gnu::packed]] GameAddRecord {
  GameWhenFields when;
  char home[4];
  char visitor[4];
  GameNoteFields notes;
};
static_assert(sizeof(GameAddRecord) == 49);

struct [[gnu::packed]] GameModifyRecord {
  GameWhenFields when;
  GameNoteFields notes;
};
static_assert(sizeof(GameModifyRecord) == 41);

// The dialog in add mode ("Add", "Clear", "Done") or in modify mode, where the game's two teams
// are shown by name (looked up by number in the team list, blank when no team has it) and cannot
// be changed ("Modify", "Cancel"). The month line has the focus. Returns cmYes (Add, Modify), cmNo
// (Clear) or cmCancel (Done, Cancel, Esc, the close icon); whatever ended it, the record holds the
// dialog's fields afterwards. "Add" ("Modify") ends it only when `add` (`modify`) takes the record
// (a refusal keeps the dialog open as typed).
ushort gameDialog(GameAddRecord& record, const Acceptance<GameAddRecord>& add);
ushort gameDialog(GameModifyRecord& record, const Game& game, const OrderedList<Team>& teams,
                  const Acceptance<GameModifyRecord>& modify);
