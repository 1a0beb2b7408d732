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
#include "exchange/cellformats.h"
#include "exchange/htmlformat.h"
#include "exchange/reportrows.h"
#include "exchange/sitelogo.h"
#include "leaguefile/leftovers.h"
#include "leaguefile/safefilewriter.h"

namespace {

// Wide screens show tables; narrow ones (a phone) show each row as a block of its values, each
// beside its heading (the cell's data-label), so that no column is off the screen. A long word
// breaks rather than widening the page.
constexpr std::string_view kStyleSheet =
    "body { font-family: system-ui, sans-serif; margin: 0 auto; max-width: 60rem; padding: 0 1rem;"
    " line-height: 1.4; color: #111; background: #fff; overflow-wrap: anywhere; }\n"
    "header { display: flex; flex-wrap: wrap; align-items: center; gap: 0.5rem 1rem;"
    " padding: 0.5rem 0; border-bottom: 1px solid #ccc; }\n"
    "header img { max-height: 3rem; max-width: 100%; }\n"
    "nav { display: flex; flex-wrap: wrap; gap: 0 1rem; }\n"
    "h1 { font-size: 1.6rem; } h2 { font-size: 1.2rem; margin-top: 1.5rem; }"
    " h3 { font-size: 1rem; margin: 1rem 0 0.25rem; }\n"
    ".scroll { overflow-x: auto; }\n"
    "table { border-collapse: collapse; width: 100%; }\n"
    "th, td { padding: 0.25rem 0.5rem; border-bottom: 1px solid #ddd; text-align: left;"
    " vertical-align: top; }\n"
    "th.n, td.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }\n"
    "ul.teams { columns: 14rem; }\n"
    "details { margin-top: 2rem; } summary { font-weight: bold; }\n"
    "footer { margin: 2rem 0 1rem; color: #555; font-size: 0.9rem; }\n"
    "@media (max-width: 40rem) {\n"
    " table, tbody, tr, td { display: block; }\n"
    " thead { display: none; }\n"
    " tr { border-bottom: 1px solid #ccc; padding: 0.25rem 0; }\n"
    " td, td.n { display: grid; grid-template-columns: 6rem 1fr; gap: 0.5rem; border: 0;"
    " padding: 0.1rem 0; text-align: left; white-space: normal; }\n"
    " td::before { content: attr(data-label); font-weight: bold; }\n"
    " td:empty { display: none; }\n"
    "}\n"
    "@media print { nav { display: none; } body { max-width: none; }"
    " .scroll { overflow: visible; } }\n";

std::string text(const std::string& leagueBytes) { return htmlText(leagueBytes); }

constexpr std::string_view kLeagueCalendar = "league.ics";

std::string teamCalendarName(std::int64_t number) {
  return "team-" + std::to_string(number) + ".ics";
}

// What every page is built with.
struct SiteContext {
  const League& league;
  const SiteOptions& options;
  const std::vector<bool>& hasPage;  // indexed by team number: whether its page is written
  std::string_view logo;             // the logo's name in the site, or empty
};

// The page's head, its logo and navigation, with the link to the calendar of the page's games.
void writePageStart(std::ostream& page, const SiteContext& site, std::string_view title,
                    std::string_view calendar = kLeagueCalendar) {
  const std::string name = text(site.league.leagueName);
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       << "<title>" << name << (name.empty() ? "" : " - ") << title << "</title>\n"
       << "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n<header>";
  if (!site.logo.empty()) page << "<img src=\"" << site.logo << "\" alt=\"\">";
  page << "<nav><a href=\"index.html\">Overview</a><a href=\"schedule.html\">Schedule</a>"
       << "<a href=\"results.html\">Results</a><a href=\"index.html#standings\">Standings</a>"
       << "<a href=\"" << calendar << "\" type=\"text/calendar\">Add to your calendar</a>"
       << "</nav></header>\n<main>\n<h1>" << name << (name.empty() ? "" : " - ") << title
       << "</h1>\n";
}

void writePageEnd(std::ostream& page, const SiteContext& site) {
  page << "</main>\n";
  if (isRealDate(site.options.updatedDate)) {
    page << "<footer><p>Updated " << htmlText(dayText(site.options.updatedDate)) << ' '
         << timeCellText(site.options.updatedTime) << "</p></footer>\n";
  }
  page << "</body>\n</html>\n";
}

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

using GameSpan = std::span<const Game>;

GameSpan allGames(const League& league) { return {league.games.begin(), league.games.end()}; }

Date previousDay(Date date) {
  if (date.day > 1) {
    --date.day;
    return date;
  }
  if (date.month > 1) {
    --date.month;
  } else if (date.year > 0) {
    date.month = 12;
    --date.year;
  } else {
    return date;  // 1/1/00, the first day a league can name
  }
  date.day = static_cast<std::int16_t>(daysInMonth(date.month, date.year));
  return date;
}

// Whether the days are those of the calendar: `today` is a real date and the league's games are
// not counted in weeks.
bool countsCalendarDays(GameSpan games, const Date& today) {
  return isRealDate(today) && (games.empty() || games.back().date.kind != DateKind::week);
}

// The first date of the current week: the Monday of `today`'s, or for a league of week dates
// (or without a real today) the first week with a game not played.
std::optional<Date> currentWeek(GameSpan games, const Date& today) {
  if (countsCalendarDays(games, today)) {
    Date monday = today;
    for (int back = (weekday(today) + 6) % 7; back > 0; --back) monday = previousDay(monday);
    return monday;
  }
  const auto unplayed =
      std::find_if(games.begin(), games.end(), [](const Game& game) { return game.played != 1; });
  if (unplayed == games.end()) return std::nullopt;
  return unplayed->date;
}

// Where the games from `date` on start: the first that is not before it.
std::size_t firstFrom(GameSpan games, const std::optional<Date>& date) {
  if (!date) return games.size();
  const auto found = std::find_if(games.begin(), games.end(),
                                  [&](const Game& game) { return !(game.date < *date); });
  return static_cast<std::size_t>(found - games.begin());
}

// The run of games on the date of games[at] (empty when `at` is the end).
GameSpan sameDay(GameSpan games, std::size_t at) {
  std::size_t last = at;
  while (last < games.size() && games[last].date == games[at].date) ++last;
  return games.subspan(at, last - at);
}

// The games of the next playing date: the first date on or after today (in a league of week
// dates, from the current week) with a game not played.
GameSpan nextPlayingDate(GameSpan games, const Date& today) {
  const std::size_t from =
      firstFrom(games, countsCalendarDays(games, today) ? std::optional<Date>(today)
                                                        : currentWeek(games, today));
  const auto unplayed = std::find_if(games.begin() + static_cast<std::ptrdiff_t>(from), games.end(),
                                     [](const Game& game) { return game.played != 1; });
  std::size_t first = static_cast<std::size_t>(unplayed - games.begin());
  while (first > from && games[first - 1].date == games[first].date) --first;
  return sameDay(games, first);
}

// The played games of the latest date with one.
GameSpan latestResults(GameSpan games) {
  const auto played =
      std::find_if(games.rbegin(), games.rend(), [](const Game& game) { return game.played == 1; });
  if (played == games.rend()) return {};
  std::size_t first = static_cast<std::size_t>(games.rend() - played) - 1;
  while (first > 0 && games[first - 1].date == games[first].date) --first;
  return sameDay(games, first);
}

bool anyPlayed(GameSpan games) {
  return std::any_of(games.begin(), games.end(), [](const Game& game) { return game.played == 1; });
}

bool anyComment(GameSpan games) {
  return std::any_of(games.begin(), games.end(),
                     [](const Game& game) { return !game.comment.empty(); });
}

using Shown = HtmlTableLayout::Shown;

constexpr Shown kTimeShown{"time", "Time"};
constexpr Shown kHomeShown{"home_name", "Home", "home"};
constexpr Shown kVisitorShown{"visitor_name", "Visitor", "visitor"};
constexpr Shown kLocationShown{"location", "Location"};
constexpr Shown kScoreShown{"score", "Score", {}, true};
constexpr Shown kCommentShown{"comment", "Comment"};

// The games as tables, one a day under its heading (none for a single day's table).
void writeGames(std::ostream& page, const SiteContext& site, GameSpan games,
                std::vector<Shown> shown, bool byDay, GameWalk walk, bool playedOnly) {
  HtmlTableLayout layout{{}, std::move(shown), &site.hasPage};
  if (byDay) layout.groupBy = {"day"};
  HtmlFormat format(page, std::move(layout));
  writeDayGameRows(format, games, site.league.teams, walk, playedOnly);
}

// The schedule's columns for these games: a score and a comment where any game has one.
std::vector<Shown> scheduleColumns(GameSpan games) {
  std::vector<Shown> shown{kTimeShown, kHomeShown, kVisitorShown, kLocationShown};
  if (anyPlayed(games)) shown.push_back(kScoreShown);
  if (anyComment(games)) shown.push_back(kCommentShown);
  return shown;
}

void writeStandings(std::ostream& page, const SiteContext& site) {
  page << "<h2 id=\"standings\">Standings</h2>\n";
  const League& league = site.league;
  if (!league.rules) {
    HtmlFormat standings(page, {{"conference", "division"},
                                {{"name", "Team", "number"},
                                 {"won", "W", {}, true},
                                 {"lost", "L", {}, true},
                                 {"tied", "T", {}, true},
                                 {"points_for", "PF", {}, true},
                                 {"points_against", "PA", {}, true},
                                 {"percentage", "Pct", {}, true}},
                                &site.hasPage,
                                {},
                                3});
    writeReportRows(standings, Report::standings, league, {});
    return;
  }
  const bool byPoints = league.rules->standings.rankBy == RankBy::points;
  HtmlFormat table(
      page, {{"conference", "division"},
             {{"position", "Pos", {}, true},
              {"name", "Team", "number"},
              {"played", "GP", {}, true},
              {"won", "W", {}, true},
              {"tied", "T", {}, true},
              {"lost", "L", {}, true},
              {"points_for", "PF", {}, true},
              {"points_against", "PA", {}, true},
              {"difference", "Diff", {}, true},
              byPoints ? Shown{"points", "Pts", {}, true} : Shown{"percentage", "Pct", {}, true}},
             &site.hasPage,
             "decision",
             3});
  writeReportRows(table, Report::table, league, {});
}

void writeIndexPage(std::ostream& page, const SiteContext& site) {
  writePageStart(page, site, "Overview");
  const GameSpan games = allGames(site.league);
  const GameSpan next = nextPlayingDate(games, site.options.today);
  if (next.empty()) {
    page << "<h2>Next games</h2>\n<p>No games to come.</p>\n";
  } else {
    page << "<h2>Next games: " << htmlText(dayText(next.front().date)) << "</h2>\n";
    writeGames(page, site, next, {kTimeShown, kHomeShown, kVisitorShown, kLocationShown}, false,
               GameWalk::oldestFirst, false);
  }
  const GameSpan latest = latestResults(games);
  if (latest.empty()) {
    page << "<h2>Latest results</h2>\n<p>No results yet.</p>\n";
  } else {
    page << "<h2>Latest results: " << htmlText(dayText(latest.front().date)) << "</h2>\n";
    std::vector<Shown> shown{kHomeShown, kScoreShown, kVisitorShown};
    if (anyComment(latest)) shown.push_back(kCommentShown);
    writeGames(page, site, latest, std::move(shown), false, GameWalk::oldestFirst, true);
  }
  writeStandings(page, site);
  page << "<h2>Teams</h2>\n<ul class=\"teams\">\n";
  for (const Team& team : site.league.teams) {
    page << "<li><a href=\"" << teamPageName(team.number) << "\">" << team.number << " "
         << text(team.name) << "</a></li>\n";
  }
  page << "</ul>\n";
  writePageEnd(page, site);
}

// The games from the current week on, then the earlier weeks folded below them.
void writeSchedulePage(std::ostream& page, const SiteContext& site) {
  writePageStart(page, site, "Schedule");
  const GameSpan games = allGames(site.league);
  const std::size_t start = firstFrom(games, currentWeek(games, site.options.today));
  const GameSpan coming = games.subspan(start);
  const GameSpan earlier = games.first(start);
  if (coming.empty()) {
    page << "<p>No games to come.</p>\n";
  } else {
    writeGames(page, site, coming, scheduleColumns(coming), true, GameWalk::oldestFirst, false);
  }
  if (!earlier.empty()) {
    page << "<details>\n<summary>Earlier weeks: " << earlier.size()
         << (earlier.size() == 1 ? " game" : " games") << "</summary>\n";
    writeGames(page, site, earlier, scheduleColumns(earlier), true, GameWalk::oldestFirst, false);
    page << "</details>\n";
  }
  writePageEnd(page, site);
}

void writeResultsPage(std::ostream& page, const SiteContext& site) {
  writePageStart(page, site, "Results");
  const GameSpan games = allGames(site.league);
  if (!anyPlayed(games)) {
    page << "<p>No results yet.</p>\n";
  } else {
    std::vector<Shown> shown{kHomeShown, kScoreShown, kVisitorShown, kLocationShown};
    if (anyComment(games)) shown.push_back(kCommentShown);
    writeGames(page, site, games, std::move(shown), true, GameWalk::newestFirst, true);
  }
  writePageEnd(page, site);
}

// A team's page: its record, then its games (`games`, those it plays) with their results.
void writeTeamPage(std::ostream& page, const SiteContext& site, const Team& team,
                   std::span<const Game* const> games) {
  writePageStart(page, site,
                 text(team.name).empty() ? "Team " + std::to_string(team.number) : text(team.name),
                 teamCalendarName(team.number));
  page << "<div class=\"scroll\"><table>\n<thead><tr>";
  const std::pair<const char*, std::string> record[] = {{"W", std::to_string(team.won)},
                                                        {"L", std::to_string(team.lost)},
                                                        {"T", std::to_string(team.tied)},
                                                        {"PF", std::to_string(team.pointsFor)},
                                                        {"PA", std::to_string(team.pointsAgainst)},
                                                        {"Pct", decimalPlaces(team.percentage)}};
  for (const auto& [heading, value] : record) page << "<th class=\"n\">" << heading << "</th>";
  page << "</tr></thead>\n<tbody>\n<tr>";
  for (const auto& [heading, value] : record) {
    page << "<td class=\"n\" data-label=\"" << heading << "\">" << value << "</td>";
  }
  page << "</tr>\n</tbody>\n</table></div>\n<h2>Games</h2>\n";
  HtmlFormat gameTable(page, {{},
                              {{"date", "Date", {}, false, true},
                               {"time", "Time"},
                               {"side", "Side"},
                               {"opponent_name", "Opponent", "opponent"},
                               {"result", "Result"},
                               {"own_score", "Score", {}, true},
                               {"opponent_score", "Opp.", {}, true},
                               {"location", "Location"}},
                              &site.hasPage});
  writeTeamRecordRows(gameTable, games, site.league.teams, team.number);
  writePageEnd(page, site);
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
    if (!isPageName(name) || lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
      return quotedName(folder) + " holds " + quotedName(name) +
             ", which is no page of a published league; publish into a new or empty folder";
    }
  }
  return "";
}

void removeFolder(const std::string& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) unlink((folder + "/" + name).c_str());
  rmdir(folder.c_str());
}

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
  return page("style.css", [](std::ostream& out) { out << kStyleSheet; });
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
