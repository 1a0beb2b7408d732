#include "exchange/formats.h"
#include "exchange/formulaguard.h"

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

namespace {

// The formats hand their stream the records in pieces of about this many bytes.
constexpr std::size_t kChunk = 64 * 1024;

// The bytes of a league text as UTF-8: the text itself when every byte is printable ASCII (as most
// are), otherwise its conversion, kept in `converted`.
std::string_view utf8Of(const std::string& bytes, std::string& converted) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      converted = cp437ToUtf8(bytes);
      return converted;
    }
  }
  return bytes;
}

void appendInteger(std::string& out, std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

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

void CsvFormat::field(std::string_view utf8, bool text) {
  const bool guarded = text && needsFormulaGuard(utf8);
  // One pass over the bytes (find_first_of would search the set once per byte).
  if (std::none_of(utf8.begin(), utf8.end(),
                   [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
    if (guarded) line_.push_back('\'');
    line_.append(utf8);
    return;
  }
  line_.push_back('"');
  if (guarded) line_.push_back('\'');
  for (const char c : utf8) {
    if (c == '"') line_.push_back('"');
    line_.push_back(c);
  }
  line_.push_back('"');
}

void CsvFormat::begin(std::span<const std::string_view> columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line_.push_back(',');
    field(columns[i], false);
  }
  line_.append("\r\n");
}

void CsvFormat::row(std::span<const Cell> cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line_.push_back(',');
    const Cell& cell = cells[i];
    switch (cell.kind) {
      case Cell::Kind::empty:
        break;
      case Cell::Kind::text:
        field(utf8Of(cell.text, converted_), true);
        break;
      case Cell::Kind::integer:
        appendInteger(line_, cell.integer);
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
  if (line_.size() >= kChunk) {
    out_ << line_;
    line_.clear();
  }
}

void CsvFormat::end() {
  out_ << line_;
  line_.clear();
}

void appendJsonString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  std::size_t plain = 0;  // the start of the bytes not yet appended, which need no escape
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
    out.append(utf8.substr(plain, i - plain));
    plain = i + 1;
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out.append("\\u00");
      out.push_back(kHex[(c >> 4) & 0xF]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  out.append(utf8.substr(plain));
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
  line_.append(first_ ? "\n{" : ",\n{");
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
        appendJsonString(line_, utf8Of(cell.text, converted_));
        break;
      case Cell::Kind::integer:
        appendInteger(line_, cell.integer);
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
  if (line_.size() >= kChunk) {
    out_ << line_;
    line_.clear();
  }
}

void JsonFormat::end() {
  out_ << line_ << (first_ ? "]\n" : "\n]\n");
  line_.clear();
}
