#include "exchange/csvreader.h"

#include <csv.h>

#include <algorithm>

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
// false, taking nothing, for a line it leaves to libcsv. `special` is how many bytes of the line
// come before its first quote or carriage return (at least its length when it holds none).
bool splitPlainLine(std::string_view line, std::size_t special, ReadState& state) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.empty()) return true;  // libcsv skips empty lines too
  if (special < line.size()) return false;
  std::size_t start = 0;
  for (std::size_t comma = line.find(','); comma != std::string_view::npos;
       comma = line.find(',', start)) {
    state.fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  state.fields.push_back(line.substr(start));
  (*state.record)(state.line, state.fields);
  state.fields.clear();
  return true;
}

// Where in `text` the next `c` at or after `from` is, or the text's size; looked for again only
// once the reading has passed it, so that each byte is looked at once.
class NextByte {
 public:
  explicit NextByte(char c) : c_(c) {}
  std::size_t from(std::string_view text, std::size_t from) {
    if (!known_ || at_ < from) {
      at_ = std::min(text.find(c_, from), text.size());
      known_ = true;
    }
    return at_;
  }

 private:
  char c_;
  std::size_t at_ = 0;
  bool known_ = false;
};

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
  const std::string_view whole = text;
  NextByte quote('"');
  NextByte carriageReturn('\r');
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::size_t at = whole.size() - text.size();
    const std::size_t special =
        std::min(quote.from(whole, at), carriageReturn.from(whole, at)) - at;
    if (parser.pstate == kRowNotBegun && splitPlainLine(text.substr(0, end), special, state)) {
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
