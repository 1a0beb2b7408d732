#pragma once

#include <string>
#include <string_view>

// The one rule for the encoding of the texts the program writes for people to read rather than
// for itself to read back: what the command line prints and the report files. Texts are code
// page 437 bytes inside the program (terminal/codepage437.h); files the program reads back keep
// those bytes.

enum class TextEncoding { cp437, utf8 };

// The environment variable that chooses the encoding whatever the locale: "cp437" or "utf-8";
// unset or any other value follows the locale.
inline constexpr const char* kEncodingVariable = "TABULON_ENCODING";

// Whether the locale's character set (LC_CTYPE as the environment sets it) is UTF-8.
bool localeIsUtf8();

// TABULON_ENCODING when it names an encoding, otherwise UTF-8 in a UTF-8 locale and code page 437
// in any other (the C locale among them).
TextEncoding outputEncoding();

// A text of code page 437 bytes in `encoding`. For utf8 the bytes 0x80-0xFF become the characters
// the screen shows for them; the ASCII bytes, line feeds and control bytes among them, stay as
// they are (a program that prints to a terminal shows the control bytes its own way). For cp437
// the text is unchanged.
std::string encodedText(std::string_view bytes, TextEncoding encoding);
