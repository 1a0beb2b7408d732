#include "reports/field.h"

#include <cstddef>

Field::Field(std::string_view value, int width, Align align)
    : value_(value), width_(width), align_(align) {}

void Field::appendTo(std::string& line) const {
  const std::size_t width = width_ < 0 ? 0 : static_cast<std::size_t>(width_);
  const std::size_t padding = value_.size() < width ? width - value_.size() : 0;
  if (align_ == Align::right) line.append(padding, ' ');
  line += value_;
  if (align_ == Align::left) line.append(padding, ' ');
}

std::ostream& operator<<(std::ostream& out, const Field& field) {
  std::string text;
  field.appendTo(text);
  return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

Field alignLeft(std::string_view value, int width) {
  return Field(value, width, Field::Align::left);
}

Field alignRight(std::string_view value, int width) {
  return Field(value, width, Field::Align::right);
}

Field alignRight(int number, int width) { return alignRight(std::to_string(number), width); }

Field blanks(int count) { return alignLeft("", count); }
