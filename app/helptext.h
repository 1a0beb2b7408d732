#pragma once

#include <string_view>

// The program's help: the keys, every menu command in a line, how a season is set up, where files
// go and the command line. F1 shows it in a window; `tabulon --help` points to it, and the man
// page (tabulon.1, section HELP) holds it word for word. Lines end with a line feed and are at
// most 78 columns wide, so that a window over an 80-column screen shows them whole.
std::string_view programHelpText();
