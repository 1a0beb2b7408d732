#include "exchange/csvreader.h"

#include <csv.h>

#include <array>
#include <cstring>

namespace {

struct ReadState {
  const std::function<void(int, const std::vector<std::string_view>&)>* record;
  std::vector<std::string_view> fields;
  // libcsv hands each field out of a buffer it reuses: the fields of its records are kept here.
  std::vector<std::string> copies;
  std::size_t copied = 0;
  int line = 1;
};

void onField(void* bytes, std::size_t size, void* data) {
  auto* state = static_cast<ReadState*>(data);
  if (state->copied == state->copies.size()) state->copies.emplace_back();
  state->copies[state->copied++].assign(static_cast<const char*>(bytes), size);
}

void onRecordEnd(int, void* data) {
  auto* state = static_cast<ReadState*>(data);
  state->fields.assign(state->copies.begin(),
                       state->copies.begin() + static_cast<std::ptrdiff_t>(state->copied));
  (*state->record)(state->line, state->fields);
  state->fields.clear();
  state->copied = 0;
}

// libcsv's state between records (its ROW_NOT_BEGUN).
constexpr int kRowNotBegun = 0;

// What a byte means to the split of a plain line.
enum ByteKind : unsigned char { kOrdinary, kComma, kLineFeed, kQuoteOrReturn };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
  std::array<ByteKind, 256> kinds{};
  kinds[','] = kComma;
  kinds['\n'] = kLineFeed;
  kinds['"'] = kQuoteOrReturn;
  kinds['\r'] = kQuoteOrReturn;
  return kinds;
}();

// A line without quotes and without a carriage return before its end is one record of plain
// fields, whatever reads it; most lines of a spreadsheet are such lines, and splitting them here
// in one pass over their bytes costs far less than libcsv's state machine, which reads every
// other line. Splits the line that starts at `at` into `fields` and returns where the next line
// starts; returns `at` itself, taking nothing, for a line it leaves to libcsv. An empty line
// gives no fields (libcsv skips empty lines too).
std::size_t splitPlainLine(std::string_view text, std::size_t at,
                           std::vector<std::string_view>& fields) {
  fields.clear();
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  std::size_t start = at;
  std::size_t i = at;
  std::size_t next = size;  // where the next line starts
  while (i < size) {
    const ByteKind kind = kByteKinds[static_cast<unsigned char>(bytes[i])];
    if (kind == kOrdinary) {
      ++i;
    } else if (kind == kComma) {
      fields.emplace_back(bytes + start, i - start);
      start = ++i;
    } else if (kind == kLineFeed) {
      next = i + 1;
      break;
    } else if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
      next = i + 2;
      break;
    } else {
      fields.clear();
      return at;
    }
  }
  if (i > at) fields.emplace_back(bytes + start, i - start);
  return next;
}

// Blanks are part of a field: nothing is trimmed.
int noSpace(unsigned char) { return 0; }

}  // namespace

CsvReadResult readCsv(
    std::string_view text,
    const std::function<void(int, const std::vector<std::string_view>&)>& record) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return {1, 1};
  csv_set_space_func(&parser, noSpace);
  ReadState state{&record, {}, {}, 0, 1};
  CsvReadResult result;
  // Line by line, so that a record ends while the line that ends it is read.
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = parser.pstate == kRowNotBegun ? splitPlainLine(text, at, state.fields) : at;
    if (next != at) {
      if (!state.fields.empty()) record(state.line, state.fields);
    } else {
      const void* lineFeed = std::memchr(text.data() + at, '\n', text.size() - at);
      next = lineFeed == nullptr
                 ? text.size()
                 : static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text.data()) + 1;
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
