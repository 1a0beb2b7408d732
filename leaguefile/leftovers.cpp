/*
 * Walks a folder for entries left behind by writers that died and hands them to the caller's
 * callback, which does the removing. An entry's name alone yields its maker's process id. The
 * system is then asked whether that process exists, and ownership is checked last, on the entry
 * itself.
 */
#include "leaguefile/leftovers.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool allDigits(std::string_view text) {
  // Nine digits give at most 999999999, so std::stol below cannot overflow an int.
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Signal 0 only probes; EPERM means the process exists under another user, so it counts as living.
bool processGone(pid_t process) { return ::kill(process, 0) != 0 && errno == ESRCH; }

}  // namespace

pid_t leftoverMaker(std::string_view name, std::string_view head, std::string_view tail) {
  if (name.size() < head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) {
    return 0;
  }
  name.remove_prefix(head.size());
  name.remove_suffix(tail.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || !allDigits(name.substr(0, dash)) ||
      !allDigits(name.substr(dash + 1))) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

void removeLeftovers(
    const std::string& folder, std::string_view head, std::string_view tail,
    const std::function<void(const std::string& path, const struct stat& status)>& remove) {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  const uid_t user = ::geteuid();
  while (const dirent* entry = ::readdir(entries)) {
    const pid_t maker = leftoverMaker(entry->d_name, head, tail);
    if (maker <= 0 || maker == ::getpid() || !processGone(maker)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && status.st_uid == user) remove(path, status);
  }
  ::closedir(entries);
}
