/*
 * Decides before the screen is taken over whether the terminal can be used. terminalProblem tests
 * the two standard streams, then TERM, and hands the environment values to terminfoKnows, which
 * gathers candidate folders in search order and stops at the first that holds an entry. Unset and
 * empty variables are treated alike throughout.
 */
#include "app/terminalcheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool isFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A database folder keeps an entry under its first letter, or under that letter's code in hex.
bool folderHas(const std::string& folder, const std::string& term) {
  // An empty folder name would turn the paths below into ones starting at the root. The name in
  // `term` must not be empty, which terminfoKnows ensures.
  if (folder.empty()) return false;
  char hex[3];
  // The cast keeps a character above 127 from being sign-extended, which would print more than two
  // digits; 'y' gives "79".
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  return isFile(folder + "/" + term[0] + "/" + term) || isFile(folder + "/" + hex + "/" + term);
}

}  // namespace

bool terminfoKnows(const std::string& term, const std::string& terminfo, const std::string& home,
                   const std::string& terminfoDirs) {
  // A slash would let the name reach into other folders instead of naming one entry.
  if (term.empty() || term.find('/') != std::string::npos) return false;
  std::vector<std::string> folders;
  folders.push_back(terminfo);
  if (!home.empty()) folders.push_back(home + "/.terminfo");
  std::size_t start = 0;
  // For "a:b" the pieces start at 0 and 2, and the next start, 4, is past the size 3 and ends the
  // loop. A trailing colon yields an empty piece, which folderHas turns down.
  while (start <= terminfoDirs.size() && !terminfoDirs.empty()) {
    const std::size_t colon = terminfoDirs.find(':', start);
    const std::size_t end = colon == std::string::npos ? terminfoDirs.size() : colon;
    folders.push_back(terminfoDirs.substr(start, end - start));
    start = end + 1;
  }
  for (const char* system : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo",
                             "/usr/lib/terminfo", "/usr/local/share/terminfo"}) {
    folders.emplace_back(system);
  }
  for (const std::string& folder : folders) {
    if (folderHas(folder, term)) return true;
  }
  return false;
}

std::string terminalProblem() {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    return "tabulon: no terminal: run it in a terminal window (or use --report or --check)";
  }
  const std::string term = environment("TERM");
  if (term.empty()) return "tabulon: TERM is not set: set it to your terminal, e.g. TERM=xterm";
  if (!terminfoKnows(term, environment("TERMINFO"), environment("HOME"),
                     environment("TERMINFO_DIRS"))) {
    return "tabulon: unknown terminal type '" + term +
           "': set TERM to a known one, e.g. TERM=xterm, or install ncurses-term";
  }
  return {};
}
