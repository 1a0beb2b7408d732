#pragma once

// The signals that end the program — SIGHUP (the terminal is gone), SIGTERM and SIGQUIT — are
// caught rather than obeyed at once, so that the program can give the terminal back and keep the
// user's changes first: the handler only notes the signal and writes a byte to a pipe, which
// wakes the driver's wait for input; the event loop then ends the run (TProgram::terminate).
// SIGINT is caught and ignored, as Ctrl-C is by the raw terminal. A caught signal goes back to
// its default in a program the process starts (exec), unlike an ignored one.

// Installs the handlers; the previous ones come back with releaseTerminationSignals. Only the
// first of nested calls installs, only the last release restores.
void catchTerminationSignals();
void releaseTerminationSignals();

// The first termination signal noted while the handlers are installed, or 0.
int pendingTerminationSignal();

// The end of the pipe to poll for reading, -1 when there is none: readable once a signal was
// noted.
int terminationWakeFd();
