#pragma once

#include <string_view>

#include "editing/dialog_internal.h"
#include "terminal/types.h"

// The transfer records of the "Team Information" dialog: NUL-terminated texts of at most 3, 16,
// 16, 14 and 12 characters. Only the add mode has the number field. A fresh record
// (`TeamAddRecord{}`) has every field empty.
struct TeamAddRecord {
  char number[4];
  char name[17];
  char coach[17];
  char phone[15];
  char comment[13];
};
static_assert(sizeof(TeamAddRecord) == 66);

struct TeamModifyRecord {
  char name[17];
  char coach[17];
  char phone[15];
  char comment[13];
};
static_assert(sizeof(TeamModifyRecord) == 62);

// The dialog in add mode ("Add", "Clear", "Done"; the focus on the number line) or in modify mode
// (the number shown as " Team Number:  " and `numberText`, "Modify", "Cancel"; the focus on the
// name line). Returns cmYes (Add, Modify), cmNo (Clear) or cmCancel (Done, Cancel, Esc, the close
// icon); whatever ended it, the record holds the dialog's fields afterwards. "Add" ends it only
// when `add` takes the record (a refusal keeps the dialog open as typed).
ushort teamDialog(TeamAddRecord& record, const Acceptance<TeamAddRecord>& add);
ushort teamDialog(TeamModifyRecord& record, std::string_view numberText);
