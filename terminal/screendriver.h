#pragma once

#include "terminal/event.h"
#include "terminal/geometry.h"
#include "terminal/screenbuffer.h"

// What the program needs of a terminal. Two drivers exist: NcursesDriver (terminal/ncursesdriver.h)
// for the real terminal and MemoryDriver (terminal/memorydriver.h) for tests. The driver must
// outlive the program that uses it.
class ScreenDriver {
 public:
  enum class Input {
    kEvent,       // the event was filled in
    kTimeout,     // nothing arrived within the timeout
    kResized,     // the screen changed size (see size())
    kEndOfInput,  // no input will ever come again (test script finished)
    kTerminate,   // the program must end: see terminationSignal()
  };

  virtual ~ScreenDriver() = default;

  virtual TPoint size() const = 0;
  // Whether the program should use its colour palette (false: monochrome, also under NO_COLOR).
  virtual bool hasColors() const = 0;
  // Waits at most timeoutMs for the next input. Never busy-waits. Once kTerminate has been
  // returned it is returned again at every call.
  virtual Input waitInput(TEvent& event, int timeoutMs) = 0;
  // After kTerminate: the signal that ends the program (SIGHUP also when the terminal is gone).
  virtual int terminationSignal() const = 0;
  // Brings the terminal up to the composed screen, sending only the cells that differ from what it
  // shows, and places the cursor (hidden when cursorVisible is false).
  virtual void flush(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                     bool blockCursor) = 0;
  // Forgets what the terminal shows, so the next flush repaints every cell (Ctrl-L).
  virtual void invalidate() = 0;
  // Gives the terminal back to the shell (the screen as before the program) / takes it again.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Stops the program as Ctrl-Z does in a shell: suspend, stop until the shell continues the
  // program, resume.
  virtual void stopProgram() = 0;
};
