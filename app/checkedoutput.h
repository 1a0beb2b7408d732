#pragma once

#include <string>
#include <string_view>

// The output of the command-line actions (--report, --check, --help, --version, usage), written
// in one piece and checked to the last byte and the close, so that a full disk or a closed
// standard output is never reported as success.

// To be called first in main: a standard stream (0, 1, 2) that is not open gets /dev/null, so
// that no file the program opens later takes its number. A standard output that was not open is
// remembered: writing to it then fails as it would have.
void guardStandardStreams();

// Writes `out` to standard output and closes it, then `err` to standard error. Returns `status`,
// or 1 when any byte of `out` or the close failed; then one more line goes to standard error:
// "tabulon: cannot write to standard output: REASON". A failure to write `err` also gives 1.
// Either text goes through terminalSafeText when its stream is a terminal.
int finishOutput(int status, std::string_view out, std::string_view err);

// The text as a terminal may show it without obeying any control character in it: every byte
// below 32 other than the line feed, and 127, becomes its code page 437 glyph in UTF-8 when
// `utf8`, otherwise "?". Other bytes are unchanged.
std::string terminalSafeText(std::string_view text, bool utf8);
