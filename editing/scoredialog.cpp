/*
 * Builds the score dialog and runs it over the record; the home line goes in before the visitor's,
 * because the record's fields follow the order of the input lines and the first line takes the
 * focus.
 */
#include "editing/scoredialog.h"

#include "editing/dialog_internal.h"

ushort scoreDialog(ScoreRecord& record, const Team& home, const Team& visitor,
                   std::string_view action, const Acceptance<ScoreRecord>& accept) {
  auto dialog = makeDialog(TRect(0, 0, 33, 10), "Score Information");
  TInputLine* homeScore = insertInputLine(*dialog, TRect(22, 2, 28, 3), 3);
  insertLabel(*dialog, TRect(4, 2, 21, 3), home.name, homeScore);
  TInputLine* visitorScore = insertInputLine(*dialog, TRect(22, 4, 28, 5), 3);
  insertLabel(*dialog, TRect(4, 4, 21, 5), visitor.name, visitorScore);
  insertButton(*dialog, TRect(5, 7, 15, 9), action, cmYes, bfDefault);
  insertButton(*dialog, TRect(18, 7, 28, 9), "Cancel", cmCancel, bfNormal);
  return runDialog(*dialog, record, accept);
}
