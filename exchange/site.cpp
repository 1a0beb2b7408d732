/*
 * Publishes a league as a folder of static HTML pages. publishSite first checks that the target is
 * absent or holds nothing but pages of such a site, then creates a temporary folder beside it, has
 * buildPages make the pages in memory, writes them there and swaps the folders. Tables come from
 * writeReportRows feeding an HtmlFormat, which picks and groups the columns. Until the swap the
 * old folder is only read, so a failure before it just removes the temporary folder.
 */
#include "exchange/site.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <vector>

#include "exchange/htmlformat.h"
#include "exchange/reportrows.h"
#include "leaguefile/safefilewriter.h"
#include "terminal/codepage437.h"

namespace {

constexpr std::string_view kStyleSheet =
    "body { font-family: system-ui, sans-serif; margin: 0 auto; max-width: 60rem; padding: 0 1rem;"
    " line-height: 1.4; color: #111; background: #fff; }\n"
    "nav { padding: 0.5rem 0; border-bottom: 1px solid #ccc; }\n"
    "nav a { margin-right: 1rem; }\n"
    "h1 { font-size: 1.6rem; } h2 { font-size: 1.2rem; margin-top: 1.5rem; }\n"
    ".scroll { overflow-x: auto; }\n"
    "table { border-collapse: collapse; width: 100%; }\n"
    "th, td { padding: 0.25rem 0.5rem; border-bottom: 1px solid #ddd; text-align: left;"
    " white-space: nowrap; }\n"
    "td.n { text-align: right; font-variant-numeric: tabular-nums; }\n"
    "ul.teams { columns: 14rem; }\n"
    "@media print { nav { display: none; } body { max-width: none; }"
    " .scroll { overflow: visible; } }\n";

std::string text(const std::string& leagueBytes) { return htmlText(leagueBytes); }

// The title is written as given and must already be HTML, whereas the league name is escaped here.
// With an empty league name the dash goes too, leaving just "Standings".
void writePageStart(std::ostream& page, const League& league, std::string_view title) {
  const std::string name = text(league.leagueName);
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       << "<title>" << name << (name.empty() ? "" : " - ") << title << "</title>\n"
       << "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n"
       << "<nav><a href=\"index.html\">Standings</a><a href=\"schedule.html\">Schedule</a>"
       << "<a href=\"results.html\">Results</a></nav>\n<main>\n<h1>" << name
       << (name.empty() ? "" : " - ") << title << "</h1>\n";
}

void writePageEnd(std::ostream& page) { page << "</main>\n</body>\n</html>\n"; }

std::vector<std::int16_t> teamNumbers(const OrderedList<Team>& teams) {
  std::vector<std::int16_t> numbers;
  OrderedList<Team> walk = teams;
  walk.reset();
  Team team;
  while (walk.next(team) == 0) numbers.push_back(team.number);
  return numbers;
}

// The pages, each as its name and its bytes.
struct Page {
  std::string name;
  std::string bytes;
};

// Builds the whole site in memory, so no page is written before the last one is finished. The
// order of the result is the order of writing.
std::vector<Page> buildPages(League& league, OrderedList<Game>& games,
                             const OrderedList<Team>& teams) {
  // Indexed by team number, true where the team list has such a team. Numbers start at 0, hence
  // the one extra entry.
  std::vector<bool> teamPages(kHighestTeamNumber + 1, false);
  for (const std::int16_t number : teamNumbers(teams)) {
    // A negative number cannot be an index. One above the expected highest makes the vector grow:
    // 300 needs 301 entries.
    if (number >= 0) {
      if (static_cast<std::size_t>(number) >= teamPages.size()) teamPages.resize(number + 1U);
      teamPages[static_cast<std::size_t>(number)] = true;
    }
  }
  // The formats get a pointer to the flags, so teamPages must outlive them and stay unchanged from
  // here on.
  const std::vector<bool>* hasPage = &teamPages;
  std::vector<Page> pages;
  {
    std::ostringstream page;
    writePageStart(page, league, "Standings");
    // The first list names the columns that form the section headings, such as "East - North". In
    // the second, each entry gives a column, its heading and, where the cell links to a team page,
    // the column that holds the team number.
    HtmlFormat standings(page, {{"conference", "division"},
                                {{"name", "Team", "number"},
                                 {"won", "W"},
                                 {"lost", "L"},
                                 {"tied", "T"},
                                 {"points_for", "PF"},
                                 {"points_against", "PA"},
                                 {"percentage", "Pct"}},
                                hasPage});
    writeReportRows(standings, Report::standings, league, games, teams, {});
    page << "<h2>Teams</h2>\n<ul class=\"teams\">\n";
    OrderedList<Team> walk = teams;
    walk.reset();
    Team team;
    while (walk.next(team) == 0) {
      page << "<li><a href=\"" << teamPageName(team.number) << "\">" << team.number << " "
           << text(team.name) << "</a></li>\n";
    }
    page << "</ul>\n";
    writePageEnd(page);
    pages.push_back({"index.html", page.str()});
  }
  {
    std::ostringstream page;
    writePageStart(page, league, "Schedule");
    // Grouped by date, so the date stands as a heading above its games and not in a column.
    HtmlFormat schedule(page, {{"date"},
                               {{"time", "Time"},
                                {"home_name", "Home", "home"},
                                {"visitor_name", "Visitor", "visitor"},
                                {"location", "Location"}},
                               hasPage});
    writeReportRows(schedule, Report::schedule, league, games, teams, {});
    writePageEnd(page);
    pages.push_back({"schedule.html", page.str()});
  }
  {
    std::ostringstream page;
    writePageStart(page, league, "Results");
    // Takes the same rows as the schedule and shows other columns of them, with the two scores
    // between the team names.
    HtmlFormat results(page, {{"date"},
                              {{"home_name", "Home", "home"},
                               {"home_score", "Score"},
                               {"visitor_score", "Score"},
                               {"visitor_name", "Visitor", "visitor"},
                               {"comment", "Comment"}},
                              hasPage});
    writeReportRows(results, Report::results, league, games, teams, {});
    writePageEnd(page);
    pages.push_back({"results.html", page.str()});
  }
  OrderedList<Team> walk = teams;
  walk.reset();
  Team team;
  while (walk.next(team) == 0) {
    std::ostringstream page;
    // A team without a name is titled by its number, for example "Team 7". The name is escaped
    // here because writePageStart does not escape its title.
    writePageStart(
        page, league,
        text(team.name).empty() ? "Team " + std::to_string(team.number) : text(team.name));
    page << "<div class=\"scroll\"><table>\n<thead><tr><th>W</th><th>L</th><th>T</th><th>PF</th>"
         << "<th>PA</th><th>Pct</th></tr></thead>\n<tbody>\n<tr><td class=\"n\">" << team.won
         << "</td><td class=\"n\">" << team.lost << "</td><td class=\"n\">" << team.tied
         << "</td><td class=\"n\">" << team.pointsFor << "</td><td class=\"n\">"
         << team.pointsAgainst << "</td><td class=\"n\">" << decimalPlaces(team.percentage)
         << "</td></tr>\n</tbody>\n</table></div>\n<h2>Games</h2>\n";
    // The empty first list means no grouping: the team's games have their date as an ordinary
    // column.
    HtmlFormat record(page, {{},
                             {{"date", "Date"},
                              {"time", "Time"},
                              {"side", "Side"},
                              {"opponent_name", "Opponent", "opponent"},
                              {"result", "Result"},
                              {"own_score", "Score"},
                              {"opponent_score", "Opp."},
                              {"location", "Location"}},
                             hasPage});
    ReportChoice choice;
    choice.teamNumber = team.number;
    writeReportRows(record, Report::teamRecord, league, games, teams, choice);
    writePageEnd(page);
    pages.push_back({teamPageName(team.number), page.str()});
  }
  pages.push_back({"style.css", std::string(kStyleSheet)});
  return pages;
}

// Whether `name` is one the site writes: index, schedule, results, style.css or team-N.html.
bool isPageName(std::string_view name) {
  if (name == "index.html" || name == "schedule.html" || name == "results.html" ||
      name == "style.css") {
    return true;
  }
  if (!name.starts_with("team-") || !name.ends_with(".html")) return false;
  // Cuts off the 5 characters of "team-" and the 5 of ".html". The two cannot overlap, so a name
  // that gets here has at least 10 characters and the subtraction does not wrap; "team-.html"
  // leaves an empty number.
  const std::string_view number = name.substr(5, name.size() - 10);
  // Six characters are enough for any 16-bit team number, the longest being -32768.
  if (number.empty() || number.size() > 6) return false;
  for (std::size_t i = 0; i < number.size(); ++i) {
    const char c = number[i];
    // A minus sign counts only in front and with something after it, so "team--1.html" is a page
    // name and "team--.html" is not.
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

}  // namespace

PublishResult publishSite(const std::string& folderName, League& league, OrderedList<Game>& games,
                          const OrderedList<Team>& teams, FileSystem& fileSystem) {
  // The temporary name is made by appending to this one: "site/" would otherwise give a folder
  // inside the site instead of beside it. A trailing slash would also make lstat follow a symbolic
  // link.
  const std::string folder = withoutTrailingSlashes(folderName);
  if (folder.empty()) return {1, "the site needs a folder name"};
  struct stat status {};
  const bool exists = lstat(folder.c_str(), &status) == 0;
  // ENOENT is the normal case of a first publication; other errors leave it unknown what is there.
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

  // A sibling folder lies in the same parent directory, which lets a rename put it in place.
  // mkdtemp replaces the X characters in this very string, so fresh holds the real name
  // afterwards.
  std::string fresh = folder + ".new-XXXXXX";
  if (mkdtemp(fresh.data()) == nullptr) {
    return {1, "cannot write beside " + quotedName(folder) + ": " + errorText()};
  }
  std::vector<std::string> written;
  // The message is built by the caller before this body runs, so the error text is taken before
  // the clean-up can change errno.
  const auto fail = [&](std::string problem) {
    removeFolder(fresh, written);
    return PublishResult{1, std::move(problem)};
  };
  for (const Page& page : buildPages(league, games, teams)) {
    // Noted first: a commit that fails after its rename leaves the page in the new folder.
    written.push_back(page.name);
    SafeFileWriter writer(fresh + "/" + page.name, fileSystem);
    if (writer.open() != 0) return fail("cannot write " + quotedName(folder + "/" + page.name));
    writer.write(page.bytes);
    if (writer.commit() != 0) {
      return fail("error writing " + quotedName(folder + "/" + page.name));
    }
  }
  // mkdtemp makes the folder for its owner alone; a site is for every reader, as the old folder
  // was or as the umask gives a new one.
  mode_t mode = 0;
  // An existing folder passes on its permission bits together with set-user-ID, set-group-ID and
  // sticky.
  if (exists) {
    mode = status.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
    // new folder gets mode 0755.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0777 & ~mask;
  }
  // Done before the swap, so the site appears under its name with its final mode.
  if (chmod(fresh.c_str(), mode) != 0)
    return fail("cannot set the mode of the new site: " + errorText());

  if (exists) {
    // A plain rename cannot replace a folder that has files in it. The exchange swaps both names
    // in one step, so the folder name exists throughout.
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
      return fail("cannot put the new site in place of " + quotedName(folder) + ": " + errorText());
    }
    // The new site is in place by now, so the outcome of this removal does not affect the result.
    // The names are those that checkOldSite collected.
    removeFolder(fresh, oldPages);  // the old site now has the temporary name
  } else if (rename(fresh.c_str(), folder.c_str()) != 0) {
    return fail("cannot put the new site in place of " + quotedName(folder) + ": " + errorText());
  }
  return {};
}
