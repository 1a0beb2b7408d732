#pragma once

#include <string>

#include "terminal/geometry.h"
#include "terminal/screenbuffer.h"

// Turns changes of the composed screen into the fewest bytes of ANSI/ECMA-48 output for a UTF-8
// terminal: only changed cells are written (short unchanged gaps are rewritten when that is
// cheaper than moving), the cursor moves by CUP or, within a row, CHA; colours change by one SGR
// with only the parameters that differ; runs of one glyph use REP where the terminal has it.
// The writer remembers the terminal's cursor position and rendition between updates.
class TerminalWriter {
 public:
  struct Options {
    bool colors = true;   // SGR colours; otherwise reverse/bold/dim renditions
    bool sixteen = true;  // bright colours as 90-97/100-107; otherwise bold for bright foreground
    bool rep = false;     // the terminal repeats the previous character (REP, CSI n b)
    bool cha = true;      // the terminal moves within the row by CHA (CSI n G)
  };

  explicit TerminalWriter(Options options) : options_(options) {}

  // Appends to out what turns the terminal from `shown` into `screen` (same size) and updates
  // `shown`; with `all` every cell is written, as after a clear.
  void update(TScreenBuffer& shown, const TScreenBuffer& screen, bool all, std::string& out);
  // Appends a cursor movement to (x, y).
  void moveTo(int x, int y, std::string& out);
  // Forgets the terminal's state (after it was cleared, suspended or resized).
  void forget();

 private:
  void setAttribute(uchar attr, std::string& out);
  void putGlyph(uchar ch, std::string& out);

  Options options_;
  int x_ = -1;
  int y_ = -1;
  int attr_ = -1;
};
