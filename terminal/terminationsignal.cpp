/*
 * Swaps in handlers that pass a signal to ordinary code through gPending and a pipe. gUsers counts
 * nested callers, so the previous handlers are saved once and restored once.
 */
#include "terminal/terminationsignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstddef>

namespace {

constexpr std::array<int, 3> kCaught = {SIGHUP, SIGTERM, SIGQUIT};

volatile sig_atomic_t gPending = 0;
int gWakePipe[2] = {-1, -1};
int gUsers = 0;
std::array<struct sigaction, kCaught.size()> gPrevious{};
struct sigaction gPreviousInterrupt {};

void onTermination(int signal) {
  if (gPending == 0) gPending = signal;
  if (gWakePipe[1] >= 0) {
    const char c = 's';
    [[maybe_unused]] const ssize_t n = write(gWakePipe[1], &c, 1);
  }
}

void onInterrupt(int) {}

}  // namespace

void catchTerminationSignals() {
  if (gUsers++ > 0) return;
  gPending = 0;
  // Non-blocking, so that a full pipe cannot stall the handler. If pipe2 fails, signals are still
  // noted but wake no poll.
  if (pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) gWakePipe[0] = gWakePipe[1] = -1;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait in progress (a printer job, say) returns with EINTR and can look.
  action.sa_handler = onTermination;
  // Each caught signal holds back the others while its handler runs, so one cannot break in
  // between the test and the store of gPending.
  for (const int signal : kCaught) sigaddset(&action.sa_mask, signal);
  for (std::size_t i = 0; i < kCaught.size(); ++i) sigaction(kCaught[i], &action, &gPrevious[i]);
  struct sigaction interrupt {};
  sigemptyset(&interrupt.sa_mask);
  interrupt.sa_handler = onInterrupt;
  interrupt.sa_flags = SA_RESTART;
  sigaction(SIGINT, &interrupt, &gPreviousInterrupt);
}

void releaseTerminationSignals() {
  if (gUsers == 0 || --gUsers > 0) return;
  // The handlers go back before the pipe is closed, so that a late signal does not reach
  // onTermination while the descriptors go away.
  for (std::size_t i = 0; i < kCaught.size(); ++i) sigaction(kCaught[i], &gPrevious[i], nullptr);
  sigaction(SIGINT, &gPreviousInterrupt, nullptr);
  gPending = 0;
  for (int& fd : gWakePipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int pendingTerminationSignal() { return gPending; }

int terminationWakeFd() { return gWakePipe[0]; }
