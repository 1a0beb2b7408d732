#include "exchange/formats.h"

#include <algorithm>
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
  // One pass over the bytes (find_first_of would search the set once per byte).
  if (std::none_of(utf8.begin(), utf8.end(),
                   [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
    line_.append(utf8);
    return;
  }
  line_.push_back('"');
  for (const char c : utf8) {
    if (c == '"') line_.push_back('"');
    line_.push_back(c);
  }
  line_.push_back('"');
}

void CsvFormat::begin(std::span<const std::string_view> columns) {
  line_.clear();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line_.push_back(',');
    field(columns[i]);
  }
  line_.append("\r\n");
  out_ << line_;
}

void CsvFormat::row(std::span<const Cell> cells) {
  line_.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line_.push_back(',');
    const Cell& cell = cells[i];
    switch (cell.kind) {
      case Cell::Kind::empty:
        break;
      case Cell::Kind::text:
        field(cp437ToUtf8(cell.text));
        break;
      case Cell::Kind::integer:
        line_.append(std::to_string(cell.integer));
        break;
      case Cell::Kind::decimal:
        line_.append(decimalText(cell.decimal));
        break;
      case Cell::Kind::boolean:
        line_.append(cell.flag ? "true" : "false");
        break;
    }
  }
  line_.append("\r\n");
  out_ << line_;
}

void appendJsonString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out.append("\\u00");
      out.push_back(kHex[(c >> 4) & 0xF]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void JsonFormat::begin(std::span<const std::string_view> columns) {
  keys_.clear();
  for (const std::string_view column : columns) {
    std::string key;
    appendJsonString(key, column);
    keys_.push_back(key + ":");
  }
  first_ = true;
  out_ << '[';
}

void JsonFormat::row(std::span<const Cell> cells) {
  line_.assign(first_ ? "\n{" : ",\n{");
  first_ = false;
  for (std::size_t i = 0; i < cells.size() && i < keys_.size(); ++i) {
    if (i > 0) line_.push_back(',');
    line_.append(keys_[i]);
    const Cell& cell = cells[i];
    switch (cell.kind) {
      case Cell::Kind::empty:
        line_.append("null");
        break;
      case Cell::Kind::text:
        appendJsonString(line_, cp437ToUtf8(cell.text));
        break;
      case Cell::Kind::integer:
        line_.append(std::to_string(cell.integer));
        break;
      case Cell::Kind::decimal: {
        const std::string number = decimalText(cell.decimal);
        line_.append(number.empty() ? "null" : number);
        break;
      }
      case Cell::Kind::boolean:
        line_.append(cell.flag ? "true" : "false");
        break;
    }
  }
  line_.push_back('}');
  out_ << line_;
}

void JsonFormat::end() { out_ << (first_ ? "]\n" : "\n]\n"); }
