/*
 * Reads in binary mode, so new-lines reach the tests exactly as stored.
 */
#include "reports/testfiles.h"

#include <fstream>
#include <iterator>

std::string fileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
