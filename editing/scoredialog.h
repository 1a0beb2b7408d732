#pragma once

#include <string_view>

#include "editing/dialog_internal.h"
#include "model/team.h"
#include "terminal/types.h"

// The transfer record of the "Score Information" dialog: the home and the visiting score as
// NUL-terminated texts of at most 3 characters. A fresh record (`ScoreRecord{}`) has both empty.
struct ScoreRecord {
  char home[4];
  char visitor[4];
};
static_assert(sizeof(ScoreRecord) == 8);

// The dialog with the two teams' names as the labels of the score lines (a team with an empty name
// gives a blank label) and the action button ("Set" or "Change") beside "Cancel". The home score
// has the focus. Returns cmYes (the action button) or cmCancel (Cancel, Esc, the close icon);
// whatever ended it, the record holds the dialog's fields afterwards. The action button ends it
// only when `accept` takes the record (a refusal keeps the dialog open as typed).
ushort scoreDialog(ScoreRecord& record, const Team& home, const Team& visitor,
                   std::string_view action, const Acceptance<ScoreRecord>& accept);
