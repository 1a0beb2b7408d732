/*
 * Builds a complete TApplication on a MemoryDriver, so that tests can feed it input and read back
 * the screen. The static functions supply the menu bar and the status line, and handleEvent
 * records each command before the application sees it. Commands still left after that are cleared
 * here, with tiling and cascading carried out first.
 */
#pragma once

#include "terminal/memorydriver.h"
#include "tui/application.h"
#include "tui/desktop.h"
#include "tui/menubar.h"
#include "tui/statusline.h"

// A small application for the framework's own tests: a File menu (with a sub-menu and a
// separator), a Windows menu, and a status line with keys, on an in-memory screen.
inline constexpr ushort cmTestOpen = 100;
inline constexpr ushort cmTestSave = 101;
inline constexpr ushort cmTestReportA = 110;
inline constexpr ushort cmTestReportB = 111;

class TCoreTestApp : public TApplication {
 public:
  // TProgInit is a virtual base, so the most derived class has to initialise it; initDeskTop is
  // the inherited one.
  explicit TCoreTestApp(MemoryDriver& driver)
      : TProgInit(&TCoreTestApp::initStatusLine, &TCoreTestApp::initMenuBar,
                  &TCoreTestApp::initDeskTop),
        TApplication(driver) {}

  static TMenuBar* initMenuBar(TRect r) {
    // Keeps the top row of the rectangle; b is exclusive, so a height of one row ends at a.y + 1.
    r.b.y = r.a.y + 1;
    return new TMenuBar(
        r, *new TSubMenu("~F~ile", kbAltF) +
               *new TMenuItem("~O~pen", cmTestOpen, kbNoKey, hcNoContext) +
               *new TMenuItem("~S~ave", cmTestSave, kbF2, hcNoContext, "F2") +
               *new TMenuItem(
                   "~R~eports", kbNoKey,
                   new TMenu(*new TMenuItem("Report ~A~", cmTestReportA, kbNoKey, hcNoContext) +
                             *new TMenuItem("Report ~B~", cmTestReportB, kbNoKey, hcNoContext)),
                   hcNoContext) +
               newLine() + *new TMenuItem("~Q~uit", cmQuit, kbAltX, hcNoContext, "Alt-X") +
               *new TSubMenu("~W~indows", kbAltW) +
               *new TMenuItem("~C~lose", cmClose, kbF3, hcNoContext, "F3") +
               *new TMenuItem("~N~ext", cmNext, kbF6, hcNoContext, "F6") +
               *new TMenuItem("~T~ile", cmTile, kbNoKey, hcNoContext));
  }

  static TStatusLine* initStatusLine(TRect r) {
    // Keeps the bottom row: on a screen 14 rows high the status line is row 13.
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) +
                                  *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                  *new TStatusItem("~F2~ Save", kbF2, cmTestSave) +
                                  *new TStatusItem("~F3~ Close", kbF3, cmClose) +
                                  *new TStatusItem("~F10~ Menu", kbF10, cmMenu));
  }

  void handleEvent(TEvent& event) override {
    // Noted before the base class runs, which may clear the event and with it the command.
    if (event.what == evCommand) lastCommand = event.message.command;
    TApplication::handleEvent(event);
    if (event.what == evCommand) {
      if (lastCommand == cmTile) deskTop->tile(deskTop->getExtent());
      if (lastCommand == cmCascade) deskTop->cascade(deskTop->getExtent());
      clearEvent(event);
    }
  }

  void idle() override {
    TApplication::idle();
    ++idleCount;
  }

  ushort lastCommand = 0;
  int idleCount = 0;
};
