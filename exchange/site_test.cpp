#include "exchange/site.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "exchange/exchangetest.h"
#include "exchange/sitelogo.h"
#include "leaguefile/testfilesystem.h"

namespace {

const std::set<std::string> kEscapeSite = {"index.html",    "league.ics",  "results.html",
                                           "schedule.html", "style.css",   "team-1.html",
                                           "team-1.ics",    "team-2.html", "team-2.ics"};

PublishResult publish(const std::string& folder, const std::string& fixture,
                      FileSystem& fileSystem = systemFileSystem()) {
  League loaded = loadFixture(fixture);
  return publishSite(folder, loaded, {}, fileSystem);
}

// What tidy says about a page: empty when it finds no error and no warning.
std::string tidyFindings(const std::string& page) {
  const std::string report = page + ".tidy";
  // tidy writes its findings to standard error, which goes to the report file; its normal output
  // is dropped. The exit status is non-zero for warnings as well as errors.
  const std::string command = "tidy -errors -quiet '" + page + "' >/dev/null 2>'" + report + "'";
  const int status = std::system(command.c_str());
  std::string findings = readWholeFile(report);
  // The report lies inside the site folder, so it has to go before the test compares the folder's
  // entries with kEscapeSite.
  unlink(report.c_str());
  // A failing status without any text must not look like a page without findings.
  if (status != 0 && findings.empty()) findings = "tidy failed";
  return findings;
}

TEST(SiteTest, EveryPageIsValidHtmlWithItsTextsEscaped) {
  TemporaryFolder temporary;
  for (const std::string fixture : {"ESCAPE", "RIVER", "CITY", "WEEKS"}) {
    SCOPED_TRACE(fixture);
    const std::string site = temporary.path() + "/" + fixture;
    ASSERT_EQ(publish(site, fixture).status, 0);
    for (const std::string& name : folderEntries(site)) {
      if (!name.ends_with(".html")) continue;
      SCOPED_TRACE(name);
      EXPECT_EQ(tidyFindings(site + "/" + name), "");
    }
  }
  const std::string escape = temporary.path() + "/ESCAPE";
  EXPECT_EQ(folderEntries(escape), kEscapeSite);
  const std::string index = readWholeFile(escape + "/index.html");
  EXPECT_NE(index.find("<title>Escape &lt;League&gt; - Overview</title>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"team-1.html\">&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;</a>"),
            std::string::npos);
  EXPECT_EQ(index.find("<b>"), std::string::npos);
  // Games become stacked rows on a phone; the standings stay a table.
  EXPECT_NE(index.find("<h3>East - North</h3>\n<div class=\"scroll\"><table>\n"),
            std::string::npos);
  EXPECT_NE(index.find("<h2>Next games: Wed 3/12/92</h2>\n<div class=\"scroll\"><table "
                       "class=\"stack\">"),
            std::string::npos);
  EXPECT_NE(index.find("<td class=\"n\" data-label=\"Pct\">1.000</td>"), std::string::npos);
  EXPECT_NE(index.find("<meta name=\"viewport\""), std::string::npos);
  const std::string schedule = readWholeFile(escape + "/schedule.html");
  EXPECT_NE(schedule.find("<td data-label=\"Location\">M\xC3\xBCller Park</td>"),
            std::string::npos);
  EXPECT_NE(schedule.find("<h2>Wed 3/5/92</h2>"), std::string::npos);
  const std::string results = readWholeFile(escape + "/results.html");
  EXPECT_NE(results.find("<td data-label=\"Comment\">it&#39;s</td>"), std::string::npos);
  const std::string team = readWholeFile(escape + "/team-2.html");
  EXPECT_NE(team.find("<h1>Escape &lt;League&gt; - Lions</h1>"), std::string::npos);
  EXPECT_NE(
      team.find("<td data-label=\"Result\">loss</td><td class=\"n\" data-label=\"Score\">14</td>"
                "<td class=\"n\" data-label=\"Opp.\">21</td>"),
      std::string::npos);
  EXPECT_NE(team.find("<td data-label=\"Date\">Wed 3/5/92</td>"), std::string::npos);
  // A column of numbers has its heading where its numbers are.
  EXPECT_NE(team.find("<th>Result</th><th class=\"n\">Score</th><th class=\"n\">Opp.</th>"),
            std::string::npos);
  EXPECT_NE(readWholeFile(escape + "/style.css").find("@media print"), std::string::npos);
  // Every page links its calendar: the league's, on a team's page the team's.
  const std::string calendarLink = "<a href=\"league.ics\" type=\"text/calendar\">";
  for (const char* name : {"index.html", "schedule.html", "results.html"}) {
    EXPECT_NE(readWholeFile(escape + "/" + name).find(calendarLink + "Add to your calendar</a>"),
              std::string::npos)
        << name;
  }
  EXPECT_NE(team.find("<a href=\"team-2.ics\" type=\"text/calendar\">Add to your calendar</a>"),
            std::string::npos);
  const auto events = [&](const std::string& name) {
    const std::string calendar = readWholeFile(escape + "/" + name);
    EXPECT_TRUE(calendar.starts_with("BEGIN:VCALENDAR\r\n")) << name;
    std::size_t count = 0;
    for (std::size_t at = calendar.find("BEGIN:VEVENT"); at != std::string::npos;
         at = calendar.find("BEGIN:VEVENT", at + 1)) {
      ++count;
    }
    return count;
  };
  EXPECT_EQ(events("league.ics"), 2U);
  EXPECT_EQ(events("team-1.ics"), 2U);
  EXPECT_NE(readWholeFile(escape + "/team-2.ics").find("X-WR-CALNAME:Escape <League>: Lions\r\n"),
            std::string::npos);
}

// A league with rules shows the Table on its standings page (points, or the percentage when it
// ranks by that); tidy finds nothing in it.
TEST(SiteTest, TheStandingsPageOfALeagueWithRulesIsTheTable) {
  TemporaryFolder temporary;
  League league = loadFixture("ESCAPE");
  const std::string before = temporary.path() + "/before";
  ASSERT_EQ(publishSite(before, league, {}).status, 0);
  LeagueRules rules;
  rules.standings.rankBy = RankBy::points;
  league.rules = rules;
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publishSite(site, league, {}).status, 0);
  const std::string index = readWholeFile(site + "/index.html");
  EXPECT_EQ(tidyFindings(site + "/index.html"), "");
  EXPECT_NE(index.find("<th class=\"n\">Pos</th>"), std::string::npos) << index;
  EXPECT_NE(index.find("<th class=\"n\">Diff</th><th class=\"n\">Pts</th>"), std::string::npos)
      << index;
  EXPECT_NE(index.find("<td class=\"n\" data-label=\"Diff\">-7</td>"
                       "<td class=\"n\" data-label=\"Pts\">0</td>"),
            std::string::npos);
  EXPECT_EQ(readWholeFile(site + "/schedule.html"), readWholeFile(before + "/schedule.html"));

