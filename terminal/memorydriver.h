#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "terminal/screendriver.h"

// The screen driver for tests: a grid of cells the program flushes into, and a script of input
// (events, resizes and actions) it hands out one at a time without ever waiting. When the script is
// used up, waitInput reports kEndOfInput: every modal view still running ends with cmCancel and
// TProgram::run returns, so a test never hangs. An action runs when the loop reaches it, which lets
// a test look at the screen (or queue more input) in the middle of a modal dialog.
class MemoryDriver : public ScreenDriver {
 public:
  explicit MemoryDriver(int width = 80, int height = 25, bool colors = true);

  // The script.
  void pushKey(ushort keyCode);
  void pushKeys(std::initializer_list<ushort> keyCodes);
  // Each byte of the text typed as a character (code page 437).
  void pushText(std::string_view text);
  // A typed Unicode character, as the terminal would deliver it (code page 437 byte when it has
  // one, otherwise charCode 0).
  void pushUnicode(char32_t c);
  void pushMouse(ushort what, TPoint where, uchar buttons = mbLeftButton, bool doubleClick = false);
  // Button down and up at the same place.
  void pushClick(TPoint where, bool doubleClick = false);
  void pushEvent(const TEvent& event);
  void pushResize(int width, int height);
  void pushAction(std::function<void()> action);
  // A termination signal (SIGHUP, SIGTERM, SIGQUIT) as the real driver reports it: from then on
  // waitInput gives kTerminate.
  void pushSignal(int signal);
  bool scriptEmpty() const { return script_.empty(); }

  // The screen as the terminal would show it: one line per row, each ended by '\n', every cell as
  // its UTF-8 glyph (0x00 as a blank). The rectangle is clipped to the screen.
  std::string toString() const;
  std::string toString(const TRect& r) const;
  // The attribute of every cell in the rectangle, as two hex digits per cell, rows ended by '\n'.
  std::string attributes(const TRect& r) const;

  TPoint cursorPos() const { return cursor_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Flushes so far, and the cells the last flush changed.
  int flushCount() const { return flushes_; }
  int lastFlushCells() const { return lastCells_; }
  int suspendCount() const { return suspends_; }
  int resumeCount() const { return resumes_; }
  int stopCount() const { return stops_; }
  // Changes the size at once (the program learns of it only through pushResize).
  void setSize(int width, int height);

  TPoint size() const override { return size_; }
  bool hasColors() const override { return colors_; }
  Input waitInput(TEvent& event, int timeoutMs) override;
  int terminationSignal() const override { return signal_; }
  void flush(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
             bool blockCursor) override;
  void invalidate() override;
  void suspend() override { ++suspends_; }
  void resume() override { ++resumes_; }
  void stopProgram() override;

  // A key event as the terminal driver delivers it.
  static TEvent keyEvent(ushort keyCode);

 private:
  struct Step {
    enum class Kind { kEvent, kResize, kAction, kSignal } kind;
    TEvent event;
    TPoint newSize;
    std::function<void()> action;
    int signal = 0;
  };

  std::deque<Step> script_;
  TPoint size_;
  bool colors_;
  TScreenBuffer shown_;
  bool forgetShown_ = true;
  TPoint cursor_;
  bool cursorVisible_ = false;
  int flushes_ = 0;
  int lastCells_ = 0;
  int suspends_ = 0;
  int resumes_ = 0;
  int stops_ = 0;
  int signal_ = 0;
};
