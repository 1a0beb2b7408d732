/*
 * Edits the league's name through a one-line dialog and hands a real change to the league file as
 * a named entry. The name travels through a fixed-size record in both directions.
 */
#include "editing/leaguename.h"

#include <utility>

#include "editing/dialog_internal.h"
#include "editing/recordfield_internal.h"
#include "model/league.h"
#include "tui/commands.h"

namespace {

struct LeagueNameRecord {
  char name[21];
};
static_assert(sizeof(LeagueNameRecord) == 21);

}  // namespace

ushort leagueNameDialog(std::string& name) {
  auto dialog = makeDialog(TRect(0, 0, 46, 8), "League Name");
  TInputLine* nameLine = insertTextLine(*dialog, TRect(17, 2, 40, 3), kLeagueNameLength);
  insertLabel(*dialog, TRect(4, 2, 16, 3), "League Name", nameLine);
  insertButton(*dialog, TRect(11, 5, 21, 7), "OK", cmOK, bfDefault);
  insertButton(*dialog, TRect(25, 5, 35, 7), "Cancel", cmCancel, bfNormal);
  LeagueNameRecord record{};
  fillField(record.name, name);
  const ushort command = runDialog(*dialog, &record);
  name = fieldText(record.name);
  return command;
}

void editLeagueName(League& league, LeagueFile& file) {
  std::string name = league.leagueName;
  if (leagueNameDialog(name) != cmOK) {
    return;
  }
  // Passing the stored name through the same 21-byte field makes the comparison fair: a
  // 25-character name comes back as its first 20 characters, equals this copy and so is not cut by
  // a plain OK.
  LeagueNameRecord shown{};
  fillField(shown.name, league.leagueName);
  if (name == fieldText(shown.name)) {
    return;
  }
  LeagueChange change;
  change.setLeagueName(league, name);
  file.record({"League Name", std::move(change)});
}