  league.rules->standings.rankBy = RankBy::percentage;
  ASSERT_EQ(publishSite(site, league, {}).status, 0);
  EXPECT_NE(
      readWholeFile(site + "/index.html").find("<th class=\"n\">Diff</th><th class=\"n\">Pct</th>"),
      std::string::npos);
}

// Below each division's Table, a line for each tie a rule decided.
TEST(SiteTest, TheTableSaysWhyTiedTeamsStandApart) {
  TemporaryFolder temporary;
  League league = loadFixture("CITY");
  Game tie = *league.games.begin();
  setScore(tie, 7, 7);
  league.games.update(tie, compareGames);
  for (Team team : league.teams) {
    team.won = team.lost = 0;
    team.tied = 1;
    team.pointsFor = team.pointsAgainst = 7;
    league.teams.update(team, compareTeams);
  }
  league.rules = LeagueRules{};
  league.rules->standings.rankBy = RankBy::points;
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publishSite(site, league, {}).status, 0);
  const std::string index = readWholeFile(site + "/index.html");
  EXPECT_NE(index.find("</table></div>\n<ul class=\"notes\">\n<li>Hawks above Lions: "),
            std::string::npos)
      << index;
  EXPECT_EQ(tidyFindings(site + "/index.html"), "");
}

// The texts of each <tag>...</tag> of the page, in their order.
std::vector<std::string> tagTexts(const std::string& page, const std::string& tag) {
  std::vector<std::string> texts;
  const std::string open = "<" + tag + ">";
  const std::string close = "</" + tag + ">";
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at)) {
    at += open.size();
    const std::size_t end = page.find(close, at);
    texts.push_back(page.substr(at, end - at));
  }
  return texts;
}

