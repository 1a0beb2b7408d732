#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The rows of a report or of a league part, as the formats (CSV, JSON, HTML) take them: the
// column names once, then one row of cells per line, each row as many cells as there are columns.

// One value. Texts hold the league's own bytes (code page 437); a format turns them into UTF-8.
// A text is a view of bytes that whoever hands the cell over keeps for as long as the cell is
// handed (a sink that keeps a cell beyond row() keeps a copy of its text).
struct Cell {
  enum class Kind { empty, text, integer, decimal, boolean };
  Kind kind = Kind::empty;
  std::string_view text;
  std::int64_t integer = 0;
  float decimal = 0;
  bool flag = false;
};

// Where rows go. begin() once, row() per line, end() once; the spans are only valid during the
// call. A format writes to the stream it was given and never fails by itself: the stream's state
// tells whether everything was written.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void begin(std::span<const std::string_view> columns) = 0;
  virtual void row(std::span<const Cell> cells) = 0;
  virtual void end() = 0;
};
