#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads CSV text (RFC 4180, as libcsv reads it in strict mode: a line without quotes is split
// here, every other line goes through libcsv) record by record. Fields keep every byte, blanks
// included; CR LF, LF and CR all end records, and lines (inside a quoted field too); empty lines
// are skipped; a UTF-8 byte order mark at the start is dropped. `record` gets each record's fields
// and the line where the record ends (1 for the first line); the fields are valid during the call
// only. A
// record keeps at most kKeptCsvFields fields, enough for any table we read; `fieldCount` counts
// them all, so that a hand-made line of millions of commas costs no memory and is still refused
// by its number of fields.
constexpr std::size_t kKeptCsvFields = 1024;
struct CsvReadResult {
  int status = 0;  // 0 read to the end, 1 stopped at a quote out of place
  int line = 0;    // for 1: the line where reading stopped
};
CsvReadResult readCsv(
    std::string_view text,
    const std::function<void(int line, const std::vector<std::string_view>& fields,
                             std::size_t fieldCount)>& record);