Date calendarDate(std::int16_t month, std::int16_t day, std::int16_t year) {
  Date date;
  setCalendar(date, month, day, year);
  return date;
}

std::string publishedPage(const std::string& fixture, const SiteOptions& options,
                          const std::string& page) {
  TemporaryFolder temporary;
  const std::string site = temporary.path() + "/site";
  const League league = loadFixture(fixture);
  EXPECT_EQ(publishSite(site, league, options).status, 0);
  return readWholeFile(site + "/" + page);
}

// The front page and the schedule follow the day: the next playing date is the first on or after
// it with a game not played, the schedule starts at the Monday of its week and folds the weeks
// before. RIVER plays on Fridays (9/5/92 to 10/10/92, played to 9/26/92); WEEKS in weeks 1 to 3,
// played to week 2, whatever the day.
TEST(SiteTest, ThePagesAreBuiltAroundTheDay) {
  struct Row {
    std::string fixture;
    Date today;
    std::string nextGames;                  // the front page's first heading
    std::string latest;                     // its second
    std::vector<std::string> scheduleDays;  // the schedule's day headings, then the folded ones'
    std::string folded;                     // the folded weeks' summary, or empty for none
  };
  const std::vector<std::string> allDays = {"Fri 9/5/92",  "Fri 9/12/92", "Fri 9/19/92",
                                            "Fri 9/26/92", "Fri 10/3/92", "Fri 10/10/92"};
  const std::string results = "Latest results: Fri 9/26/92";
  const std::vector<Row> rows = {
      {"RIVER",
       calendarDate(9, 30, 92),
       "Next games: Fri 10/3/92",
       results,
       {"Fri 10/3/92", "Fri 10/10/92", "Fri 9/5/92", "Fri 9/12/92", "Fri 9/19/92", "Fri 9/26/92"},
       "Earlier weeks: 32 games"},
      // A Monday starts the week; the day itself is still to come.
      {"RIVER",
       calendarDate(9, 29, 92),
       "Next games: Fri 10/3/92",
       results,
       {"Fri 10/3/92", "Fri 10/10/92", "Fri 9/5/92", "Fri 9/12/92", "Fri 9/19/92", "Fri 9/26/92"},
       "Earlier weeks: 32 games"},
      // A Sunday ends it: the week's played games head the schedule, the next date is after them.
      {"RIVER",
       calendarDate(9, 28, 92),
       "Next games: Fri 10/3/92",
       results,
       {"Fri 9/26/92", "Fri 10/3/92", "Fri 10/10/92", "Fri 9/5/92", "Fri 9/12/92", "Fri 9/19/92"},
       "Earlier weeks: 24 games"},
      {"RIVER",
       calendarDate(10, 10, 92),
       "Next games: Fri 10/10/92",
       results,
       {"Fri 10/10/92", "Fri 9/5/92", "Fri 9/12/92", "Fri 9/19/92", "Fri 9/26/92", "Fri 10/3/92"},
       "Earlier weeks: 40 games"},
      {"RIVER", calendarDate(11, 1, 92), "Next games", results, allDays, "Earlier weeks: 48 games"},
      {"RIVER", calendarDate(1, 1, 92), "Next games: Fri 10/3/92", results, allDays, ""},
      {"WEEKS",
       calendarDate(1, 1, 92),
       "Next games: Week 3",
       "Latest results: Week 2",
       {"Week 3", "Week 1", "Week 2"},
       "Earlier weeks: 2 games"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fixture + " " + dateText(row.today));
    SiteOptions options;
    options.today = row.today;
    const std::vector<std::string> front =
        tagTexts(publishedPage(row.fixture, options, "index.html"), "h2");
    ASSERT_GE(front.size(), 2U);
    EXPECT_EQ(front[0], row.nextGames);
    EXPECT_EQ(front[1], row.latest);
    const std::string schedule = publishedPage(row.fixture, options, "schedule.html");
    EXPECT_EQ(tagTexts(schedule, "h2"), row.scheduleDays);
    const std::vector<std::string> summary = tagTexts(schedule, "summary");
    EXPECT_EQ(summary.empty() ? "" : summary[0], row.folded);
  }
  SiteOptions after;
  after.today = calendarDate(11, 1, 92);
  EXPECT_NE(publishedPage("RIVER", after, "index.html").find("<p>No games to come.</p>"),
            std::string::npos);
  EXPECT_NE(publishedPage("RIVER", after, "schedule.html").find("<p>No games to come.</p>"),
            std::string::npos);
}

