/*
 * Prepares the standard streams at the start and writes a command-line action's finished text at
 * the end, turning a failed write or close into exit status 1. guardStandardStreams must run
 * before finishOutput, since it notes in gOutputWasClosed that standard output was missing; once
 * /dev/null has taken its place, writes there would succeed.
 */
#include "app/checkedoutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "terminal/textencoding.h"
#include "terminal/codepage437.h"

namespace {

bool gOutputWasClosed = false;

// Only EBADF means closed; another fcntl failure counts as open.
bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Writes every byte; false with errno set when one could not be written.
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

// Writes the text to the stream, made safe for a terminal when the stream is one.
bool writeStream(int fd, std::string_view text) {
  if (text.empty()) return true;
  if (isatty(fd) == 1) return writeAll(fd, terminalSafeText(text, localeIsUtf8()));
  return writeAll(fd, text);
}

}  // namespace

void guardStandardStreams() {
  gOutputWasClosed = !isOpen(STDOUT_FILENO);
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (isOpen(fd)) continue;
    // open returns the lowest free number, normally fd itself; dup2 is for when it does not.
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

int finishOutput(int status, std::string_view out, std::string_view err) {
  std::string problem;
  bool written = !gOutputWasClosed;
  // No call has failed here, so strerror below needs its reason set by hand.
  if (gOutputWasClosed) errno = EBADF;
  if (written) written = writeStream(STDOUT_FILENO, out);
  // Some file systems report a failed write only at the close.
  if (written) written = close(STDOUT_FILENO) == 0;
  if (!written) {
    problem = "tabulon: cannot write to standard output: ";
    problem += std::strerror(errno);
    problem += '\n';
    status = 1;
  }
  if (!writeStream(STDERR_FILENO, err) || !writeStream(STDERR_FILENO, problem)) status = 1;
  return status;
}

std::string terminalSafeText(std::string_view text, bool utf8) {
  std::string safe;
  safe.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || byte == '\n') {
      safe.push_back(c);
    } else if (utf8) {
      appendUtf8(safe, cp437ToUnicode(byte));
    } else {
      safe.push_back('?');
    }
  }
  return safe;
}
