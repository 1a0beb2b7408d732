#include "exchange/csvreader.h"

#include <csv.h>

namespace {

struct ReadState {
  const std::function<void(int, std::vector<std::string>&)>* record;
  std::vector<std::string> fields;
  int line = 1;
};

void onField(void* bytes, std::size_t size, void* data) {
  auto* state = static_cast<ReadState*>(data);
  state->fields.emplace_back(static_cast<const char*>(bytes), size);
}

void onRecordEnd(int, void* data) {
  auto* state = static_cast<ReadState*>(data);
  (*state->record)(state->line, state->fields);
  state->fields.clear();
}

// Blanks are part of a field: nothing is trimmed.
int noSpace(unsigned char) { return 0; }

}  // namespace

CsvReadResult readCsv(std::string_view text,
                      const std::function<void(int, std::vector<std::string>&)>& record) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return {1, 1};
  csv_set_space_func(&parser, noSpace);
  ReadState state{&record, {}, 1};
  CsvReadResult result;
  // Line by line, so that a record ends while the line that ends it is read.
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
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