// Results lists the played games only, newest first; the front page its latest date's. A
// schedule shows the scores and comments of the games that have them, in columns of their own
// only where a game has one.
TEST(SiteTest, ResultsAreThePlayedGamesNewestFirst) {
  SiteOptions options;
  options.today = calendarDate(9, 30, 92);
  const std::string results = publishedPage("RIVER", options, "results.html");
  EXPECT_EQ(tagTexts(results, "h2"),
            (std::vector<std::string>{"Fri 9/26/92", "Fri 9/19/92", "Fri 9/12/92", "Fri 9/5/92"}));
  EXPECT_EQ(tagTexts(results, "tr").size(), 4U + 32U);  // a heading row a table, a row a game
  EXPECT_NE(results.find("<td class=\"n\" data-label=\"Score\">9-19</td>"), std::string::npos);
  const std::string schedule = publishedPage("RIVER", options, "schedule.html");
  const std::size_t folded = schedule.find("<details>");
  ASSERT_NE(folded, std::string::npos);
  EXPECT_EQ(schedule.find("<th class=\"n\">Score</th>"),
            schedule.find("<th class=\"n\">Score</th>", folded))
      << "the weeks to come have no score column";
  EXPECT_NE(schedule.find("<td data-label=\"Comment\">forfeit</td>", folded), std::string::npos);
  SiteOptions before;
  before.today = calendarDate(3, 1, 92);
  TemporaryFolder temporary;
  League unplayed = loadFixture("CITY");
  for (const Game& game : unplayed.games) {
    Game changed = game;
    clearScore(changed);
    unplayed.games.update(changed, compareGames);
  }
  ASSERT_EQ(publishSite(temporary.path() + "/site", unplayed, before).status, 0);
  EXPECT_NE(readWholeFile(temporary.path() + "/site/results.html").find("<p>No results yet.</p>"),
            std::string::npos);
  const std::string front = readWholeFile(temporary.path() + "/site/index.html");
  EXPECT_EQ(tagTexts(front, "h2")[1], "Latest results");
  EXPECT_NE(front.find("<p>No results yet.</p>"), std::string::npos);
}

