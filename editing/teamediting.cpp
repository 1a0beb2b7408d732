/*
 * Carries out the Team menu's add, delete and modify commands. Each edits the league through a
 * LeagueChange and hands it to the file as a named undo step once the list operation has returned
 * 0. Adding does its work inside the dialog's acceptance check, so a refused team leaves the
 * dialog open.
 */
#include "editing/teamediting.h"

#include <string>
#include <utility>

#include "editing/message_internal.h"
#include "editing/recordfield_internal.h"
#include "editing/stepname.h"
#include "editing/teamdialog.h"
#include "editing/teampick.h"
#include "tui/commands.h"

namespace {

// Counts the played games that name a team just added for both their teams (the other team never
// had them counted, as the number was missing then); a game whose other team is missing still
// counts for neither, as when the file is read.
void countPlayedGames(League& league, std::int16_t number, LeagueChange& change) {
  for (const Game& game : league.games) {
    if (game.played == 1 && (game.home == number || game.visitor == number)) {
      change.applyResult(league, game.home, game.visitor, game.homeScore, game.visitorScore);
    }
  }
}

}  // namespace

void addTeams(League& league, LeagueFile& file) {
  const Acceptance<TeamAddRecord> add = [&league, &file](const TeamAddRecord& record) {
    const std::string number = fieldText(record.number);
    // The digit test comes first, so "-5" or "12a" is refused before any conversion; "07" passes
    // and becomes 7.
    if (!isDigits(number) || !isTeamNumber(typedNumber(number))) {
      return refuse("Team Number Must Be 1 To 60 ...", record, record.number);
    }
    const Team team(typedNumber(number), fieldText(record.name), fieldText(record.coach),
                    fieldText(record.phone), fieldText(record.comment));
    LeagueChange change;
    if (change.insert(league, team, compareTeams) != 0) {
      return refuse("Duplicate Team Number ...", record, record.number);
    }
    // Must follow the insert, since a result is counted only when both teams are in the list. It
    // fills the same change, so one undo takes back the team and the results together.
    countPlayedGames(league, team.number, change);
    file.record({teamStepName("Add Team", team), std::move(change)});
    return TRefusal{};
  };
  for (;;) {
    // A new record for each pass empties the dialog after both Add and Clear.
    TeamAddRecord record{};
    if (teamDialog(record, add) == cmCancel) {
      return;
    }
  }
}

void deleteTeam(League& league, LeagueFile& file) {
  const OrderedList<Team>& teams = league.teams;
  Team team;
  if (pickTeam(teams, team, "Delete", "Delete Team") != cmOK) {
    return;
  }
  // The record decides, not the game list: games that are scheduled but not played do not hold the
  // team back.
  if (team.won != 0 || team.lost != 0 || team.tied != 0) {
    showError("Team Has Played Games ...", "Delete Games First");
    return;
  }
  LeagueChange change;
  if (change.remove(league, team, compareTeams) == 0) {
    file.record({teamStepName("Delete Team", team), std::move(change)});
  }
}

void modifyTeam(League& league, LeagueFile& file) {
  const OrderedList<Team>& teams = league.teams;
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
  // Named before the texts are replaced, so renaming Hawks to Falcons is still listed under Hawks.
  const std::string stepName = teamStepName("Modify Team", team);
  // A 22-letter name is cut to 16 in the dialog; if those 16 come back untouched, the stored 22
  // stay.
  team.name = keptOrTyped(record.name, team.name);
  team.coach = keptOrTyped(record.coach, team.coach);
  team.phone = keptOrTyped(record.phone, team.phone);
  team.comment = keptOrTyped(record.comment, team.comment);
  LeagueChange change;
  // The team is found by its number, which the dialog cannot alter, and the picked copy takes its
  // won, lost and points values back unchanged.
  if (change.update(league, team, compareTeams) == 0) {
    file.record({stepName, std::move(change)});
  }
}
