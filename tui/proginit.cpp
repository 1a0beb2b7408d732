/*
 * Stores the three functions with which a program builds its views; the default constructor takes
 * those of TProgram.
 */
#include "tui/proginit.h"

#include "tui/program.h"

TProgInit::TProgInit()
    : createStatusLine(&TProgram::initStatusLine),
      createMenuBar(&TProgram::initMenuBar),
      createDeskTop(&TProgram::initDeskTop) {}

TProgInit::TProgInit(StatusLineCreator statusLine, MenuBarCreator menuBar, DeskTopCreator deskTop)
    : createStatusLine(statusLine), createMenuBar(menuBar), createDeskTop(deskTop) {}
