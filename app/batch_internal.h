#pragma once

#include <functional>

// For tests: called, when set, by a command-line action that writes a league, while it holds the
// league's lock, once it has read and changed the league and before it compares the file with
// what it read and writes it; a test does there what another program would.
extern std::function<void()> beforeLeagueWrite;
