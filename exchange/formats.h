#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/rows.h"

// The row formats. Each writes the rows it is given to its stream as they come, texts in UTF-8
// (the league's code page 437 bytes turned into the characters they show); none knows another.

// The bytes a format writes, gathered in one buffer and handed to the stream in blocks of about
// 64 KiB (a stream write per field or per row costs more than the field).
class BlockOutput {
 public:
  explicit BlockOutput(std::ostream& out) : out_(out) {}
  // Where the next bytes go, room for at least `most` of them; `advance` then takes the bytes
  // written up to `end`. Nothing else may be asked for in between.
  char* room(std::size_t most);
  void advance(const char* end);
  // Hands the stream every byte taken.
  void flush();

 private:
  std::ostream& out_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// Both hand the stream their text in pieces and all of it by end().

// RFC 4180: a header row of the column names, then one record per row; records end with CR LF;
// a field holding a comma, a double quote, CR or LF is quoted, its quotes doubled. Empty cells
// are empty fields, booleans true/false, decimals in the shortest form that reads back the same.
// A text cell a spreadsheet would take for a formula is written behind an apostrophe (see
// exchange/formulaguard.h).
class CsvFormat : public RowSink {
 public:
  explicit CsvFormat(std::ostream& out) : out_(out) {}
  void begin(std::span<const std::string_view> columns) override;
  void row(std::span<const Cell> cells) override;
  void end() override;

 private:
  BlockOutput out_;
};

// A JSON array with one object per row, the columns as keys in column order; empty cells are
// null, texts strings, integers and decimals numbers (a decimal that is no number is null; the
// shortest text that reads back as the same float, as in the CSV), booleans true/false. One
// object per line. Written as the rows come (a document of a library's values would cost three
// times the text report for the largest leagues); the tests parse it back with nlohmann-json.
class JsonFormat : public RowSink {
 public:
  explicit JsonFormat(std::ostream& out) : out_(out) {}
  void begin(std::span<const std::string_view> columns) override;
  void row(std::span<const Cell> cells) override;
  void end() override;

 private:
  // A column's key as an object gives it ("key":), its bytes followed by at least a copy's worth
  // of room, so that a short key is written as one copy of a fixed size.
  struct Key {
    std::string bytes;
    std::size_t size;
  };
  BlockOutput out_;
  std::vector<Key> keys_;
  bool first_ = true;
};

// The shortest decimal text that reads back as the same float; empty for a value that is no
// number.
std::string decimalText(float value);
// That text as a JSON number; null for a value that is no number.
nlohmann::ordered_json jsonDecimal(float value);
