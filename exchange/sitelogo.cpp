/*
 * Reads a picture file whole into memory and accepts it only if it is a regular file, within the
 * size limit, and starts with the bytes of a known picture kind. One table serves both ways round:
 * readSiteLogo finds the name by the bytes, and isLogoName tells whether a name is in the table.
 * Problems come back as text, and an empty string means success.
 */
#include "exchange/sitelogo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

struct PictureKind {
  std::string_view name;
  std::string_view head;   // the bytes the file starts with
  std::size_t alsoAt = 0;  // where `also` must follow, for kinds that need more
  std::string_view also = {};
};

constexpr std::array<PictureKind, 5> kPictureKinds{{
    {"logo.png", "\x89PNG\r\n\x1a\n"},
    {"logo.jpg", "\xFF\xD8\xFF"},
    {"logo.gif", "GIF87a"},
    {"logo.gif", "GIF89a"},
    {"logo.webp", "RIFF", 8, "WEBP"},
}};

std::string_view pictureName(std::string_view bytes) {
  for (const PictureKind& kind : kPictureKinds) {
    // substr throws when its start lies past the end, so the offset is capped: a 6-byte file
    // starting with RIFF gives substr(6), which is empty and does not match.
    if (bytes.starts_with(kind.head) &&
        (kind.also.empty() ||
         bytes.substr(std::min(kind.alsoAt, bytes.size())).starts_with(kind.also))) {
      return kind.name;
    }
  }
  return "";
}

std::string quotedLogo(const std::string& path) { return "the logo '" + path + "'"; }

}  // namespace

std::string readSiteLogo(const std::string& path, SiteLogo& logo) {
  // Not blocking: a named pipe given as the logo is refused rather than waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + quotedLogo(path) + ": " + std::strerror(errno);
  struct stat status {};
  std::string problem;
  if (fstat(fd, &status) != 0) {
    problem = "cannot read " + quotedLogo(path) + ": " + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    problem = quotedLogo(path) + " is not a regular file";
  } else if (static_cast<std::size_t>(status.st_size) > kLargestLogo) {
    problem = quotedLogo(path) + " is larger than 5 MB";
  }
  std::string bytes;
  char buffer[65536];
  while (problem.empty()) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) problem = "cannot read " + quotedLogo(path) + ": " + std::strerror(errno);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The file may grow while it is read.
    if (bytes.size() > kLargestLogo) problem = quotedLogo(path) + " is larger than 5 MB";
  }
  // The one close for all outcomes after a successful open. The problem's text is built before it,
  // as close may change errno.
  close(fd);
  if (!problem.empty()) return problem;
  const std::string_view name = pictureName(bytes);
  if (name.empty()) return quotedLogo(path) + " is no PNG, JPEG, GIF or WebP picture";
  // Set only once all checks have passed, so a failed read leaves the caller's logo as it was.
  logo.name = name;
  logo.bytes = std::move(bytes);
  return "";
}

bool isLogoName(std::string_view name) {
  for (const PictureKind& kind : kPictureKinds) {
    if (kind.name == name) return true;
  }
  return false;
}
