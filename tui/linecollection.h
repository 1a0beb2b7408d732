#pragma once

#include <string>

#include "tui/collection.h"

// The lines of a text, for windows and lists that show text line by line. The text ends at its
// first NUL, if any, and is split at new-line characters (code 10); each line is stored without
// its new-line, cut to its first `maxWidth` bytes. Characters after the last new-line (an
// unfinished last line) are not stored. An empty line is stored as an empty string. The
// collection holds the text's bytes itself, in one piece: the text given may be released as soon
// as the constructor returns.
class TLineCollection : public TCollection {
 public:
  // A null text gives an empty collection; a maxWidth below 0 is taken as 0.
  TLineCollection(const char* text, short maxWidth);
  // The same, taking the text over (a report of many lines is not copied).
  TLineCollection(std::string text, short maxWidth);

  // Length of the longest line stored, 0 when there is none.
  short widest() const { return widest_; }

 private:
  short widest_ = 0;
};
