#include "reports/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

constexpr const char* kPrinterVariable = "TABULON_PRINTER";

// Keeps SIGPIPE blocked while bytes go to a pipe or device whose reader may be gone, so that such
// a write fails with EPIPE instead of ending the program. A SIGPIPE raised meanwhile is taken off
// before the previous mask is restored.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&sigpipe_);
    sigaddset(&sigpipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_);
  }

  ~SigpipeBlock() {
    sigset_t pending;
    sigpending(&pending);
    if (sigismember(&pending, SIGPIPE) == 1 && sigismember(&previous_, SIGPIPE) == 0) {
      const timespec noWait{};
      sigtimedwait(&sigpipe_, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t sigpipe_;
  sigset_t previous_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opened without waiting: a FIFO that nobody reads counts as a printer that is not ready rather
// than hanging the program. Writing then blocks as usual.
PrinterStatus sendToDevice(const char* path, std::string_view bytes) {
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return PrinterStatus::notReady;
  const int flags = fcntl(fd, F_GETFL);
  bool sent = flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd, bytes);
  if (close(fd) != 0) sent = false;
  return sent ? PrinterStatus::done : PrinterStatus::notReady;
}

// Starts `lp -o raw` with its standard input on a pipe and its output and errors discarded.
// Returns the child's id, or -1 when it could not be started; `input` is then not set.
pid_t startSpooler(int& input) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &sigpipe);

  char program[] = "lp";
  char option[] = "-o";
  char raw[] = "raw";
  char* arguments[] = {program, option, raw, nullptr};
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, program, &actions, &attributes, arguments, environ);

  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[0]);
  if (spawned != 0) {
    close(pipeFds[1]);
    return -1;
  }
  input = pipeFds[1];
  return child;
}

PrinterStatus sendToSpooler(std::string_view bytes) {
  int input = -1;
  const pid_t child = startSpooler(input);
  if (child < 0) return PrinterStatus::notReady;
  const bool written = writeAll(input, bytes);
  close(input);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return PrinterStatus::notReady;
  }
  const bool accepted = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return written && accepted ? PrinterStatus::done : PrinterStatus::notReady;
}

PrinterStatus sendToPrinter(std::string_view bytes) {
  const SigpipeBlock block;
  const char* device = std::getenv(kPrinterVariable);
  if (device != nullptr && *device != '\0') return sendToDevice(device, bytes);
  return sendToSpooler(bytes);
}

}  // namespace

std::string printerBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 32);
  for (const char c : text) {
    bytes.push_back(c);
    if (c == '\n') bytes.push_back('\r');
  }
  return bytes;
}

PrinterStatus printReport(std::string_view text) { return sendToPrinter(printerBytes(text)); }

PrinterStatus printLineFeed() { return sendToPrinter("\r\n"); }

PrinterStatus printFormFeed() { return sendToPrinter("\f"); }
