#pragma once

#include <string>

// Whether the program can take the terminal: standard input and output must be a terminal and
// TERM must name a terminal that the terminfo database describes. Returns an empty text when it
// can, otherwise one line that says what is wrong and how to fix it. Looks only at the
// environment and the file system; the terminal itself is not touched.
std::string terminalProblem();

// The terminfo search of the above, for a given TERM and environment values (empty when unset):
// TERMINFO, HOME and TERMINFO_DIRS, then the system folders.
bool terminfoKnows(const std::string& term, const std::string& terminfo, const std::string& home,
                   const std::string& terminfoDirs);
