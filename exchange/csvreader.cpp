#include "exchange/csvreader.h"

#include <csv.h>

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

// A line without quotes and without a carriage return before its end is one record of plain
// fields, whatever reads it; most lines of a spreadsheet are such lines, and splitting them here
// costs far less than libcsv's byte-by-byte state machine, which reads every other line. Returns
// false, taking nothing, for a line it leaves to libcsv.
bool splitPlainLine(std::string_view line, ReadState& state) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.empty()) return true;  // libcsv skips empty lines too
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' || c == '\r') {
      state.fields.clear();
      return false;
    }
    if (c == ',') {
      state.fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  state.fields.push_back(line.substr(start));
  (*state.record)(state.line, state.fields);
  state.fields.clear();
  return true;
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
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    if (parser.pstate == kRowNotBegun && splitPlainLine(text.substr(0, end), state)) {
      text.remove_prefix(end);
      if (!text.empty()) ++state.line;
      continue;
    }
    if (csv_parse(&parser, text.data(), end, onField, onRecordEnd, &state) != end) {
      result = {1, state.line};
      break;
    }
    text.remove_prefix(end);
    if (!text.empty()) ++state.line;
  }
  if (result.status == 0 && csv_fini(&parser, onField, onRecordEnd, &state) != 0) {
    result = {1, state.line};
  }
  csv_free(&parser);
  return result;
}
