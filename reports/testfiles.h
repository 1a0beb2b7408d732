#pragma once

#include <string>

// Every byte of the file, for tests that check what was written; empty when it cannot be read.
std::string fileContents(const std::string& path);
