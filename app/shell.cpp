/*
 * Clears the screen, forks, and replaces the child with the interpreter while the parent waits for
 * it to end. The path is worked out before the fork, so the child has only to call execvp.
 */
#include "app/shell.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const char* nonEmpty(const char* value) {
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Waits for the child as the standard library's system() does: the keyboard's interrupt and quit
// signals belong to the interpreter meanwhile.
void waitFor(pid_t child) {
  // The fork has already happened when these signals are ignored, so the interpreter does not
  // inherit the setting and Ctrl-C still reaches it.
  struct sigaction ignore {};
  struct sigaction oldInterrupt {};
  struct sigaction oldQuit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
}

}  // namespace

std::string interpreterPath() {
  if (const char* comspec = nonEmpty(std::getenv("COMSPEC"))) return comspec;
  if (const char* shell = nonEmpty(std::getenv("SHELL"))) return shell;
  return "/bin/sh";
}

void runInterpreter() {
  std::fputs("\x1b[H\x1b[2J", stdout);
  std::puts("<<<< Type 'exit' to return to Tabulon >>>>");
  // Flushed now, or buffered text could appear after the interpreter's own output.
  std::fflush(stdout);
  const std::string path = interpreterPath();
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execvp(path.c_str(), argv);
    // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  waitFor(child);
}
