#include "exchange/formats.h"
#include "exchange/formulaguard.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "terminal/codepage437.h"

namespace {

// The formats hand their stream the bytes in blocks of about this many.
constexpr std::size_t kBlock = 64 * 1024;

// How one byte of a text goes into a format: the bytes it becomes there (`size` of them; all
// eight are copied, so that a byte costs one copy whatever it becomes) and, for CSV, whether it
// makes the field one to quote.
struct ByteForm {
  char bytes[8];
  std::uint8_t size;
  bool quotes;
};
using ByteForms = std::array<ByteForm, 256>;

// How far a text may write past the end of its bytes: the rest of the last byte's eight.
constexpr std::size_t kSlack = sizeof(ByteForm::bytes);
// The most bytes one byte of text becomes in any format ("\u001f").
constexpr std::size_t kMostPerByte = 6;

// The bytes copied for a JSON key of at most that many.
constexpr std::size_t kKeyCopy = 32;

enum class Escape { csv, json };

// The forms of every byte: of a league text (code page 437, each byte the UTF-8 of the character
// it shows) or of UTF-8 text (each byte itself), with the escapes of the format applied to the
// UTF-8 bytes.
ByteForms makeForms(bool leagueText, Escape escape) {
  ByteForms forms{};
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    std::string utf8;
    if (leagueText) {
      appendUtf8(utf8, cp437ToUnicode(byte));
    } else {
      utf8.push_back(static_cast<char>(byte));
    }
    std::string form;
    bool quotes = false;
    for (const char c : utf8) {
      if (escape == Escape::csv) {
        quotes = quotes || c == ',' || c == '"' || c == '\r' || c == '\n';
        form.push_back(c);
        if (c == '"') form.push_back('"');
      } else if (c == '"' || c == '\\') {
        form.push_back('\\');
        form.push_back(c);
      } else if (static_cast<unsigned char>(c) < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        form.append("\\u00");
        form.push_back(kHex[(c >> 4) & 0xF]);
        form.push_back(kHex[c & 0xF]);
      } else {
        form.push_back(c);
      }
    }
    ByteForm& entry = forms[byte];
    std::copy(form.begin(), form.end(), entry.bytes);
    entry.size = static_cast<std::uint8_t>(form.size());
    entry.quotes = quotes;
  }
  return forms;
}

const ByteForms kCsvLeagueText = makeForms(true, Escape::csv);
const ByteForms kCsvUtf8 = makeForms(false, Escape::csv);
const ByteForms kJsonLeagueText = makeForms(true, Escape::json);
const ByteForms kJsonUtf8 = makeForms(false, Escape::json);

// Room for a text of `size` bytes with its quotes (and a formula guard).
std::size_t mostForText(std::size_t size) { return size * kMostPerByte + 3 + kSlack; }

char* put(char* at, std::string_view bytes) {
  std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

// Writes each byte of `text` in its form; may write up to kSlack bytes past the end it returns.
char* putForms(char* at, std::string_view text, const ByteForms& forms) {
  for (const char c : text) {
    const ByteForm& form = forms[static_cast<unsigned char>(c)];
    std::memcpy(at, form.bytes, sizeof form.bytes);
    at += form.size;
  }
  return at;
}

char* putInteger(char* at, std::int64_t value) {
  // Most numbers of a league (team numbers, scores, records) have one or two digits.
  if (value >= 0 && value < 10) {
    *at = static_cast<char>('0' + value);
    return at + 1;
  }
  if (value >= 10 && value < 100) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
    return at + 2;
  }
  return std::to_chars(at, at + 24, value).ptr;
}

// The shortest decimal text that reads back as the same float; nothing for a value that is no
// number.
char* putDecimal(char* at, float value) {
  return std::isfinite(value) ? std::to_chars(at, at + 32, value).ptr : at;
}

// The most bytes a cell takes in either format.
std::size_t mostForCell(const Cell& cell) {
  return cell.kind == Cell::Kind::text ? mostForText(cell.text.size()) : 32;
}

// A CSV field: quoted when one of its bytes asks for it, a text a spreadsheet would take for a
// formula behind an apostrophe.
char* putCsvField(char* at, std::string_view text, const ByteForms& forms, bool guard) {
  bool quoted = false;
  for (const char c : text) quoted = quoted || forms[static_cast<unsigned char>(c)].quotes;
  if (quoted) *at++ = '"';
  if (guard && needsFormulaGuard(text)) *at++ = '\'';
  at = putForms(at, text, forms);
  if (quoted) *at++ = '"';
  return at;
}

