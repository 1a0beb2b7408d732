#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "terminal/screenbuffer.h"
#include "terminal/screendriver.h"
#include "tui/group.h"
#include "tui/proginit.h"

class TDeskTop;
class TMenuBar;
class TStatusLine;

// The program: the group of the whole screen holding the desktop, the menu bar and the status line
// (built by the TProgInit creators), and the event loop over a ScreenDriver.
//
// The loop: getEvent returns a posted event first, else input already waiting; when there is
// none it runs idle(), updates the screen and blocks for input, repeating that each time about
// kIdleTimeoutMs pass without any (it never busy-waits).
// Key events and clicks on the status line go to the status line first, which turns its keys into
// commands. Ctrl-L repaints the terminal, Ctrl-Z stops the program as in a shell, a termination
// signal ends it at once (terminate), a resize makes the desktop, the menu bar and the status line
// follow and keeps centred views centred. After each
// handled event the screen is composed again and only changed cells go to the terminal.
//
// Only one program exists at a time; `application`, `deskTop`, `menuBar` and `statusLine` reach it
// and its three views (null when it has none).
class TProgram : public TGroup, public virtual TProgInit {
 public:
  // Uses the given driver, which must outlive the program.
  explicit TProgram(ScreenDriver& driver);
  // Uses its own NcursesDriver on the process's terminal.
  TProgram();
  ~TProgram() override;

  // Runs the event loop until endModal(cmQuit) (or another command) is allowed by valid(), or the
  // driver's input ends.
  virtual void run();
  // One pass of the loop for tests and embedders: handles the next event if one is waiting (or
  // arrives within the driver's wait; the in-memory driver does not wait), otherwise runs idle();
  // then updates the screen. Returns whether an event was handled.
  bool step();
  // step() until the driver's input ends (the whole script of an in-memory driver).
  void stepAll();

  void getEvent(TEvent& event) override;
  // For long work done inside a handler: an input event already waiting, without waiting for one;
  // Ctrl-L, Ctrl-Z, a resize and a termination signal are dealt with as the loop does. False when
  // none waits.
  bool pollEvent(TEvent& event) { return fetchEvent(event, 0); }
  void putEvent(TEvent& event) override;
  void handleEvent(TEvent& event) override;
  // Called whenever no event is waiting: updates the status line for the focused view's help
  // context. Overriders call TProgram::idle().
  virtual void idle();
  // Give the terminal back (for a subshell) and take it again; resume repaints everything.
  virtual void suspend();
  virtual void resume();
  // Repaints the whole terminal.
  void redraw();
  // Ends the process on a termination signal, as the event loop does as soon as the driver reports
  // one: rescue(signal) runs first, then the terminal is given back (modes, screen, mouse
  // reporting, cursor), rescue's text goes to standard error, and the process exits with status
  // 128 + signal. No destructor runs.
  [[noreturn]] void terminate(int signal);
  // What must be kept before the program ends by a signal; returns a text for standard error
  // (lines ended by '\n'), or an empty one. The default keeps nothing.
  virtual std::string rescue(int signal);
  const TPalette& getPalette() const override;
  // Follows a new screen size (see setMinimumSize for a screen that is too small).
  void setScreenSize(TPoint newSize);
  // The smallest screen the application can be used on ((0, 0), the default, sets none). While
  // the terminal is smaller, the screen shows only smallScreenNotice, centred; keys and clicks
  // are dropped, so no command is taken (Ctrl-L and Ctrl-Z still work); and the views keep the
  // layout of a size large enough, so that once the terminal is large enough again everything is
  // drawn as it was (an open dialog included). A program started on a smaller terminal lays its
  // views out for the minimum until then.
  void setMinimumSize(TPoint minimum);
  // Whether the terminal is smaller than the minimum size.
  bool screenTooSmall() const;

  // Composes the screen from the views if anything asked for it and sends the changes.
  void updateScreen();
  // Asks for the screen to be composed again before the next wait for input.
  void invalidate() { needsCompose_ = true; }
  // Whether the driver reported that no input will come again.
  bool inputEnded() const { return inputEnded_; }
  ScreenDriver& driver() { return *driver_; }
  const TScreenBuffer& screen() const { return screen_; }

  static TStatusLine* initStatusLine(TRect r);
  static TMenuBar* initMenuBar(TRect r);
  static TDeskTop* initDeskTop(TRect r);

  // The notice of a terminal smaller than `needed`, line by line.
  static std::vector<std::string> smallScreenNotice(TPoint needed, TPoint now);

  static constexpr int kIdleTimeoutMs = 250;
  // While a mouse button is held, evMouseAuto repeats at this interval.
  static constexpr int kMouseAutoMs = 80;

  static TProgram* application;
  static TDeskTop* deskTop;
  static TMenuBar* menuBar;
  static TStatusLine* statusLine;

 private:
  void initScreen();
  // Waits for the driver's next event; false on a timeout, a resize or the end of input. Handles
  // Ctrl-L and Ctrl-Z itself.
  bool fetchEvent(TEvent& event, int timeoutMs);
  // Waits for the next event as getEvent does, without the status line's pass; false when the
  // input ended, or when one idle step and wait brought nothing and keepWaiting is false.
  bool nextEvent(TEvent& event, bool keepWaiting);
  void preRoute(TEvent& event);
  void compose();
  void composeSmallScreenNotice();
  bool cursorShown(TPoint& where, bool& block) const;

  std::unique_ptr<ScreenDriver> ownDriver_;
  ScreenDriver* driver_;
  TScreenBuffer screen_;
  std::deque<TEvent> pending_;
  bool eventReturned_ = false;
  bool needsCompose_ = true;
  bool inputEnded_ = false;
  bool monochrome_ = false;
  TPoint minimumSize_{};
  uchar heldButtons_ = 0;
  TEvent lastMouse_;
};
