/*
 * Raises real signals in the test process, then looks at the noted signal, the wake pipe and the
 * installed handlers. Each test pairs its catches with releases, because this state is
 * process-wide and would leak into the next test.
 */
#include "terminal/terminationsignal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

namespace {

bool wakeFdReadable() {
  // A timeout of 0 asks for the present state without waiting.
  pollfd fd{terminationWakeFd(), POLLIN, 0};
  return poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN) != 0;
}

void (*handlerOf(int signal))(int) {
  struct sigaction now {};
  // With no new action given, sigaction only reports the current one.
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(TerminationSignalTest, EachSignalIsNotedAndWakesThePipe) {
  for (const int signal : {SIGHUP, SIGTERM, SIGQUIT}) {
    SCOPED_TRACE(signal);
    // Catching anew in each round starts with no noted signal and an empty pipe.
    catchTerminationSignals();
    EXPECT_EQ(pendingTerminationSignal(), 0);
    EXPECT_FALSE(wakeFdReadable());
    raise(signal);
    EXPECT_EQ(pendingTerminationSignal(), signal);
    EXPECT_TRUE(wakeFdReadable());
    releaseTerminationSignals();
  }
}

TEST(TerminationSignalTest, TheFirstSignalIsKept) {
  catchTerminationSignals();
  raise(SIGHUP);
  raise(SIGTERM);
  EXPECT_EQ(pendingTerminationSignal(), SIGHUP);
  releaseTerminationSignals();
}

TEST(TerminationSignalTest, AnInterruptIsIgnored) {
  catchTerminationSignals();
  raise(SIGINT);
  EXPECT_EQ(pendingTerminationSignal(), 0);
  EXPECT_FALSE(wakeFdReadable());
  releaseTerminationSignals();
}

TEST(TerminationSignalTest, TheLastReleaseRestoresThePreviousHandlers) {
  // The final checks expect SIG_DFL, so the test needs that as its starting point.
  ASSERT_EQ(handlerOf(SIGTERM), SIG_DFL);
  catchTerminationSignals();
  catchTerminationSignals();
  releaseTerminationSignals();
  EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);  // still caught: one user is left
  EXPECT_GE(terminationWakeFd(), 0);
  releaseTerminationSignals();
  for (const int signal : {SIGHUP, SIGTERM, SIGQUIT, SIGINT}) {
    SCOPED_TRACE(signal);
    EXPECT_EQ(handlerOf(signal), SIG_DFL);
  }
  EXPECT_EQ(terminationWakeFd(), -1);
}

}  // namespace
