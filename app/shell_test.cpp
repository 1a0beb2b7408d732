/*
 * Checks the choice of interpreter against environment values, then runs real child processes in a
 * scratch folder and looks for the files they leave behind.
 */
#include "app/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/testsupport.h"

namespace {

TEST(ShellTest, InterpreterIsComspecThenShellThenBinSh) {
  struct Row {
    std::optional<std::string> comspec;
    std::optional<std::string> shell;
    std::string interpreter;
  };
  const std::vector<Row> rows = {
      {"/bin/dash", "/bin/bash", "/bin/dash"},
      {std::nullopt, "/bin/bash", "/bin/bash"},
      {"", "/bin/bash", "/bin/bash"},
      {std::nullopt, std::nullopt, "/bin/sh"},
      {"", "", "/bin/sh"},
  };
  // The variables are restored at the end of each pass, so no row sees the values of the one
  // before.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.interpreter);
    const ScopedVariable comspec("COMSPEC", row.comspec);
    const ScopedVariable shell("SHELL", row.shell);
    EXPECT_EQ(interpreterPath(), row.interpreter);
  }
}

TEST(ShellTest, TheInterpreterRunsDirectlyAndItsEndReturns) {
  const ScratchFolder folder;
  // The script leaves its mark in the current folder, which the child inherits from the test, so
  // the file proves that it ran.
  writeFile("interpreter", "#!/bin/sh\necho ran > \"$PWD/ran\"\n");
  chmod("interpreter", 0755);
  {
    const ScopedVariable comspec("COMSPEC", (folder.path() / "interpreter").string());
    runInterpreter();
  }
  EXPECT_EQ(readFile("ran"), "ran\n");

  // A command line is not parsed by any shell: this names no program, and nothing runs.
  const ScopedVariable comspec("COMSPEC", "/bin/sh -c 'echo ran > twice'");
  // The whole value, blanks included, is taken as one path, so execvp fails and the child ends
  // without creating the file.
  runInterpreter();
  EXPECT_FALSE(std::filesystem::exists("twice"));
}

}  // namespace
