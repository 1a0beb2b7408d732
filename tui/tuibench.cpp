// Measures the framework on a real pseudo-terminal: spawns the demo program under an 80x25 pty and
// prints one line per figure with its bound. Usage: tui_bench path/to/tui_demo [idle-seconds]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// last is the time of the latest read, so a caller can time the output without the quiet period
// that follows it.
struct Output {
  std::size_t bytes = 0;
  Clock::time_point last;
};

// Reads everything the program writes until it has been quiet for quietMs.
Output readUntilQuiet(int fd, int quietMs) {
  Output out;
  out.last = Clock::now();
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // The timeout starts afresh after each chunk, so the call lasts quietMs beyond the last
    // output, not quietMs in all.
    const int r = poll(&p, 1, quietMs);
    if (r <= 0) return out;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    // End of file or an error, such as EIO once the program has closed its side, also ends the
    // reading.
    if (n <= 0) return out;
    out.bytes += static_cast<std::size_t>(n);
    out.last = Clock::now();
  }
}

void send(int fd, const char* bytes) {
  const std::string s(bytes);
  [[maybe_unused]] const ssize_t n = write(fd, s.data(), s.size());
}

// CPU time the process has used, in milliseconds: from the scheduler's nanosecond count where
// the kernel keeps it, else from the clock ticks of user and system time.
double cpuMs(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream schedstat(proc + "/schedstat");
  long long ns = 0;
  // The first number in schedstat is the time spent on the CPU in nanoseconds.
  if (schedstat >> ns) return static_cast<double>(ns) / 1e6;
  std::ifstream stat(proc + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name stands in parentheses and may itself contain blanks or ')', so fields are
  // counted from the last ')'. Skipping two characters lands on field 3, where the loop starts; 14
  // and 15 are user and system time.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::atol(field.c_str());
  }
  // With 100 ticks a second, 25 ticks are 250 ms.
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool report(const char* what, double value, const char* unit, double bound) {
  // The bound itself passes, so a bound of 0 demands exactly nothing.
  const bool ok = value <= bound;
  std::printf("tui %-34s %8.2f %-5s (bound %g %s) %s\n", what, value, unit, bound, unit,
              ok ? "ok" : "OVER");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/tui_demo [idle-seconds]\n", argv[0]);
    return 2;
  }
  const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 10;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  int master = -1;
  // Taken before the fork, so the first frame's time includes starting the process.
  const auto start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (pid == 0) {
    // A fixed terminal type and locale keep the byte counts independent of the caller's
    // environment.
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and stdio buffers inherited from
    // the parent.
    _exit(127);
  }
  // Gathered with &= so that one missed bound does not stop the later measurements.
  bool ok = true;
  const Output first = readUntilQuiet(master, 100);
  const double firstMs = std::chrono::duration<double, std::milli>(first.last - start).count();
  ok &= report("first full frame: time", firstMs, "ms", 15);
  ok &= report("first full frame: size", static_cast<double>(first.bytes), "bytes", 12 * 1024);

  // The literal is split because f is a hex digit and would be read as part of the escape.
  send(master,
       "\x1b"
       "f");  // Alt-F opens the File menu
  readUntilQuiet(master, 100);
  send(master, "\x1b[B");  // Down
  const Output down = readUntilQuiet(master, 100);
  ok &= report("Down in an open menu", static_cast<double>(down.bytes), "bytes", 70);
  // Each Esc is followed by a wait, since an Esc with another byte right behind it can be taken
  // for an Alt key.
  send(master, "\x1b");
  readUntilQuiet(master, 100);
  send(master, "\x1b");
  readUntilQuiet(master, 100);

  send(master, "x");  // into the focused input line
  const Output typed = readUntilQuiet(master, 100);
  ok &= report("one character typed", static_cast<double>(typed.bytes), "bytes", 40);

  send(master, "\t");  // on to the list box
  readUntilQuiet(master, 100);
  send(master, "\x1b[B");
  const Output listDown = readUntilQuiet(master, 100);
  ok &= report("Down in a list box", static_cast<double>(listDown.bytes), "bytes", 70);

  const double cpuBefore = cpuMs(pid);
  // Any output restarts this wait, so the period is exactly idleSeconds only when the program
  // stays silent.
  const Output idle = readUntilQuiet(master, idleSeconds * 1000);
  const double idleCpu = cpuMs(pid) - cpuBefore;
  // Scales to ten seconds: a 5 second run counts double. Zero seconds would divide by zero, so the
  // figure is left as it is.
  const double scale = idleSeconds > 0 ? 10.0 / idleSeconds : 1.0;
  ok &= report("idle CPU per 10 s", idleCpu * scale, "ms", 10);
  ok &= report("idle output", static_cast<double>(idle.bytes), "bytes", 0);

  send(master,
       "\x1b"
       "x");  // Alt-X
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 200 && ended == 0; ++i) {
    // Keeps draining the terminal so that the program cannot block on a full buffer while it shuts
    // down. Once it has closed its side this returns at once, and the sleep below keeps the loop
    // from spinning.
    readUntilQuiet(master, 10);
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    kill(pid, SIGKILL);
    // Waits without WNOHANG to reap the killed process.
    waitpid(pid, &status, 0);
    std::printf("tui demo did not end on Alt-X\n");
    ok = false;
  }
  close(master);
  return ok ? 0 : 1;
}
