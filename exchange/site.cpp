#include "exchange/site.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <streambuf>
#include <utility>
#include <vector>

#include "exchange/calendar.h"
#include "exchange/htmlformat.h"
#include "exchange/sitelogo.h"
#include "exchange/sitepages.h"
#include "leaguefile/leftovers.h"
#include "leaguefile/safefilewriter.h"

namespace {

// Indexed by team number: whether the team list has the team, so that its page is linked.
std::vector<bool> teamPageFlags(const OrderedList<Team>& teams) {
  std::vector<bool> flags(kHighestTeamNumber + 1, false);
  for (const Team& team : teams) {
    if (team.number < 0) continue;
    const auto number = static_cast<std::size_t>(team.number);
    if (number >= flags.size()) flags.resize(number + 1);
    flags[number] = true;
  }
  return flags;
}

// Indexed by team number: the games each team of the team list plays, in game-list order, found
// in one walk of the games (a walk per team would read every game once for each team).
std::vector<std::vector<const Game*>> gamesByTeam(const OrderedList<Game>& games,
                                                  const std::vector<bool>& hasPage) {
  std::vector<std::size_t> counts(hasPage.size(), 0);
  const auto listed = [&hasPage](std::int16_t number) {
    return number >= 0 && static_cast<std::size_t>(number) < hasPage.size() &&
           hasPage[static_cast<std::size_t>(number)];
  };
  const auto forEachSide = [&](const auto& take) {
    for (const Game& game : games) {
      if (listed(game.home)) take(game.home, game);
      if (game.visitor != game.home && listed(game.visitor)) take(game.visitor, game);
    }
  };
  forEachSide(
      [&](std::int16_t number, const Game&) { ++counts[static_cast<std::size_t>(number)]; });
  std::vector<std::vector<const Game*>> byTeam(hasPage.size());
  for (std::size_t number = 0; number < byTeam.size(); ++number)
    byTeam[number].reserve(counts[number]);
  forEachSide([&](std::int16_t number, const Game& game) {
    byTeam[static_cast<std::size_t>(number)].push_back(&game);
  });
  return byTeam;
}

// The bytes of a page go straight to its safe writer, so that no page is held whole.
class PageOutput : public std::streambuf {
 public:
  explicit PageOutput(SafeFileWriter& writer) : writer_(writer) {}

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    writer_.write(std::string_view(bytes, static_cast<std::size_t>(count)));
    return count;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      writer_.write(std::string_view(&byte, 1));
    }
    return traits_type::not_eof(c);
  }

 private:
  SafeFileWriter& writer_;
};

// Whether `name` is one the site writes: index, schedule, results, style.css, league.ics,
// team-N.html, team-N.ics or a logo.
bool isPageName(std::string_view name) {
  if (name == "index.html" || name == "schedule.html" || name == "results.html" ||
      name == "style.css" || name == kLeagueCalendar || isLogoName(name)) {
    return true;
  }
  const std::string_view extension = name.ends_with(".ics") ? ".ics" : ".html";
  if (!name.starts_with("team-") || !name.ends_with(extension)) return false;
  const std::string_view number = name.substr(5, name.size() - 5 - extension.size());
  if (number.empty() || number.size() > 6) return false;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    if (!((c >= '0' && c <= '9') || (c == '-' && i == 0 && number.size() > 1))) return false;
  }
  return true;
}

std::string quotedName(std::string_view name) {
  std::string quoted = "'";
  quoted.append(name).append("'");
  return quoted;
}

// Reads errno, so it must be called before another system call can change it.
std::string errorText() { return std::strerror(errno); }

// The names in the folder; false when it cannot be read.
bool folderEntries(const std::string& folder, std::vector<std::string>& names) {
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return false;
  while (const dirent* entry = readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(directory);
  return true;
}

// Checks that an existing folder holds only pages; empty problem when it does.
std::string checkOldSite(const std::string& folder, std::vector<std::string>& pages) {
  if (!folderEntries(folder, pages))
    return "cannot read " + quotedName(folder) + ": " + errorText();
  for (const std::string& name : pages) {
    struct stat status {};
    const std::string path = folder + "/" + name;
    // lstat looks at the entry itself, so a symbolic link or a folder named index.html is refused
    // although its name would pass.
    if (!isPageName(name) || lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      return quotedName(folder) + " holds " + quotedName(name) +
             ", which is no page of a published league; publish into a new or empty folder";
    }
  }
  return "";
}

// Deletes the listed names and then the folder. rmdir takes only an empty folder, so an entry that
// is not on the list stays, and the folder with it.
void removeFolder(const std::string& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) unlink((folder + "/" + name).c_str());
  rmdir(folder.c_str());
}

