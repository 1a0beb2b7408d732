/*
 * Gives tests a private current folder, temporary environment values and a way to run batch
 * command lines in-process. The fixture folder is fixed from the current folder on first use, so
 * that must happen before any test moves elsewhere. The scoped objects put back what they found
 * when destroyed, so nested ones unwind in reverse order.
 */
#include "app/testsupport.h"

#include <sstream>

#include "app/batch.h"
#include "app/commandline.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// The tests run in app/, where the fixtures are.
const std::filesystem::path& testData() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    return std::filesystem::current_path(error) / "testdata";
  }();
  return folder;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  // Called for its side effect: it records the fixture folder while the current folder is still
  // the starting one. After the change below it would point into the scratch folder.
  testData();
  std::error_code error;
  previous_ = std::filesystem::current_path(error);
  std::string name = (std::filesystem::temp_directory_path(error) / "tabulon-app-XXXXXX").string();
  // mkdtemp replaces the six X characters in the string itself, so `name` then holds the real
  // path. A test cannot go on without its own folder, hence the abort.
  if (mkdtemp(name.data()) == nullptr) std::abort();
  path_ = name;
  std::filesystem::current_path(path_, error);
  if (error) std::abort();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The process leaves the folder before it is removed. Errors are dropped because a destructor
  // must not throw.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::copyFixture(const std::string& name) const {
  writeFile(path_ / name, fixture(name));
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields no characters, which gives the empty result.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string fixture(const std::string& name) { return readFile(testData() / name); }

std::filesystem::path repositoryFile(const std::string& name) {
  // Two steps up: from testdata to app, then to the top.
  return testData().parent_path().parent_path() / name;
}

namespace {

void setVariable(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : name_(name) {
  // The old value is copied, because changing the variable may invalidate the pointer from getenv.
  // An unset variable leaves `old_` empty and is unset again later. `name_` keeps only the
  // pointer, so the name must outlive the object.
  if (const char* old = std::getenv(name)) old_ = old;
  setVariable(name, value);
}

ScopedVariable::~ScopedVariable() { setVariable(name_, old_); }

BatchRun runBatchLine(const std::vector<std::string_view>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  // Both streams are captured in strings, so a test can compare exact output without starting a
  // process.
  const int status = runBatch(parseCommandLine(arguments), out, err);
  return {status, out.str(), err.str()};
}
