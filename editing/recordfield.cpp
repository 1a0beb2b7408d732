/*
 * Checks and converts the text typed into number fields, without depending on the locale's number
 * parsing or failing on overflow.
 */
#include "editing/recordfield_internal.h"

#include <algorithm>
#include <cctype>

bool isDigits(std::string_view text) {
  // all_of is true for an empty range, so empty text needs its own test.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

std::int16_t typedNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // Only the low 16 bits of the value are kept, so the digits can be taken modulo 65536.
  std::uint32_t value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
    value = (value * 10U + static_cast<std::uint32_t>(text[at] - '0')) & 0xFFFFU;
    ++at;
  }
  if (negative) {
    // Two's complement in 16 bits: "-5" gives 65536 - 5 = 65531, which the cast turns into -5; the
    // mask brings a negated 0 back to 0.
    value = (0x10000U - value) & 0xFFFFU;
  }
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}