// Every page says when it was published, and shows the logo when there is one.
TEST(SiteTest, EveryPageSaysWhenItWasUpdated) {
  TemporaryFolder temporary;
  SiteOptions options;
  options.today = calendarDate(3, 10, 92);
  options.updatedDate = calendarDate(4, 11, 26);
  setTime(options.updatedTime, 6, 5, DayHalf::pm);
  options.logo = temporary.path() + "/club.png";
  writeWholeFile(options.logo, std::string("\x89PNG\r\n\x1a\n", 8) + "picture");
  const std::string site = temporary.path() + "/site";
  const League league = loadFixture("ESCAPE");
  ASSERT_EQ(publishSite(site, league, options).status, 0);
  for (const std::string page : {"index.html", "schedule.html", "results.html", "team-1.html"}) {
    SCOPED_TRACE(page);
    const std::string text = readWholeFile(site + "/" + page);
    EXPECT_EQ(tagTexts(text, "footer"),
              std::vector<std::string>{"<p>Updated Sat 4/11/26 6:05pm</p>"});
    EXPECT_NE(text.find("<header><img src=\"logo.png\" alt=\"\"><nav>"), std::string::npos);
    EXPECT_EQ(tidyFindings(site + "/" + page), "");
  }
}

// The logo is copied by its content under the site's own name for its kind, whatever the file
// is called; what is no picture, no regular file or too large is refused before anything is
// written.
TEST(SiteTest, TheLogoIsCopiedByItsContent) {
  TemporaryFolder temporary;
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";
  const std::string gif = "GIF89a picture";
  const std::string webp("RIFF\x10\0\0\0WEBPVP8 ", 16);
  const std::string jpeg = "\xFF\xD8\xFF\xE0 picture";
  mkdir((temporary.path() + "/..a").c_str(), 0755);
  writeWholeFile(temporary.path() + "/..a/../..a/logo", png);  // a name that reads as a way out
  writeWholeFile(temporary.path() + "/logo.txt", gif);
  writeWholeFile(temporary.path() + "/photo", webp);
  writeWholeFile(temporary.path() + "/photo.png", jpeg);
  ASSERT_EQ(symlink("photo.png", (temporary.path() + "/link").c_str()), 0);
  struct Accepted {
    std::string file;
    std::string name;
    std::string bytes;
  };
  const std::vector<Accepted> accepted = {
      {"..a/../..a/logo", "logo.png", png},
      {"logo.txt", "logo.gif", gif},
      {"photo", "logo.webp", webp},
      {"link", "logo.jpg", jpeg},
  };
  const std::string site = temporary.path() + "/site";
  for (const Accepted& row : accepted) {
    SCOPED_TRACE(row.file);
    SiteOptions options;
    options.logo = temporary.path() + "/" + row.file;
    const League league = loadFixture("ESCAPE");
    ASSERT_EQ(publishSite(site, league, options).status, 0);
    std::set<std::string> pages = kEscapeSite;
    pages.insert(row.name);
    EXPECT_EQ(folderEntries(site), pages);
    EXPECT_EQ(readWholeFile(site + "/" + row.name), row.bytes);
    struct stat status {};
    ASSERT_EQ(lstat((site + "/" + row.name).c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_NE(readWholeFile(site + "/team-2.html")
                  .find("<header><img src=\"" + row.name + "\" alt=\"\">"),
              std::string::npos);
  }
  // Published again without one, the site has none.
  ASSERT_EQ(publish(site, "ESCAPE").status, 0);
  EXPECT_EQ(folderEntries(site), kEscapeSite);
  EXPECT_EQ(readWholeFile(site + "/index.html").find("<img"), std::string::npos);

  writeWholeFile(temporary.path() + "/notes.txt", "just text");
  writeWholeFile(temporary.path() + "/huge.png", png + std::string(kLargestLogo, 'x'));
  ASSERT_EQ(mkfifo((temporary.path() + "/pipe").c_str(), 0600), 0);
  const std::string t = temporary.path() + "/";
  struct Refused {
    std::string file;
    std::string problem;
  };
  const std::vector<Refused> refused = {
      {"notes.txt", "the logo '" + t + "notes.txt' is no PNG, JPEG, GIF or WebP picture"},
      {"huge.png", "the logo '" + t + "huge.png' is larger than 5 MB"},
      {"pipe", "the logo '" + t + "pipe' is not a regular file"},
      {"..a", "the logo '" + t + "..a' is not a regular file"},
      {"missing.png", "cannot read the logo '" + t + "missing.png': No such file or directory"},
  };
  const std::string index = readWholeFile(site + "/index.html");
  for (const Refused& row : refused) {
    SCOPED_TRACE(row.file);
    SiteOptions options;
    options.logo = t + row.file;
    const League league = loadFixture("CITY");
    const PublishResult result = publishSite(site, league, options);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.problem, row.problem);
    EXPECT_EQ(readWholeFile(site + "/index.html"), index);
  }
}

TEST(SiteTest, ANewSiteReplacesTheOldOneWhole) {
  TemporaryFolder temporary;
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publish(site, "RIVER").status, 0);
  EXPECT_EQ(folderEntries(site).size(), 2U * 16U + 5U);  // a page and a calendar per team
  ASSERT_EQ(chmod(site.c_str(), 0750), 0);
  ASSERT_EQ(publish(site + "/", "ESCAPE").status, 0);
  EXPECT_EQ(folderEntries(site), kEscapeSite);
  EXPECT_EQ(folderEntries(temporary.path()), std::set<std::string>{"site"});
  struct stat status {};
  ASSERT_EQ(stat(site.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0750U);
  // An empty folder is taken too.
  const std::string empty = temporary.path() + "/empty";
  ASSERT_EQ(mkdir(empty.c_str(), 0755), 0);
  EXPECT_EQ(publish(empty, "CITY").status, 0);
}

TEST(SiteTest, WhatIsNoSiteIsNeverReplaced) {
  TemporaryFolder temporary;
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publish(site, "CITY").status, 0);
  const std::string index = readWholeFile(site + "/index.html");
  writeWholeFile(site + "/photo.png", "png");
  const std::string file = temporary.path() + "/file";
  writeWholeFile(file, "x");
  const std::string link = temporary.path() + "/link";
  ASSERT_EQ(symlink("site", link.c_str()), 0);
  const std::string nested = temporary.path() + "/nested";
  ASSERT_EQ(mkdir(nested.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((nested + "/team-1.html").c_str(), 0755), 0);
  struct Row {
    std::string folder;
    std::string problem;
  };
  const std::vector<Row> rows = {
      {site, "'" + site +
                 "' holds 'photo.png', which is no page of a published league; publish "
                 "into a new or empty folder"},
      {file, "'" + file + "' is not a folder"},
      {link, "'" + link + "' is a symbolic link; name the folder it points to"},
      {nested, "'" + nested +
                   "' holds 'team-1.html', which is no page of a published league; "
                   "publish into a new or empty folder"},
      {"", "the site needs a folder name"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder);
    const PublishResult result = publish(row.folder, "ESCAPE");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.problem, row.problem);
  }
  EXPECT_EQ(readWholeFile(site + "/index.html"), index);
  EXPECT_EQ(folderEntries(temporary.path()),
            (std::set<std::string>{"file", "link", "nested", "site"}));
}

