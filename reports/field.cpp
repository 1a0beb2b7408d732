#include "reports/field.h"

#include <algorithm>
#include <cstddef>

namespace {

void writeBlanks(std::ostream& out, std::size_t count) {
  static constexpr std::string_view kBlanks = "                                ";
  while (count > 0) {
    const std::size_t chunk = std::min(count, kBlanks.size());
    out.write(kBlanks.data(), static_cast<std::streamsize>(chunk));
    count -= chunk;
  }
}

}  // namespace

Field::Field(std::string_view value, int width, Align align)
    : value_(value), width_(width), align_(align) {}

std::ostream& operator<<(std::ostream& out, const Field& field) {
  const std::size_t width = field.width_ < 0 ? 0 : static_cast<std::size_t>(field.width_);
  const std::size_t padding = field.value_.size() < width ? width - field.value_.size() : 0;
  if (field.align_ == Field::Align::right) writeBlanks(out, padding);
  out.write(field.value_.data(), static_cast<std::streamsize>(field.value_.size()));
  if (field.align_ == Field::Align::left) writeBlanks(out, padding);
  return out;
}

Field alignLeft(std::string_view value, int width) {
  return Field(value, width, Field::Align::left);
}

Field alignRight(std::string_view value, int width) {
  return Field(value, width, Field::Align::right);
}

Field alignRight(int number, int width) { return alignRight(std::to_string(number), width); }

Field blanks(int count) { return alignLeft("", count); }