// Keeps a lone "/" as it is, since stripping it would leave an empty name.
std::string withoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string parentOf(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : folder.substr(0, slash);
}

// The start of the names of the new folders beside `folder`: "www.new-" for "pub/www".
std::string newFolderHead(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  return (slash == std::string::npos ? folder : folder.substr(slash + 1)) + ".new-";
}

// Whether `name` is a safe-writer temporary file of a page (".index.html.PID-N.tmp").
bool isPageTemporary(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(".tmp")) return false;
  const std::string_view inner = name.substr(1, name.size() - 5);
  const std::size_t dot = inner.rfind('.');
  return dot != std::string_view::npos && isPageName(inner.substr(0, dot)) &&
         leftoverMaker(name, "." + std::string(inner.substr(0, dot)) + ".", ".tmp") > 0;
}

// The new folders a killed publish left beside `folder` (with the pages it had written, or the
// old site it had put aside): removed with their pages; anything else in one keeps it.
void removeLeftoverSites(const std::string& folder) {
  removeLeftovers(parentOf(folder), newFolderHead(folder), "",
                  [](const std::string& path, const struct stat& status) {
                    std::vector<std::string> names;
                    if (!S_ISDIR(status.st_mode) || !folderEntries(path, names)) return;
                    std::erase_if(names, [](const std::string& name) {
                      return !isPageName(name) && !isPageTemporary(name);
                    });
                    removeFolder(path, names);
                  });
}

// Makes the new folder beside `folder` ("www.new-PID-N"), with `mode` less the umask; empty
// when it cannot be made (errno says why).
std::string makeNewFolder(const std::string& folder, mode_t mode) {
  static unsigned counter = 0;
  const std::string stem =
      parentOf(folder) + "/" + newFolderHead(folder) + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = stem + std::to_string(counter++);
    if (mkdir(name.c_str(), mode) == 0) return name;
    if (errno != EEXIST) return "";
  }
  return "";
}

// Gives the new folder the old one's owner, group and mode (the owner first: changing it clears
// the set-group-ID bit, which the mode puts back); false when it does not have all three after.
bool copyOwnerAndMode(const std::string& fresh, const struct stat& old) {
  if (chown(fresh.c_str(), old.st_uid, old.st_gid) != 0 && errno != EPERM) return false;
  chmod(fresh.c_str(), old.st_mode & 07777);
  struct stat status {};
  return stat(fresh.c_str(), &status) == 0 && status.st_uid == old.st_uid &&
         status.st_gid == old.st_gid && (status.st_mode & 07777) == (old.st_mode & 07777);
}

// Writes one page into `folder` through the safe writer; the problem, or empty.
std::string writePage(const std::string& folder, const std::string& shownFolder,
                      const std::string& name, FileSystem& fileSystem,
                      const std::function<void(std::ostream&)>& write) {
  SafeFileWriter writer(folder + "/" + name, fileSystem);
  if (writer.open() != 0) return "cannot write " + quotedName(shownFolder + "/" + name);
  PageOutput output(writer);
  std::ostream page(&output);
  write(page);
  if (writer.commit() != 0) return "error writing " + quotedName(shownFolder + "/" + name);
  return "";
}