// Whichever file operation fails, the old site stays as it was and nothing is left beside it.
TEST(SiteTest, AFailedWriteKeepsTheOldSite) {
  TemporaryFolder temporary;
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publish(site, "RIVER").status, 0);
  const std::string index = readWholeFile(site + "/index.html");
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    TestFileSystem fileSystem;
    fileSystem.failAt = failAt;
    fileSystem.failure = ENOSPC;
    const PublishResult result = publish(site, "CITY", fileSystem);
    if (!fileSystem.failed) {
      EXPECT_EQ(result.status, 0);
      break;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readWholeFile(site + "/index.html"), index);
    EXPECT_EQ(folderEntries(site).size(), 2U * 16U + 5U);
    EXPECT_EQ(folderEntries(temporary.path()), std::set<std::string>{"site"})
        << fileSystem.failedCall;
  }
  EXPECT_EQ(folderEntries(site).size(), 2U * 2U + 5U);
}

// The real file system, but the process is killed (SIGKILL) at the `killAt`-th rename: a page
// put in place, the publish stopped as a kill -9 stops it.
class KillingFileSystem final : public FileSystem {
 public:
  explicit KillingFileSystem(int killAt) : killAt_(killAt) {}
  int lstat(const char* path, struct stat* status) override { return real_.lstat(path, status); }
  ssize_t readlink(const char* path, char* buffer, std::size_t size) override {
    return real_.readlink(path, buffer, size);
  }
  int access(const char* path, int mode) override { return real_.access(path, mode); }
  int open(const char* path, int flags, mode_t mode) override {
    return real_.open(path, flags, mode);
  }
  int fstat(int fd, struct stat* status) override { return real_.fstat(fd, status); }
  ssize_t read(int fd, void* buffer, std::size_t count) override {
    return real_.read(fd, buffer, count);
  }
  ssize_t write(int fd, const void* buffer, std::size_t count) override {
    return real_.write(fd, buffer, count);
  }
  int ftruncate(int fd, off_t length) override { return real_.ftruncate(fd, length); }
  int fchown(int fd, uid_t owner, gid_t group) override { return real_.fchown(fd, owner, group); }
  int fchmod(int fd, mode_t mode) override { return real_.fchmod(fd, mode); }
  int fsync(int fd) override { return real_.fsync(fd); }
  int close(int fd) override { return real_.close(fd); }
  int rename(const char* from, const char* to) override {
    if (++renames_ == killAt_) raise(SIGKILL);
    return real_.rename(from, to);
  }
  int unlink(const char* path) override { return real_.unlink(path); }

