/*
 * Builds the season generator's dialog and runs it over the caller's record, with the caller's
 * check deciding whether Generate may close it. The data moves between record and controls by
 * position, so the inputs, radio buttons and check boxes must be inserted in the order of the
 * packed record's fields. That order is also the Tab order.
 */
#include "editing/scheduledialog.h"

#include <string>

#include "model/game.h"
#include "tui/cluster.h"
#include "tui/commands.h"
#include "tui/sitem.h"

ushort scheduleDialog(ScheduleRecord& record, const Acceptance<ScheduleRecord>& accept) {
  auto dialog = makeDialog(TRect(0, 0, 72, 22), "Generate Schedule");
  insertStaticText(*dialog, TRect(3, 2, 9, 3), "Teams");
  dialog->insert(
      new TRadioButtons(TRect(3, 3, 23, 6), items({"All teams", "Each division", "One division"})));
  // The limit of 1 character plus the ending NUL fills the record's two bytes for the cycles.
  TInputLine* cycles = insertInputLine(*dialog, TRect(46, 3, 51, 4), 1);
  insertLabel(*dialog, TRect(28, 3, 45, 4), "Cycles (1 to 4)", cycles);
  insertStaticText(*dialog, TRect(28, 4, 70, 5), "Each further cycle swaps home and visitor");

  insertStaticText(*dialog, TRect(3, 8, 14, 9), "First Date");
  insertDateFields(*dialog, 15, 8);
  dialog->insert(new TCheckBoxes(TRect(35, 8, 70, 9), items({"Week numbers instead of dates"})));

  insertStaticText(*dialog, TRect(3, 10, 15, 11), "Days Played");
  dialog->insert(new TCheckBoxes(TRect(3, 11, 66, 12),
                                 items({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})));
  TInputLine* skip = insertInputLine(*dialog, TRect(16, 13, 68, 14), 60);
  insertLabel(*dialog, TRect(3, 13, 15, 14), "Skip Dates", skip);

  TInputLine* firstTime = nullptr;
  // Fields are 10 columns wide on a pitch of 11, so the fourth spans 49 to 59; the label leads to
  // the first.
  for (int i = 0; i < kMostStartTimes; ++i) {
    TInputLine* time = insertInputLine(*dialog, TRect(16 + 11 * i, 15, 26 + 11 * i, 16), 7);
    firstTime = firstTime == nullptr ? time : firstTime;
  }
  insertLabel(*dialog, TRect(3, 15, 15, 16), "Start Times", firstTime);
  TInputLine* firstLocation = nullptr;
  // Widths of 13 with no gap put the fourth field at 55 to 68, still inside the 72 columns.
  for (int i = 0; i < kMostLocations; ++i) {
    TInputLine* location =
        insertTextLine(*dialog, TRect(16 + 13 * i, 17, 29 + 13 * i, 18), kGameLocationLength);
    firstLocation = firstLocation == nullptr ? location : firstLocation;
  }
  insertLabel(*dialog, TRect(3, 17, 15, 18), "Locations", firstLocation);

  insertButton(*dialog, TRect(20, 19, 32, 21), "Generate", cmYes, bfDefault);
  insertButton(*dialog, TRect(40, 19, 50, 21), "Cancel", cmCancel, bfNormal);
  return runDialog(*dialog, record, accept);
}
