#pragma once

#include <memory>

#include "terminal/screendriver.h"

// The screen driver of the real terminal, through wide-character ncurses; the only part of the
// framework that touches the terminal. Construction takes the terminal (raw mode, alternate
// screen, mouse reporting); destruction gives it back. Only one may exist at a time.
//
// Input is read from the terminal by the driver itself, so that every terminal's keys are
// understood: ESC+letter (or a meta byte) is Alt+letter; a lone ESC is Esc once nothing follows
// within 25 ms (or ESCDELAY ms when set); ESC+1..9,0 are F1..F10; SGR and X10 mouse reports;
// terminfo and xterm/VT/Linux-console key sequences. A resize (SIGWINCH) is reported as kResized;
// a termination signal (terminal/terminationsignal.h, caught while the driver exists) and the
// terminal's hangup as kTerminate.
// Output: code page 437 glyphs as Unicode in a UTF-8 locale, the alternate character set and
// ASCII otherwise; colours when the terminal has at least 8 and NO_COLOR is not set.
class NcursesDriver : public ScreenDriver {
 public:
  NcursesDriver();
  ~NcursesDriver() override;
  NcursesDriver(const NcursesDriver&) = delete;
  NcursesDriver& operator=(const NcursesDriver&) = delete;

  TPoint size() const override;
  bool hasColors() const override;
  Input waitInput(TEvent& event, int timeoutMs) override;
  int terminationSignal() const override;
  void flush(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
             bool blockCursor) override;
  void invalidate() override;
  void suspend() override;
  void resume() override;
  void stopProgram() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
