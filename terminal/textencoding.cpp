/*
 * Picks the encoding for text meant for people, the environment variable first and the locale
 * second, and converts code page 437 bytes to it.
 */
#include "terminal/textencoding.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>

#include "terminal/codepage437.h"

bool localeIsUtf8() {
  // A program starts in the C locale; without this call nl_langinfo would describe that one, not
  // the environment's.
  std::setlocale(LC_CTYPE, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

TextEncoding outputEncoding() {
  const char* chosen = std::getenv(kEncodingVariable);
  const std::string_view name = chosen == nullptr ? "" : chosen;
  if (name == "cp437") return TextEncoding::cp437;
  if (name == "utf-8") return TextEncoding::utf8;
  return localeIsUtf8() ? TextEncoding::utf8 : TextEncoding::cp437;
}

std::string encodedText(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::cp437) return std::string(bytes);
  std::string out;
  // Only a first guess: each byte from 0x80 up grows to two or more, and the string extends itself
  // when needed.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out.push_back(c);
    } else {
      appendUtf8(out, cp437ToUnicode(static_cast<unsigned char>(c)));
    }
  }
  return out;
}