char* putJsonString(char* at, std::string_view text, const ByteForms& forms) {
  *at++ = '"';
  at = putForms(at, text, forms);
  *at++ = '"';
  return at;
}

}  // namespace

std::string decimalText(float value) {
  char digits[32];
  return std::string(digits, putDecimal(digits, value));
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

char* BlockOutput::room(std::size_t most) {
  if (capacity_ - used_ < most) {
    flush();
    if (capacity_ < most) {
      capacity_ = std::max(most, 2 * kBlock);
      buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
    }
  }
  return buffer_.get() + used_;
}

void BlockOutput::advance(const char* end) {
  used_ = static_cast<std::size_t>(end - buffer_.get());
  if (used_ >= kBlock) flush();
}

void BlockOutput::flush() {
  if (used_ > 0) out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

void CsvFormat::begin(std::span<const std::string_view> columns) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    char* at = out_.room(mostForText(columns[i].size()) + 3);
    if (i > 0) *at++ = ',';
    at = putCsvField(at, columns[i], kCsvUtf8, false);
    if (i + 1 == columns.size()) at = put(at, "\r\n");
    out_.advance(at);
  }
}

void CsvFormat::row(std::span<const Cell> cells) {
  std::size_t most = 2;
  for (const Cell& cell : cells) most += 1 + mostForCell(cell);
  char* at = out_.room(most);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) *at++ = ',';
    const Cell& cell = cells[i];
    switch (cell.kind) {
      case Cell::Kind::empty:
        break;
      case Cell::Kind::text:
        at = putCsvField(at, cell.text, kCsvLeagueText, true);
        break;
      case Cell::Kind::integer:
        at = putInteger(at, cell.integer);
        break;
      case Cell::Kind::decimal:
        at = putDecimal(at, cell.decimal);
        break;
      case Cell::Kind::boolean:
        at = put(at, cell.flag ? "true" : "false");
        break;
    }
  }
  out_.advance(put(at, "\r\n"));
}

void CsvFormat::end() { out_.flush(); }

void JsonFormat::begin(std::span<const std::string_view> columns) {
  keys_.clear();
  for (const std::string_view column : columns) {
    Key& key = keys_.emplace_back();
    key.bytes.assign(mostForText(column.size()) + 1 + kKeyCopy, '\0');
    char* const start = key.bytes.data();
    key.size = static_cast<std::size_t>(putJsonString(start, column, kJsonUtf8) - start);
    start[key.size++] = ':';
  }
  first_ = true;
  out_.advance(put(out_.room(1), "["));
}

void JsonFormat::row(std::span<const Cell> cells) {
  const std::size_t count = std::min(cells.size(), keys_.size());
  std::size_t most = 4;
  for (std::size_t i = 0; i < count; ++i) {
    most += 1 + std::max(keys_[i].size, kKeyCopy) + mostForCell(cells[i]);
  }
  char* at = put(out_.room(most), first_ ? "\n{" : ",\n{");
  first_ = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) *at++ = ',';
    const Key& key = keys_[i];
    if (key.size <= kKeyCopy) {
      std::memcpy(at, key.bytes.data(), kKeyCopy);
      at += key.size;
    } else {
      at = put(at, std::string_view(key.bytes.data(), key.size));
    }
    const Cell& cell = cells[i];
    switch (cell.kind) {
      case Cell::Kind::empty:
        at = put(at, "null");
        break;
      case Cell::Kind::text:
        at = putJsonString(at, cell.text, kJsonLeagueText);
        break;
      case Cell::Kind::integer:
        at = putInteger(at, cell.integer);
        break;
      case Cell::Kind::decimal:
        at = std::isfinite(cell.decimal) ? putDecimal(at, cell.decimal) : put(at, "null");
        break;
      case Cell::Kind::boolean:
        at = put(at, cell.flag ? "true" : "false");
        break;
    }
  }
  *at++ = '}';
  out_.advance(at);
}

void JsonFormat::end() {
  out_.advance(put(out_.room(3), first_ ? "]\n" : "\n]\n"));
  out_.flush();
}
