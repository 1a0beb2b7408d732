#include "reportviews/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "terminal/terminationsignal.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPrinterVariable = "TABULON_PRINTER";
// How long an abandoned command gets to end after SIGTERM before SIGKILL.
constexpr std::chrono::milliseconds kGraceAfterTerm{500};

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

PrinterResult notReady(std::string reason) {
  return PrinterResult{PrinterStatus::notReady, std::move(reason)};
}

std::string systemError(int error) { return std::strerror(error); }

// Why a job was given up before the printer took it: a termination signal came (the program is
// about to end), or "No answer within 10 seconds" for the configured time.
std::string abandonReason() {
  if (pendingTerminationSignal() != 0) return "The program is ending";
  const double seconds = static_cast<double>(printerTimeout().count()) / 1000.0;
  char number[32];
  std::snprintf(number, sizeof number, "%g", seconds);
  return std::string("No answer within ") + number + (seconds == 1.0 ? " second" : " seconds");
}

// Waits until fd is ready for `events` or the deadline passes: true when ready (or in error, which
// the next call then reports), false at the deadline or once a termination signal was noted.
bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    if (pendingTerminationSignal() != 0) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{fd, events, 0};
    const int r = poll(&ready, 1, static_cast<int>(std::min<long long>(left, 1 << 30)));
    if (r > 0) return true;
    if (r < 0 && errno != EINTR) return true;
  }
}

// Writes every byte to a descriptor in non-blocking mode, waiting for room until the deadline.
// Returns 0 when done, ETIMEDOUT when abandoned (see waitFor), otherwise the error of the write.
int writeAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (!waitFor(fd, POLLOUT, deadline)) return ETIMEDOUT;
  }
  return 0;
}

std::string writeReason(int error) {
  return error == ETIMEDOUT ? abandonReason() : systemError(error);
}

// A FIFO that nobody reads counts as a printer that is not ready rather than hanging the program;
// one whose reader stops reading is abandoned at the deadline. A program is never appended to:
// the user meant it to run ("|PROGRAM").
PrinterResult sendToDevice(const char* path, std::string_view bytes, Clock::time_point deadline) {
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return notReady(errno == ENXIO ? "Nothing reads the printer" : systemError(errno));
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 0111) != 0) {
    close(fd);
    return notReady(std::string("The printer is a program; to run it, write |") + path);
  }
  int error = writeAll(fd, bytes, deadline);
  if (close(fd) != 0 && error == 0) error = errno;
  return error == 0 ? PrinterResult{} : notReady(writeReason(error));
}

// Starts the command (`words`, the program first, looked up in PATH) in a process group of its
// own, with its standard input on a pipe and its output and errors discarded. Returns the child's
// id, or -1 with the reason when it could not be started; `input` (non-blocking) is then not set.
pid_t startCommand(const std::vector<std::string>& words, int& input, std::string& reason) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    reason = systemError(errno);
    return -1;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &sigpipe);

  std::vector<char*> arguments;
  for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  pid_t child = -1;
  const int spawned =
      posix_spawnp(&child, words[0].c_str(), &actions, &attributes, arguments.data(), environ);

  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[0]);
  if (spawned != 0) {
    close(pipeFds[1]);
    reason = words[0] + " cannot be started: " + systemError(spawned);
    return -1;
  }
  fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);
  input = pipeFds[1];
  return child;
}

// The command's end: waits until the deadline for it to exit and gives its status; at the
// deadline ends its process group, waits for it and returns false.
bool waitForCommand(pid_t child, Clock::time_point deadline, int& status) {
  const int exitFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  // Waits for the exit until `until`; without a process descriptor (an old kernel) the exit is
  // looked for every 20 ms.
  auto waitForExit = [exitFd](Clock::time_point until) {
    if (exitFd >= 0) return waitFor(exitFd, POLLIN, until);
    if (Clock::now() >= until) return false;
    usleep(20000);
    return true;
  };
  // Reaps the child if it exits before `until`.
  auto reapBy = [&](Clock::time_point until) {
    for (;;) {
      const pid_t ended = waitpid(child, &status, WNOHANG);
      if (ended == child || (ended < 0 && errno != EINTR)) return true;
      if (!waitForExit(until)) return false;
    }
  };
  const bool exited = reapBy(deadline);
  if (!exited) {
    kill(-child, SIGTERM);
    if (!reapBy(Clock::now() + kGraceAfterTerm)) {
      kill(-child, SIGKILL);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  if (exitFd >= 0) close(exitFd);
  return exited;
}

PrinterResult sendToCommand(const std::vector<std::string>& words, std::string_view bytes,
                            Clock::time_point deadline) {
  int input = -1;
  std::string reason;
  const pid_t child = startCommand(words, input, reason);
  if (child < 0) return notReady(std::move(reason));
  const int error = writeAll(input, bytes, deadline);
  close(input);
  int status = 0;
  // After a failed write the command gets no more time: it has the job only in part.
  const bool exited = waitForCommand(child, error == 0 ? deadline : Clock::now(), status);
  const std::string& program = words[0];
  if (error == EPIPE) return notReady(program + " stopped reading");
  if (error != 0) return notReady(writeReason(error));
  if (!exited) return notReady(abandonReason());
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return notReady(program + " exited with status " + std::to_string(WEXITSTATUS(status)));
  }
  if (WIFSIGNALED(status)) {
    return notReady(program + " ended by signal " + std::to_string(WTERMSIG(status)));
  }
  return {};
}

// The words of a command, split at blanks and tabs (no shell: no quotes, no variables).
std::vector<std::string> commandWords(std::string_view command) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < command.size()) {
    const std::size_t blank = command.find_first_of(" \t", start);
    const std::size_t end = blank == std::string_view::npos ? command.size() : blank;
    if (end > start) words.emplace_back(command.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

PrinterResult sendToPrinter(std::string_view bytes) {
  const SigpipeBlock block;
  const auto deadline = Clock::now() + printerTimeout();
  const char* device = std::getenv(kPrinterVariable);
  if (device == nullptr || *device == '\0')
    return sendToCommand({"lp", "-o", "raw"}, bytes, deadline);
  if (*device != '|') return sendToDevice(device, bytes, deadline);
  const std::vector<std::string> words = commandWords(device + 1);
  if (words.empty()) return notReady("No command after the | of TABULON_PRINTER");
  return sendToCommand(words, bytes, deadline);
}

}  // namespace

std::chrono::milliseconds printerTimeout() {
  const char* value = std::getenv(kPrinterTimeoutVariable);
  if (value == nullptr || *value == '\0') return kDefaultPrinterTimeout;
  char* end = nullptr;
  const double seconds = std::strtod(value, &end);
  if (*end != '\0' || !(seconds > 0.0) || seconds > 3600.0) return kDefaultPrinterTimeout;
  return std::chrono::milliseconds(std::max<long long>(1, std::llround(seconds * 1000.0)));
}

std::string printerBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 32);
  for (const char c : text) {
    bytes.push_back(c);
    if (c == '\n') bytes.push_back('\r');
  }
  return bytes;
}

PrinterResult printReport(std::string_view text) { return sendToPrinter(printerBytes(text)); }

PrinterResult printLineFeed() { return sendToPrinter("\r\n"); }

PrinterResult printFormFeed() { return sendToPrinter("\f"); }
