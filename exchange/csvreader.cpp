#include "exchange/csvreader.h"

#include <csv.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

struct ReadState {
  const std::function<void(int, const std::vector<std::string_view>&, std::size_t)>* record;
  std::vector<std::string_view> fields;
  std::size_t fieldCount = 0;
  // libcsv hands each field out of a buffer it reuses: the fields of its records are kept here.
  std::vector<std::string> copies;
  std::size_t copied = 0;
  int line = 1;
};

void onField(void* bytes, std::size_t size, void* data) {
  auto* state = static_cast<ReadState*>(data);
  ++state->fieldCount;
  if (state->copied == kKeptCsvFields) return;
  if (state->copied == state->copies.size()) state->copies.emplace_back();
  state->copies[state->copied++].assign(static_cast<const char*>(bytes), size);
}

void onRecordEnd(int, void* data) {
  auto* state = static_cast<ReadState*>(data);
  state->fields.assign(state->copies.begin(),
                       state->copies.begin() + static_cast<std::ptrdiff_t>(state->copied));
  (*state->record)(state->line, state->fields, state->fieldCount);
  state->fields.clear();
  state->copied = 0;
  state->fieldCount = 0;
}

// libcsv's state between records (its ROW_NOT_BEGUN).
constexpr int kRowNotBegun = 0;

// The bytes that end a plain line's fields or show that it is not plain (comma, line feed,
// quote, carriage return) are all below this one: a plain line's split looks only at the bytes
// below it (a blank, say, goes on).
constexpr unsigned char kAboveSpecials = '-';

bool mayBeSpecial(char c) { return static_cast<unsigned char>(c) < kAboveSpecials; }

// 0x80 in each byte of `word` that is below kAboveSpecials, 0 in the others (no carry crosses a
// byte: a byte's low seven bits plus 0x80 - kAboveSpecials stay below 0x100).
constexpr std::uint64_t bytesMayBeSpecial(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kOffset = 0x0101010101010101ULL * (0x80 - kAboveSpecials);
  return ~(((word & kLow7) + kOffset) | word) & ~kLow7;
}

// Where the line whose end starts at `at` (a CR, an LF or a CR LF) is followed by the next one.
std::size_t nextLine(std::string_view text, std::size_t at) {
  return at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
}

// The split of a plain line, its bytes that are no ordinary bytes taken one by one.
class LineSplit {
 public:
  LineSplit(std::string_view text, std::size_t lineStart, std::vector<std::string_view>& fields,
            std::size_t& fieldCount)
      : bytes_(text.data()),
        size_(text.size()),
        lineStart_(lineStart),
        fieldStart_(lineStart),
        fields_(fields),
        fieldCount_(fieldCount) {
    fields_.clear();
    fieldCount_ = 0;
  }

  // Takes the byte at `i`, one that may be special; false once it has ended the line or shown
  // that the line is not plain.
  std::size_t lineEndAfter(std::size_t i) const {
    return nextLine(std::string_view(bytes_, size_), i);
  }

  bool take(std::size_t i) {
    const char c = bytes_[i];
    if (c == ',') {
      keep(i);
      fieldStart_ = i + 1;
      return true;
    }
    if (c == '\n' || c == '\r') {
      end_ = i;
      next_ = lineEndAfter(i);
      return false;
    }
    if (c == '"') {
      plain_ = false;
      return false;
    }
    return true;
  }

  // Where the next line starts, the line's fields all taken (none for an empty line); for a line
  // that is not plain, where the line starts, with no fields.
  std::size_t finish() {
    if (!plain_) {
      fields_.clear();
      fieldCount_ = 0;
      return lineStart_;
    }
    if (end_ > lineStart_) keep(end_);
    return next_;
  }

 private:
  void keep(std::size_t fieldEnd) {
    ++fieldCount_;
    if (fields_.size() < kKeptCsvFields) {
      fields_.emplace_back(bytes_ + fieldStart_, fieldEnd - fieldStart_);
    }
  }

  const char* bytes_;
  std::size_t size_;
  std::size_t lineStart_;
  std::size_t fieldStart_;
  std::size_t end_ = size_;   // of the line's bytes, before the line feed
  std::size_t next_ = size_;  // where the next line starts
  bool plain_ = true;
  std::vector<std::string_view>& fields_;
  std::size_t& fieldCount_;
};

// A line without quotes, ended by a CR, an LF or a CR LF, is one record of plain
// fields, whatever reads it; most lines of a spreadsheet are such lines, and splitting them here
// costs far less than libcsv's state machine, which reads every other line. The bytes are looked
// at eight at a time, each word giving the places of all its bytes that may be special at once.
// Splits the line that starts at `at` into `fields` and returns where the next line starts; returns
// `at` itself, taking nothing, for a line it leaves to libcsv. An empty line gives no fields
// (libcsv skips empty lines too).
std::size_t splitPlainLine(std::string_view text, std::size_t at,
                           std::vector<std::string_view>& fields, std::size_t& fieldCount) {
  LineSplit split(text, at, fields, fieldCount);
  std::size_t word = at;
  if constexpr (std::endian::native == std::endian::little) {
    for (; word + sizeof(std::uint64_t) <= text.size(); word += sizeof(std::uint64_t)) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + word, sizeof bytes);
      for (std::uint64_t found = bytesMayBeSpecial(bytes); found != 0; found &= found - 1) {
        if (!split.take(word + static_cast<std::size_t>(std::countr_zero(found)) / 8)) {
          return split.finish();
        }
      }
    }
  }
  for (std::size_t i = word; i < text.size(); ++i) {
    if (mayBeSpecial(text[i]) && !split.take(i)) break;
  }
  return split.finish();
}

// Blanks are part of a field: nothing is trimmed.
int noSpace(unsigned char) { return 0; }

}  // namespace

CsvReadResult readCsv(
    std::string_view text,
    const std::function<void(int, const std::vector<std::string_view>&, std::size_t)>& record) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return {1, 1};
  csv_set_space_func(&parser, noSpace);
  ReadState state{&record, {}, 0, {}, 0, 1};
  CsvReadResult result;
  // Line by line, so that a record ends while the line that ends it is read.
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = parser.pstate == kRowNotBegun
                           ? splitPlainLine(text, at, state.fields, state.fieldCount)
                           : at;
    if (next != at) {
      if (state.fieldCount != 0) record(state.line, state.fields, state.fieldCount);
    } else {
      const std::size_t lineEnd = text.find_first_of("\r\n", at);
      next = lineEnd == std::string_view::npos ? text.size() : nextLine(text, lineEnd);
      if (csv_parse(&parser, text.data() + at, next - at, onField, onRecordEnd, &state) !=
          next - at) {
        result = {1, state.line};
        break;
      }
    }
    at = next;
    if (at < text.size()) ++state.line;
  }
  if (result.status == 0 && csv_fini(&parser, onField, onRecordEnd, &state) != 0) {
    result = {1, state.line};
  }
  csv_free(&parser);
  return result;
}
