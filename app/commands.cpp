/*
 * Gathers the commands that need an open league, mostly by running through blocks of consecutive
 * numbers.
 */
#include "app/commands.h"

TCommandSet leagueCommands() {
  TCommandSet set;
  set += cmSave;
  set += cmSaveAs;
  // Every number between the two ends joins the set; cmUndo, 115, stays out by following
  // cmLeagueRules, 114.
  for (ushort command = cmLeagueName; command <= cmLeagueRules; ++command) set += command;
  for (ushort command = cmAddTeam; command <= cmTeamAvailability; ++command) set += command;
  for (ushort command = cmAddGame; command <= cmDeleteGames; ++command) set += command;
  for (ushort command = cmShowStandings; command <= cmShowTable; ++command) set += command;
  for (ushort command = cmPrintStandings; command <= cmPrintTable; ++command) set += command;
  for (ushort command = cmSaveStandings; command <= cmSaveTable; ++command) set += command;
  return set;
}
