#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// A value set in a field of a fixed number of columns, the one way every report writer lays out
// its columns. The value is padded with blanks on the right (alignLeft) or on the left
// (alignRight) up to the width; a value longer than its field is written whole and pushes the
// rest of the line to the right, nothing is ever cut. Numbers are written in plain decimal with a
// leading "-" when negative. The stream's own width and fill settings are neither used nor changed.
// A field of a text refers to the text, which must outlive it: a field is written in the
// expression that makes it. A field of a number holds its digits.
class Field {
 public:
  enum class Align { left, right };

  Field(std::string_view value, int width, Align align);
  Field(int number, int width);

  friend std::ostream& operator<<(std::ostream& out, const Field& field);
  // Appends the same characters to a line being composed.
  void appendTo(std::string& line) const {
    const std::string_view shown =
        digitCount_ < 0 ? value_ : std::string_view(digits_, static_cast<std::size_t>(digitCount_));
    const std::size_t width = width_ < 0 ? 0 : static_cast<std::size_t>(width_);
    const std::size_t padding = shown.size() < width ? width - shown.size() : 0;
    // One growth of the line, blanks throughout, then the value over its part.
    const std::size_t start = line.size() + (align_ == Align::right ? padding : 0);
    line.append(padding + shown.size(), ' ');
    shown.copy(line.data() + start, shown.size());
  }

 private:
  std::string_view value_;
  char digits_[12];
  int digitCount_ = -1;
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
