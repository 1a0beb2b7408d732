#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The character arrays of the dialogs' transfer records and the texts and numbers they carry.

// Copies at most N-1 characters of the text into the field and fills the rest with NULs, so the
// field always ends with a NUL.
template <std::size_t N>
void fillField(char (&field)[N], std::string_view text) {
  const std::size_t count = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), count);
  std::memset(field + count, 0, N - count);
}

// The characters of the field up to its first NUL (all N when it has none).
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, static_cast<std::size_t>(std::find(field, field + N, '\0') - field));
}

// Whether the field holds exactly what fillField wrote for the stored text.
template <std::size_t N>
bool cameBackAsFilled(const char (&field)[N], std::string_view stored) {
  char filled[N];
  fillField(filled, stored);
  return fieldText(field) == fieldText(filled);
}

// What a Modify dialog's field gives the record: the stored text when the field came back
// exactly as it was filled in from it (so a text longer than the field is not cut), otherwise
// what the field holds now.
template <std::size_t N>
std::string keptOrTyped(const char (&field)[N], const std::string& stored) {
  return cameBackAsFilled(field, stored) ? stored : fieldText(field);
}

// Whether the text is one or more characters, each a digit 0-9 (no sign, no blank).
bool isDigits(std::string_view text);

// A typed number read as the standard atoi reads it: leading white space skipped, an optional
// sign, the digits up to the first other character; no digit gives 0. The value is kept in the
// model's signed 16-bit range by wrapping, as a 16-bit store of atoi's result does.
std::int16_t typedNumber(std::string_view text);

template <std::size_t N>
std::int16_t typedNumber(const char (&field)[N]) {
  return typedNumber(std::string_view(fieldText(field)));
}

// What a Modify dialog's number field gives the record: the stored number when the field came
// back exactly as it was filled in from the number's decimal text, otherwise the typed number.
template <std::size_t N>
std::int16_t keptOrTypedNumber(const char (&field)[N], std::int16_t stored) {
  return cameBackAsFilled(field, std::to_string(stored)) ? stored : typedNumber(field);
}