// Writes every page into `folder`, one after the other, noting each name in `written` before it
// is written (a commit that fails after its rename leaves the page there). The problem, or empty.
std::string writePages(const std::string& folder, const std::string& shownFolder,
                       const League& league, const SiteOptions& options, const SiteLogo& logo,
                       FileSystem& fileSystem, std::vector<std::string>& written) {
  const std::vector<bool> hasPage = teamPageFlags(league.teams);
  const SiteContext site{league, options, hasPage, logo.name};
  const auto page = [&](const std::string& name, const std::function<void(std::ostream&)>& write) {
    written.push_back(name);
    return writePage(folder, shownFolder, name, fileSystem, write);
  };
  using PageWriter = void (*)(std::ostream&, const SiteContext&);
  const std::pair<const char*, PageWriter> reportPages[] = {{"index.html", writeIndexPage},
                                                            {"schedule.html", writeSchedulePage},
                                                            {"results.html", writeResultsPage}};
  for (const auto& [name, writer] : reportPages) {
    std::string problem = page(name, [&, &write = writer](std::ostream& out) { write(out, site); });
    if (!problem.empty()) return problem;
  }
  const CalendarWriter calendars(league, calendarStamp());
  std::string problem = page(std::string(kLeagueCalendar),
                             [&](std::ostream& out) { calendars.write(out, std::nullopt); });
  if (!problem.empty()) return problem;
  const std::vector<std::vector<const Game*>> byTeam = gamesByTeam(league.games, hasPage);
  for (const Team& team : league.teams) {
    const std::span<const Game* const> played =
        team.number >= 0
            ? std::span<const Game* const>(byTeam[static_cast<std::size_t>(team.number)])
            : std::span<const Game* const>();
    problem = page(teamPageName(team.number),
                   [&](std::ostream& out) { writeTeamPage(out, site, team, played); });
    if (problem.empty()) {
      problem = page(teamCalendarName(team.number),
                     [&](std::ostream& out) { calendars.writeTeam(out, team.number, played); });
    }
    if (!problem.empty()) return problem;
  }
  if (!logo.name.empty()) {
    problem = page(logo.name, [&](std::ostream& out) { out << logo.bytes; });
    if (!problem.empty()) return problem;
  }
  return page("style.css", [](std::ostream& out) { out << kSiteStyleSheet; });
}

// Where the new folder cannot have the old one's owner, group and mode (another user's folder
// the user may write into), or cannot be made beside it at all, the pages go into the old folder
// itself, each replaced whole, and the pages of teams no longer in the league go.
PublishResult publishInPlace(const std::string& folder, const std::vector<std::string>& oldPages,
                             const League& league, const SiteOptions& options, const SiteLogo& logo,
                             FileSystem& fileSystem) {
  std::vector<std::string> written;
  if (std::string problem = writePages(folder, folder, league, options, logo, fileSystem, written);
      !problem.empty()) {
    return {1, std::move(problem)};
  }
  for (const std::string& name : oldPages) {
    if (std::find(written.begin(), written.end(), name) == written.end()) {
      unlink((folder + "/" + name).c_str());
    }
  }
  return {};
}

}  // namespace

PublishResult publishSite(const std::string& folderName, const League& league,
                          const SiteOptions& options, FileSystem& fileSystem) {
  const std::string folder = withoutTrailingSlashes(folderName);
  if (folder.empty()) return {1, "the site needs a folder name"};
  SiteLogo logo;
  if (!options.logo.empty()) {
    if (std::string problem = readSiteLogo(options.logo, logo); !problem.empty()) {
      return {1, std::move(problem)};
    }
  }
  struct stat status {};
  const bool exists = lstat(folder.c_str(), &status) == 0;
  if (!exists && errno != ENOENT)
    return {1, "cannot use " + quotedName(folder) + ": " + errorText()};
  if (exists && S_ISLNK(status.st_mode)) {
    return {1, quotedName(folder) + " is a symbolic link; name the folder it points to"};
  }
  if (exists && !S_ISDIR(status.st_mode)) return {1, quotedName(folder) + " is not a folder"};
  std::vector<std::string> oldPages;
  if (exists) {
    if (std::string problem = checkOldSite(folder, oldPages); !problem.empty()) {
      return {1, problem};
    }
  }
  removeLeftoverSites(folder);

  // A new site's folder gets the usual bits less the umask (and a set-group-ID bit of the folder
  // it is in); one that replaces a folder starts private and gets that folder's.
  const std::string fresh = makeNewFolder(folder, exists ? 0700 : 0777);
  if (fresh.empty() && !(exists && errno == EACCES)) {
    return {1, "cannot write beside " + quotedName(folder) + ": " + errorText()};
  }
  if (exists && (fresh.empty() || !copyOwnerAndMode(fresh, status))) {
    if (!fresh.empty()) rmdir(fresh.c_str());
    return publishInPlace(folder, oldPages, league, options, logo, fileSystem);
  }
  std::vector<std::string> written;
  const auto fail = [&](std::string problem) {
    removeFolder(fresh, written);
    return PublishResult{1, std::move(problem)};
  };
  if (std::string problem = writePages(fresh, folder, league, options, logo, fileSystem, written);
      !problem.empty()) {
    return fail(std::move(problem));
  }
  if (exists) {
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
      return fail("cannot put the new site in place of " + quotedName(folder) + ": " + errorText());
    }
    removeFolder(fresh, oldPages);  // the old site now has the new folder's name
  } else if (rename(fresh.c_str(), folder.c_str()) != 0) {
    return fail("cannot put the new site in place of " + quotedName(folder) + ": " + errorText());
  }
  return {};
}
