#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/rows.h"

// The row formats. Each writes the rows it is given to its stream as they come, texts in UTF-8
// (the league's code page 437 bytes turned into the characters they show); none knows another.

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
  void field(std::string_view utf8, bool text);
  std::ostream& out_;
  std::string line_;       // the records not yet handed to the stream
  std::string converted_;  // a text cell in UTF-8 when it is not ASCII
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
  std::ostream& out_;
  std::vector<std::string> keys_;  // each as "key":
  std::string line_;               // the objects not yet handed to the stream
  std::string converted_;          // a text cell in UTF-8 when it is not ASCII
  bool first_ = true;
};

// A text report's bytes (code page 437) as UTF-8: the bytes 0x80-0xFF become the characters the
// screen shows for them; the ASCII bytes, line feeds and control bytes among them, stay as they
// are (a terminal shows the control bytes through checkedoutput's terminalSafeText).
std::string reportTextAsUtf8(std::string_view text);

// Appends `utf8` as a JSON string: quoted, with the quote, the backslash and the control
// characters escaped.
void appendJsonString(std::string& out, std::string_view utf8);

// The shortest decimal text that reads back as the same float; empty for a value that is no
// number.
std::string decimalText(float value);
// That text as a JSON number; null for a value that is no number.
nlohmann::ordered_json jsonDecimal(float value);
