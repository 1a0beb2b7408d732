#pragma once

#include <string>
#include <string_view>

// What must hold for any bytes a terminal may send, checked by the input parser's fuzzer and by the
// replay of its corpus. The first byte chooses the parser's setting (bit 0: a UTF-8 locale; bit 1:
// a terminal whose terminfo names a few sequences of its own); the rest is the input.
//
// - Every event is well formed: a key press with a known key code and the character code and
//   character that belong to it, or a mouse press, release or move with at most one button, a
//   known shift state and a position inside the largest screen a mouse report can name.
// - No prefix waits for ever: fed one byte at a time, the parser never holds more than
//   kPendingBound bytes of an unfinished sequence; once the escape delay has passed, it hands out
//   what it holds and keeps nothing.
// - How the bytes are split into reads changes nothing: one byte at a time and all at once give
//   the same events.
//
// The empty text when all holds, otherwise what did not (with the offending event or offset).
std::string checkTerminalInput(std::string_view bytes);

// The longest unfinished sequence the parser may hold: far beyond any key sequence or mouse report
// a terminal sends (the longest, an SGR mouse report at the largest position, has 21 bytes).
inline constexpr std::size_t kPendingBound = 64;