 private:
  FileSystem& real_ = systemFileSystem();
  int killAt_;
  int renames_ = 0;
};

// Runs `action` in a child process and gives its wait status.
template <typename Action>
int inChild(const Action& action) {
  const pid_t child = fork();
  if (child == 0) _exit(action());
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A publish killed part way leaves its new folder; the next publish beside it removes that, and
// what another process (still running) or the user left there stays.
TEST(SiteTest, TheNextPublishRemovesWhatAKilledOneLeft) {
  TemporaryFolder temporary;
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publish(site, "RIVER").status, 0);
  for (const int killAt : {1, 3, 6, 9}) {  // ESCAPE has nine files
    SCOPED_TRACE(killAt);
    const int status = inChild([&] {
      KillingFileSystem fileSystem(killAt);
      return publish(site, "ESCAPE", fileSystem).status;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(folderEntries(temporary.path()).size(), 2U) << "no leftover to remove";
  }
  // A killed publish's folders of the same naming, one with a safe writer's temporary page.
  const std::string dead = std::to_string(deadProcess());
  const std::string killed = temporary.path() + "/site.new-" + dead + "-7";
  ASSERT_EQ(mkdir(killed.c_str(), 0700), 0);
  writeWholeFile(killed + "/index.html", "old");
  writeWholeFile(killed + "/.team-3.html." + dead + "-2.tmp", "half");
  const std::string running = "site.new-" + std::to_string(getppid()) + "-0";
  const std::string users = "site.new-" + dead + "-8";
  ASSERT_EQ(mkdir((temporary.path() + "/" + running).c_str(), 0700), 0);
  ASSERT_EQ(mkdir((temporary.path() + "/" + users).c_str(), 0700), 0);
  writeWholeFile(temporary.path() + "/" + users + "/notes.txt", "mine");

  ASSERT_EQ(publish(site, "CITY").status, 0);
  EXPECT_EQ(folderEntries(temporary.path()), (std::set<std::string>{"site", running, users}));
  EXPECT_EQ(folderEntries(temporary.path() + "/" + users), std::set<std::string>{"notes.txt"});
  EXPECT_EQ(folderEntries(site).size(), 2U * 2U + 5U);
}

// Makes this (child) process the unprivileged user nobody; false when it cannot.
bool becomeNobody() {
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
         setuid(nobody->pw_uid) == 0;
}

// The folder published over keeps its owner, group and mode, a set-group-ID bit included; so it
// does when an unprivileged user (nobody, in a child the superuser starts) publishes over a
// folder of their own.
TEST(SiteTest, TheFolderKeepsItsOwnerGroupAndMode) {
  TemporaryFolder temporary;
  ASSERT_EQ(chmod(temporary.path().c_str(), 0777), 0);
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publish(site, "RIVER").status, 0);
  struct Row {
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool asNobody;  // the publish runs as the owner, nobody
  };
  std::vector<Row> rows = {{geteuid(), getegid(), 02775, false},
                           {geteuid(), getegid(), 0705, false}};
  // Only the superuser can give the folder to another owner: nobody:nogroup, as a web folder.
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() == 0 && nobody != nullptr) {
    rows.push_back({nobody->pw_uid, nobody->pw_gid, 02775, false});
    rows.push_back({nobody->pw_uid, nobody->pw_gid, 02775, true});
    rows.push_back({nobody->pw_uid, nobody->pw_gid, 0750, true});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.mode) + (row.asNobody ? " as nobody" : ""));
    ASSERT_EQ(chown(site.c_str(), row.owner, row.group), 0);
    ASSERT_EQ(chmod(site.c_str(), row.mode), 0);
    if (row.asNobody) {
      const int status =
          inChild([&] { return becomeNobody() ? publish(site, "ESCAPE").status : 99; });
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_EQ(WEXITSTATUS(status), 0);
    } else {
      ASSERT_EQ(publish(site, "ESCAPE").status, 0);
    }
    struct stat status {};
    ASSERT_EQ(stat(site.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, row.owner);
    EXPECT_EQ(status.st_gid, row.group);
    EXPECT_EQ(status.st_mode & 07777, row.mode);
    EXPECT_EQ(folderEntries(site), kEscapeSite);
    EXPECT_EQ(folderEntries(temporary.path()), std::set<std::string>{"site"});
  }
}

