/*
 * Turns a text or a number into a padded field and writes it, with appendTo doing the padding for
 * streams and composed lines alike.
 */
#include "reports/field.h"

#include <charconv>

Field::Field(std::string_view value, int width, Align align)
    : value_(value), width_(width), align_(align) {}

Field::Field(int number, int width) : width_(width), align_(Align::right) {
  // Twelve bytes are enough for a 32-bit int, whose longest text, -2147483648, has 11 characters.
  // A count of 0 or more makes appendTo use the digits instead of value_.
  digitCount_ =
      static_cast<int>(std::to_chars(digits_, digits_ + sizeof digits_, number).ptr - digits_);
}

std::ostream& operator<<(std::ostream& out, const Field& field) {
  std::string text;
  field.appendTo(text);
  // write is unformatted output, so the stream's width and fill play no part.
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Field alignLeft(std::string_view value, int width) {
  return Field(value, width, Field::Align::left);
}

Field alignRight(std::string_view value, int width) {
  return Field(value, width, Field::Align::right);
}

Field alignRight(int number, int width) { return Field(number, width); }

Field blanks(int count) { return alignLeft("", count); }
