#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// For the application's tests: a fresh temporary folder that becomes the current folder for the
// life of the object (the file commands work in the current folder), with the fixture leagues of
// app/testdata at hand. The old current folder comes back and the folder is removed on
// destruction.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Copies app/testdata/NAME into the folder under the same name.
  void copyFixture(const std::string& name) const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// A file of app/testdata.
std::string fixture(const std::string& name);
// A file of the repository, named from its top (tabulon.1).
std::filesystem::path repositoryFile(const std::string& name);

// What runBatch made of a command line: its exit status and what it wrote on each stream.
struct BatchRun {
  int status;
  std::string out;
  std::string err;
};
BatchRun runBatchLine(const std::vector<std::string_view>& arguments);
