#pragma once

#include "terminal/geometry.h"

class TStatusLine;
class TMenuBar;
class TDeskTop;

// The three creators a program builds its status line, menu bar and desktop with, each given the
// program's whole extent and returning a new view (or nullptr for none). A program derived from
// TApplication passes its own in its constructor: TProgInit is a virtual base, so the most derived
// class names it, e.g. `TMyApp() : TProgInit(&TMyApp::initStatusLine, &TMyApp::initMenuBar,
// &TMyApp::initDeskTop), TApplication(driver) {}`.
class TProgInit {
 public:
  using StatusLineCreator = TStatusLine* (*)(TRect);
  using MenuBarCreator = TMenuBar* (*)(TRect);
  using DeskTopCreator = TDeskTop* (*)(TRect);

  // The standard creators of TProgram.
  TProgInit();
  TProgInit(StatusLineCreator statusLine, MenuBarCreator menuBar, DeskTopCreator deskTop);
  virtual ~TProgInit() = default;

 protected:
  StatusLineCreator createStatusLine;
  MenuBarCreator createMenuBar;
  DeskTopCreator createDeskTop;
};
