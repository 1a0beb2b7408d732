#pragma once

#include <string>

// The DOS Shell command's part outside the framework, run while the program has given the
// terminal back: clears the screen through the terminal, writes the banner line "<<<< Type 'exit'
// to return to Tabulon >>>>" to standard output and runs the interpreter until it ends.
//
// The interpreter is started directly (no other shell parses anything), looked up in PATH when
// the name has no slash, with no arguments. A missing or failing interpreter simply returns.
void runInterpreter();

// The interpreter: $COMSPEC when it is set and not empty, else $SHELL, else /bin/sh.
std::string interpreterPath();
