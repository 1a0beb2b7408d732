#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/types.h"

// Code page 437, the character set of the screen cells and of all texts: every byte 0-255 is a
// glyph (0x00 shows as a blank, 0x01-0x1F as the classic symbols, 0x7F as the house, 0x80-0xFF
// as the accented letters, box drawing and block characters).

// The Unicode character of a byte.
char32_t cp437ToUnicode(uchar byte);
// The byte of a Unicode character, or nothing when the code page lacks it. Characters 0x20-0x7E
// are themselves; the control characters below 0x20 have no byte (the symbols drawn at 0x01-0x1F
// do, e.g. U+2022 BULLET gives 0x07).
std::optional<uchar> unicodeToCp437(char32_t c);
// The character that starts `text`, which loses its bytes; nothing, and `text` as it was, when
// it starts with bytes that are not UTF-8 (a stray or missing continuation byte, an overlong form,
// a surrogate or a number past U+10FFFF). `text` must not be empty.
std::optional<char32_t> takeUtf8Character(std::string_view& text);
// The nearest form in code page 437 of a character the code page lacks as a printable glyph (it
// lacks it, or has it only among the symbols drawn for the control bytes 0x01-0x1F and 0x7F): the
// letter without its mark (ã gives a, Ł L, ø o; a combining mark gives nothing), a sign in plain
// characters (→ gives ->, … ...),
// in bytes of the code page; nothing when there is none (♪, CJK, emoji). The form holds no byte
// below 0x20 nor 0x7F and may be empty (a zero-width space).
std::optional<std::string> nearestCp437Form(char32_t c);
// A byte text as UTF-8 (for tests, for terminals in a UTF-8 locale and for file names, which are
// UTF-8 on disk).
std::string cp437ToUtf8(std::string_view text);
// A UTF-8 text (a file name, say) as code page 437 bytes for the screen; a character the code page
// lacks, and a byte that is not UTF-8, become "?".
std::string utf8ToCp437(std::string_view text);
// Appends the UTF-8 form of one character.
void appendUtf8(std::string& out, char32_t c);
