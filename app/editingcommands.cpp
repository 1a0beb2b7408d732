// The League, Team and Game commands of TLeagueApp. Each hands the editing function the league
// data it needs; the editing functions run their own dialogs and messages and mark the league
// modified after every change.

#include "app/leagueapp.h"
#include "editing/divisionediting.h"
#include "editing/gameediting.h"
#include "editing/leaguename.h"
#include "editing/leaguerules.h"
#include "editing/rescheduling.h"
#include "editing/scheduleediting.h"
#include "editing/scoreediting.h"
#include "editing/teamavailability.h"
#include "editing/teamediting.h"

void TLeagueApp::onLeagueName() { editLeagueName(league_, leagueFile_); }

void TLeagueApp::onLeagueRules() { editLeagueRules(league_, leagueFile_); }

void TLeagueApp::onAddDivision() { addDivisions(league_, leagueFile_); }

void TLeagueApp::onDeleteDivision() { deleteDivision(league_, leagueFile_); }

void TLeagueApp::onModifyDivision() { modifyDivision(league_, leagueFile_); }

void TLeagueApp::onAddTeam() { addTeams(league_, leagueFile_); }

void TLeagueApp::onDeleteTeam() { deleteTeam(league_, leagueFile_); }

void TLeagueApp::onModifyTeam() { modifyTeam(league_, leagueFile_); }

void TLeagueApp::onTeamAvailability() { editTeamAvailability(league_, leagueFile_); }

void TLeagueApp::onAddGame() { addGames(league_, leagueFile_); }

void TLeagueApp::onDeleteGame() { deleteGame(league_, leagueFile_); }

void TLeagueApp::onModifyGame() { modifyGame(league_, leagueFile_); }

void TLeagueApp::onSetScore() { setScores(league_, leagueFile_); }

void TLeagueApp::onRemoveScore() { removeScore(league_, leagueFile_); }

void TLeagueApp::onChangeScore() { changeScore(league_, leagueFile_); }

void TLeagueApp::onGenerateSchedule() { generateSeason(league_, leagueFile_); }

void TLeagueApp::onRescheduleGame() { rescheduleGame(league_, leagueFile_); }

void TLeagueApp::onPostponeDate() { postponeDate(league_, leagueFile_); }

void TLeagueApp::onDeleteGames() { deleteChosenGames(league_, leagueFile_); }
