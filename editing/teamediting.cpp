#include "editing/teamediting.h"

#include <string>

#include "editing/message_internal.h"
#include "editing/recordfield_internal.h"
#include "editing/teamdialog.h"
#include "editing/teampick.h"
#include "tui/commands.h"

void addTeams(OrderedList<Team>& teams, LeagueFile& file) {
  for (;;) {
    TeamAddRecord record{};
    const ushort command = teamDialog(record);
    if (command == cmCancel) {
      return;
    }
    if (command != cmYes) {
      continue;
    }
    const Team team(typedNumber(record.number), fieldText(record.name), fieldText(record.coach),
                    fieldText(record.phone), fieldText(record.comment));
    if (teams.insert(team, compareTeams) != 0) {
      showError("Duplicate Team Number ...");
    } else {
      file.setModified(true);
    }
  }
}

void deleteTeam(OrderedList<Team>& teams, LeagueFile& file) {
  Team team;
  if (pickTeam(teams, team, "Delete", "Delete Team") != cmOK) {
    return;
  }
  if (team.won != 0 || team.lost != 0 || team.tied != 0) {
    showError("Team Has Played Games ...", "Delete Games First");
    return;
  }
  if (teams.remove(team, compareTeams) == 0) {
    file.setModified(true);
  }
}

void modifyTeam(OrderedList<Team>& teams, LeagueFile& file) {
  Team team;
  if (pickTeam(teams, team, "Modify", "Modify Team") != cmOK) {
    return;
  }
  TeamModifyRecord record{};
  fillField(record.name, team.name);
  fillField(record.coach, team.coach);
  fillField(record.phone, team.phone);
  fillField(record.comment, team.comment);
  if (teamDialog(record, std::to_string(team.number)) != cmYes) {
    return;
  }
  team.name = keptOrTyped(record.name, team.name);
  team.coach = keptOrTyped(record.coach, team.coach);
  team.phone = keptOrTyped(record.phone, team.phone);
  team.comment = keptOrTyped(record.comment, team.comment);
  if (teams.update(team, compareTeams) == 0) {
    file.setModified(true);
  }
}
