#pragma once

#include <ostream>
#include <string>
#include <string_view>

// A value set in a field of a fixed number of columns, the one way every report writer lays out
// its columns. The value is padded with blanks on the right (alignLeft) or on the left
// (alignRight) up to the width; a value longer than its field is written whole and pushes the
// rest of the line to the right, nothing is ever cut. Numbers are written in plain decimal with a
// leading "-" when negative. The stream's own width and fill settings are neither used nor changed.
class Field {
 public:
  enum class Align { left, right };

  Field(std::string_view value, int width, Align align);

  friend std::ostream& operator<<(std::ostream& out, const Field& field);
  // Appends the same characters to a line being composed.
  void appendTo(std::string& line) const;

 private:
  std::string value_;
  int width_;
  Align align_;
};

Field alignLeft(std::string_view value, int width);
Field alignRight(std::string_view value, int width);
Field alignRight(int number, int width);

// `count` blanks (none when count is 0 or less).
Field blanks(int count);

// A report line composed in memory and written to the stream at once, for writers of many lines
// (a stream write per field costs more than the field). The fields go through Field as
// everywhere else.
class ReportLine {
 public:
  ReportLine& operator<<(const Field& field) {
    field.appendTo(text_);
    return *this;
  }
  ReportLine& operator<<(char c) {
    text_ += c;
    return *this;
  }
  std::string& text() { return text_; }
  // Writes the line to `out` and empties it for the next.
  void writeTo(std::ostream& out) {
    out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  std::string text_;
};
