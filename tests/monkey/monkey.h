#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "terminal/types.h"

// The monkey: a seeded random user of the whole application (TLeagueApp on the in-memory screen).
// It presses keys (menus and their hot keys, dialog fields and buttons, typed text, Esc, function
// keys), clicks, double-clicks and drags the mouse (now and then at places outside the screen, as
// a terminal's report may claim) and resizes the screen from 1x1 to 300x100. The keys are biased
// so that it opens and creates leagues and goes deep: Add Team and Add Game, Set Score, the
// reports, Save As.
//
// It runs in a scratch folder of its own that holds copies of the test leagues; the printer is a
// file there (TABULON_PRINTER), and DOS Shell is disabled, so neither the shell nor a real printer
// is ever started (a suspended terminal counts as a failure).
//
// Checked at every step: the program asks for input again within kHangSeconds of the last event
// (else the process stops with the seed and step on stderr); every screen it sends has the
// driver's size, a visible cursor lies inside it; every
// team's record equals a recount of the played games, an unplayed game has no score, and no league
// open means an empty model. When the steps are used up, the program must stop within kEndSteps
// further waits for input; then the league still open is saved through the application's league
// file and must load back identical (the same description, field by field), and every league file
// in the folder must load. A crash prints the seed and step before the process dies.
struct MonkeyReport {
  std::uint32_t seed = 0;
  // Inputs handed to the program (events and resizes), and how often its loop ran (a Quit the
  // league allowed ends a run; the monkey starts the loop again).
  int steps = 0;
  int runs = 0;
  // Empty when everything held, otherwise "seed S, step N: what", the last inputs and the screen.
  std::string failure;
  // The application's commands that reached TLeagueApp::handleEvent, with how often.
  std::map<ushort, int> commands;
  // The dialogs (and message boxes) by title, with how many gestures were made in each.
  std::map<std::string, int> dialogs;
  // How far the league went.
  int mostTeams = 0;
  int mostGames = 0;
  int mostPlayed = 0;
  int leagueFiles = 0;  // .LGE files in the folder at the end (the copied test leagues included)
  int reportFiles = 0;  // .TXT files written
  long printerBytes = 0;
};

inline constexpr int kHangSeconds = 60;
inline constexpr int kEndSteps = 1000;

// Runs the monkey for `steps` inputs from `seed`; the same seed and steps give the same run.
// `fixtures` is the folder of the test leagues (app/testdata).
MonkeyReport runMonkey(std::uint32_t seed, int steps, const std::string& fixtures);

// The menu name of an application command ("Add Team", "Display > Screen > Standings"), or its
// number.
std::string commandName(ushort command);
// Every command the monkey can reach (all but DOS Shell).
const std::map<ushort, std::string>& reachableCommands();
