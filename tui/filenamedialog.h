#pragma once

#include <string>

#include "terminal/types.h"

// The "File Information" dialog: one "File Name" input line of at most 8 characters, starting
// empty, with "OK" (default) and "Cancel". Runs modally on the desktop and returns cmOK (OK or
// Enter) or cmCancel (Cancel, Esc, the close icon). OK refuses the empty name (it would name a
// hidden file such as ".LGE"): "No File Name Given ..." is shown over the dialog, which stays open.
// Whatever the result, `name` receives what the line holds (at most 8 characters, bytes as typed);
// callers use it only after cmOK. With no running program it returns cmCancel and leaves name
// empty.
ushort fileNameDialog(std::string& name);
