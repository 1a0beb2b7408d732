/*
 * Tests publishing against real temporary folders, using league fixtures that are loaded anew for
 * each call. The cases cover valid and escaped HTML, replacement of an old site, refusal of
 * folders that are no site, and a failure injected into one file operation after another. Besides
 * the status, they compare the listing of the parent folder, which shows whether a temporary
 * folder was left behind.
 */
#include "exchange/site.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "exchange/exchangetest.h"
#include "leaguefile/testfilesystem.h"

namespace {

// The four fixed files and one page for each of the fixture's two teams.
const std::set<std::string> kEscapeSite = {"index.html", "results.html", "schedule.html",
                                           "style.css",  "team-1.html",  "team-2.html"};

// Loads the fixture itself, so cursors moved by one publication do not reach the next.
PublishResult publish(const std::string& folder, const std::string& fixture,
                      FileSystem& fileSystem = systemFileSystem()) {
  LoadedLeague loaded = loadFixture(fixture);
  return publishSite(folder, loaded.league, loaded.games, loaded.teams, fileSystem);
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
  EXPECT_NE(index.find("<title>Escape &lt;League&gt; - Standings</title>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"team-1.html\">&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;</a>"),
            std::string::npos);
  // The team's name contains this tag, so finding it raw would mean that some place on the page
  // skipped the escaping.
  EXPECT_EQ(index.find("<b>"), std::string::npos);
  EXPECT_NE(index.find("<h2>East - North</h2>"), std::string::npos);
  EXPECT_NE(index.find("<td class=\"n\">1.000</td>"), std::string::npos);
  EXPECT_NE(index.find("<meta name=\"viewport\""), std::string::npos);
  const std::string schedule = readWholeFile(escape + "/schedule.html");
  EXPECT_NE(schedule.find("<td>M\xC3\xBCller Park</td>"), std::string::npos);
  EXPECT_NE(schedule.find("<h2>3/5/92</h2>"), std::string::npos);
  const std::string results = readWholeFile(escape + "/results.html");
  EXPECT_NE(results.find("<td>it&#39;s</td>"), std::string::npos);
  const std::string team = readWholeFile(escape + "/team-2.html");
  EXPECT_NE(team.find("<h1>Escape &lt;League&gt; - Lions</h1>"), std::string::npos);
  // The Lions' own page puts their score first: 14 of their own, 21 for the opponent.
  EXPECT_NE(team.find("<td>loss</td><td class=\"n\">14</td><td class=\"n\">21</td>"),
            std::string::npos);
  EXPECT_NE(readWholeFile(escape + "/style.css").find("@media print"), std::string::npos);
}

TEST(SiteTest, ANewSiteReplacesTheOldOneWhole) {
  TemporaryFolder temporary;
  const std::string site = temporary.path() + "/site";
  ASSERT_EQ(publish(site, "RIVER").status, 0);
  // Sixteen team pages plus the three fixed pages and the style sheet.
  EXPECT_EQ(folderEntries(site).size(), 16U + 4U);
  // An unusual mode, so that the check below can tell a mode carried over from one made from the
  // umask.
  ASSERT_EQ(chmod(site.c_str(), 0750), 0);
  // The trailing slash must lead to the same folder. The new league has fewer teams, so leftover
  // pages of the first would show in the listing.
  ASSERT_EQ(publish(site + "/", "ESCAPE").status, 0);
  EXPECT_EQ(folderEntries(site), kEscapeSite);
  // Neither the temporary folder nor the swapped-out old site may remain.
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
  writeWholeFile(site + "/logo.png", "png");
  const std::string file = temporary.path() + "/file";
  writeWholeFile(file, "x");
  const std::string link = temporary.path() + "/link";
  // The target is relative to the link's own folder, so the link leads to a real published site
  // and is refused for being a link.
  ASSERT_EQ(symlink("site", link.c_str()), 0);
  const std::string nested = temporary.path() + "/nested";
  ASSERT_EQ(mkdir(nested.c_str(), 0755), 0);
  // The name is that of a page but the entry is a folder, which exercises the file type check
  // rather than the name check.
  ASSERT_EQ(mkdir((nested + "/team-1.html").c_str(), 0755), 0);
  struct Row {
    std::string folder;
    std::string problem;
  };
  const std::vector<Row> rows = {
      {site, "'" + site +
                 "' holds 'logo.png', which is no page of a published league; publish "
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
  // The refusals must leave the old page byte for byte and put nothing new beside the folders.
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
  // Has no upper bound: round 1 fails the first file operation, round 2 the second, and so on
  // until a run ends before reaching the chosen one.
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    TestFileSystem fileSystem;
    fileSystem.failAt = failAt;
    fileSystem.failure = ENOSPC;
    const PublishResult result = publish(site, "CITY", fileSystem);
    // No operation failed, so the points of failure are used up; this run must succeed and
    // replaces the old site.
    if (!fileSystem.failed) {
      EXPECT_EQ(result.status, 0);
      break;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readWholeFile(site + "/index.html"), index);
    // Still the 16 team pages and 4 fixed files of RIVER.
    EXPECT_EQ(folderEntries(site).size(), 20U);
    EXPECT_EQ(folderEntries(temporary.path()), std::set<std::string>{"site"})
        << fileSystem.failedCall;
  }
  // The last round published CITY, with its two teams.
  EXPECT_EQ(folderEntries(site).size(), 2U + 4U);
}

}  // namespace
