/*
 * Finds the league file a user meant when the case of the typed name may be wrong. An exact name
 * is settled without reading the folder; otherwise all entries are compared and the matches
 * counted, since only a single one can be chosen without guessing.
 */
#include "app/leaguelookup.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameButForCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

LeagueLookupResult findLeagueFile(const LeagueFileName& wanted) {
  LeagueLookupResult result{LeagueLookup::none, wanted};
  const std::string path = wanted.baseName + wanted.extension;
  struct stat status {};
  // lstat does not follow links, so even a link whose target is gone counts as an exact match.
  if (::lstat(path.c_str(), &status) == 0) {
    result.found = LeagueLookup::exact;
    return result;
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (leaf.empty()) return result;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  std::string match;
  int matches = 0;
  for (const std::filesystem::directory_iterator end; !error && entries != end;
       entries.increment(error)) {
    const std::string entry = entries->path().filename().string();
    if (sameButForCase(entry, leaf)) {
      match = entry;
      ++matches;
    }
  }
  if (matches == 0) return result;
  if (matches > 1) {
    result.found = LeagueLookup::several;
    return result;
  }
  const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // Matching names are equally long, so the extension's length splits the entry correctly:
  // SPRING24.LGE has 12 characters, 12 - 4 = 8 for the base name.
  const std::size_t baseLength = match.size() - wanted.extension.size();
  result.found = LeagueLookup::otherCase;
  result.name = {prefix + match.substr(0, baseLength), match.substr(baseLength)};
  return result;
}
