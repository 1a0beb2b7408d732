#pragma once

#include "terminal/types.h"
#include "tui/commandset.h"

// The program's own commands, 100 to 165: a block of ten per menu (100 File, 110 League, 120 Team,
// 130 Game, 140 Display/Screen with 146 Version, 150 Display/Print, 160 Display/File). They lie
// below 256 so that command sets can disable them.
inline constexpr ushort cmNew = 100;
inline constexpr ushort cmOpen = 101;
inline constexpr ushort cmSave = 102;
inline constexpr ushort cmSaveAs = 103;
inline constexpr ushort cmDosShell = 104;

inline constexpr ushort cmLeagueName = 110;
inline constexpr ushort cmAddDivision = 111;
inline constexpr ushort cmDeleteDivision = 112;
inline constexpr ushort cmModifyDivision = 113;
inline constexpr ushort cmLeagueRules = 114;
// Undo and Redo, at the end of the League menu: enabled while there is a step to take back or make
// again (see app/undocommands.cpp), so they are not among the league commands.
inline constexpr ushort cmUndo = 115;
inline constexpr ushort cmRedo = 116;

inline constexpr ushort cmAddTeam = 120;
inline constexpr ushort cmDeleteTeam = 121;
inline constexpr ushort cmModifyTeam = 122;
inline constexpr ushort cmTeamAvailability = 123;

inline constexpr ushort cmAddGame = 130;
inline constexpr ushort cmDeleteGame = 131;
inline constexpr ushort cmModifyGame = 132;
inline constexpr ushort cmSetScore = 133;
inline constexpr ushort cmRemoveScore = 134;
inline constexpr ushort cmChangeScore = 135;
inline constexpr ushort cmGenerateSchedule = 136;
inline constexpr ushort cmRescheduleGame = 137;
inline constexpr ushort cmPostponeDate = 138;
inline constexpr ushort cmDeleteGames = 139;

inline constexpr ushort cmShowStandings = 140;
inline constexpr ushort cmShowSchedule = 141;
inline constexpr ushort cmShowResults = 142;
inline constexpr ushort cmShowDateScores = 143;
inline constexpr ushort cmShowTeamList = 144;
inline constexpr ushort cmShowTeamRecord = 145;
inline constexpr ushort cmShowTable = 146;
inline constexpr ushort cmVersion = 147;

inline constexpr ushort cmPrintStandings = 150;
inline constexpr ushort cmPrintSchedule = 151;
inline constexpr ushort cmPrintResults = 152;
inline constexpr ushort cmPrintDateScores = 153;
inline constexpr ushort cmPrintTeamList = 154;
inline constexpr ushort cmPrintTeamRecord = 155;
inline constexpr ushort cmPrintTable = 156;
inline constexpr ushort cmLineFeed = 157;
inline constexpr ushort cmFormFeed = 158;

inline constexpr ushort cmSaveStandings = 160;
inline constexpr ushort cmSaveSchedule = 161;
inline constexpr ushort cmSaveResults = 162;
inline constexpr ushort cmSaveDateScores = 163;
inline constexpr ushort cmSaveTeamList = 164;
inline constexpr ushort cmSaveTeamRecord = 165;
inline constexpr ushort cmSaveTable = 166;

// The commands that need an open league: Save, Save As, every League, Team and Game command and
// the twenty-one report commands. New, Open, DOS Shell, Version, Line Feed and Form Feed are not in
// it.
TCommandSet leagueCommands();
