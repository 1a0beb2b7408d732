#include "exchange/formats.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "terminal/codepage437.h"

std::string reportTextAsUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out.push_back(c);
    } else {
      appendUtf8(out, cp437ToUnicode(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

std::string decimalText(float value) {
  if (!std::isfinite(value)) return "";
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

nlohmann::ordered_json jsonDecimal(float value) {
  // The double nearest the float's shortest text, so that the JSON shows the digits the CSV
  // shows ("0.6666667"), not those of the float widened to a double.
  const std::string text = decimalText(value);
  double number = 0;
  if (text.empty() ||
      std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) {
    return nullptr;
  }
  return number;
}

void CsvFormat::field(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    out_ << utf8;
    return;
  }
  out_ << '"';
  for (const char c : utf8) {
    if (c == '"') out_ << '"';
    out_ << c;
  }
  out_ << '"';
}

void CsvFormat::begin(std::span<const std::string_view> columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out_ << ',';
    field(columns[i]);
  }
  out_ << "\r\n";
}

void CsvFormat::row(std::span<const Cell> cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out_ << ',';
    const Cell& cell = cells[i];
    switch (cell.kind) {
      case Cell::Kind::empty:
        break;
      case Cell::Kind::text:
        buffer_ = cp437ToUtf8(cell.text);
        field(buffer_);
        break;
      case Cell::Kind::integer:
        out_ << cell.integer;
        break;
      case Cell::Kind::decimal:
        out_ << decimalText(cell.decimal);
        break;
      case Cell::Kind::boolean:
        out_ << (cell.flag ? "true" : "false");
        break;
    }
  }
  out_ << "\r\n";
}

void JsonFormat::begin(std::span<const std::string_view> columns) {
  keys_.assign(columns.begin(), columns.end());
  first_ = true;
  out_ << '[';
}

void JsonFormat::row(std::span<const Cell> cells) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < cells.size() && i < keys_.size(); ++i) {
    const Cell& cell = cells[i];
    nlohmann::ordered_json& value = object[keys_[i]];
    switch (cell.kind) {
      case Cell::Kind::empty:
        break;
      case Cell::Kind::text:
        value = cp437ToUtf8(cell.text);
        break;
      case Cell::Kind::integer:
        value = cell.integer;
        break;
      case Cell::Kind::decimal:
        value = jsonDecimal(cell.decimal);
        break;
      case Cell::Kind::boolean:
        value = cell.flag;
        break;
    }
  }
  out_ << (first_ ? "\n" : ",\n");
  first_ = false;
  // Every text is UTF-8 made from the code page, so replacing bad bytes never happens; it keeps
  // dump() from throwing all the same.
  out_ << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonFormat::end() { out_ << (first_ ? "]\n" : "\n]\n"); }
