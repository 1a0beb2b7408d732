#pragma once

#include <string>
#include <string_view>
#include <vector>

// What must hold for any bytes read as a CSV file, checked by the fuzzer and by the replay of its
// corpus: the reader (csvreader.h), which splits plain lines itself, gives the records libcsv
// alone gives for the whole text and stops where it stops; each import (csvimport.h) of the bytes
// into a small league either refuses them and leaves the league's file bytes as they were, or
// takes them, and the league then writes, reads back as the same league and writes the same bytes
// again, every team's record equal to a recount of the played games. The empty text when all
// holds, otherwise what did not.
std::string checkCsvBytes(std::string_view bytes);

// The records libcsv alone gives for a whole text (strict mode, blanks kept), and whether it read
// the text to its end.
struct LibcsvRecords {
  std::vector<std::vector<std::string>> records;
  bool read = false;
};
LibcsvRecords libcsvAlone(std::string_view text);