// A user who may write into another user's site folder, but cannot give a new folder its owner,
// publishes into that folder itself: the owner stays, every page is new, the pages of teams gone
// are removed. Run as an unprivileged child (nobody), which needs the superuser to start it.
TEST(SiteTest, AnotherUsersFolderIsPublishedIntoInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "becoming another user needs the superuser";
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  TemporaryFolder temporary;
  ASSERT_EQ(chmod(temporary.path().c_str(), 0777), 0);
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publish(site, "RIVER").status, 0);
  for (const std::string& name : folderEntries(site)) {
    ASSERT_EQ(chown((site + "/" + name).c_str(), 0, nobody->pw_gid), 0);
    ASSERT_EQ(chmod((site + "/" + name).c_str(), 0664), 0);
  }
  ASSERT_EQ(chown(site.c_str(), 0, nobody->pw_gid), 0);
  ASSERT_EQ(chmod(site.c_str(), 02775), 0);
  const int status = inChild([&] { return becomeNobody() ? publish(site, "ESCAPE").status : 99; });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  struct stat folder {};
  ASSERT_EQ(stat(site.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_uid, 0U);
  EXPECT_EQ(folder.st_gid, nobody->pw_gid);
  EXPECT_EQ(folder.st_mode & 07777, 02775U);
  EXPECT_EQ(folderEntries(site), kEscapeSite);
  EXPECT_NE(readWholeFile(site + "/index.html").find("Escape &lt;League&gt;"), std::string::npos);
  EXPECT_EQ(folderEntries(temporary.path()), std::set<std::string>{"site"});
}

}  // namespace
