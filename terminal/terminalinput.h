#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/event.h"

// Turns the bytes a terminal sends into key and mouse events: printable characters (UTF-8 in a
// UTF-8 locale, turned into code page 437 bytes where the code page has them), control keys,
// ESC+letter or a meta byte as Alt+letter, ESC+1..9,0 as F1..F10, the CSI/SS3 sequences of xterm,
// VT terminals, rxvt and the Linux console (with Ctrl/Shift modifiers), and SGR and X10 mouse
// reports (two presses at the same place within 400 ms are a double click; the wheel gives Up and
// Down keys). A sequence holding a number beyond kMaxParameter is dropped, and so is a CSI sequence
// with more than kMaxCsiParameterBytes parameter bytes: the parser never holds more than that of
// an unfinished sequence, and drops the rest of such a one up to its final byte as it arrives. A
// typed character whose code page 437 byte is below 32 (the symbols drawn there) is a character the
// code page lacks (kbNoKey), never the control key of that byte.
class TerminalInput {
 public:
  using Clock = std::chrono::steady_clock;

  // The largest number a sequence's parameter may hold (a key's code, a modifier, a mouse report's
  // column or row).
  static constexpr int kMaxParameter = 65535;
  // The most parameter and intermediate bytes of a CSI sequence: far beyond the longest a terminal
  // sends (an SGR mouse report at the largest position has 18).
  static constexpr std::size_t kMaxCsiParameterBytes = 32;

  explicit TerminalInput(bool utf8);

  // A sequence the terminal sends for a key (from terminfo), tried before the built-in ones.
  // Only sequences that start with ESC are taken.
  void addSequence(std::string_view bytes, ushort keyCode);
  void feed(std::string_view bytes);
  // The next complete event, if any. An escape sequence still incomplete is kept for more bytes,
  // unless timedOut (nothing more arrived in the escape delay): then a lone ESC is Esc and the
  // unfinished rest is dropped. Unknown sequences are skipped.
  bool next(TEvent& event, bool timedOut, Clock::time_point now);
  // Whether bytes of an unfinished sequence wait.
  bool hasPartial() const { return !input_.empty(); }
  // How many bytes of it wait.
  std::size_t heldBytes() const { return input_.size(); }

 private:
  bool parseEscape(TEvent& event, bool timedOut);
  bool parseCsi(TEvent& event, bool timedOut);
  void mouse(TEvent& event, int code, int x, int y, bool release);

  struct Sequence {
    std::string bytes;
    ushort keyCode;
  };

  bool utf8_;
  std::vector<Sequence> sequences_;
  std::string input_;
  // Dropping the rest of a CSI sequence that grew too long, up to and with its final byte.
  bool discarding_ = false;
  Clock::time_point now_;
  uchar held_ = 0;
  TPoint lastPress_{-1, -1};
  Clock::time_point lastPressTime_;
};
