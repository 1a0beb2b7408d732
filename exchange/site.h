#pragma once

#include <string>

#include "leaguefile/filesystem.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The league as a static web site in the folder `folder`: index.html (the standings by division
// and the list of teams), schedule.html, results.html, one team-N.html per team of the team list
// (its record, then its games with their results) and style.css; league.ics and one team-N.ics
// per team, the calendars of CalendarWriter (exchange/calendar.h) stamped calendarStamp(), which
// every page links as "Add to your calendar" (a team's page its team's). Plain HTML5 without
// scripts, UTF-8, every text escaped; tables scroll sideways on a narrow screen and print without
// the navigation.
//
// The folder is replaced as a whole: the pages are written one after the other (each through
// the safe file writer, none held whole in memory) into a new folder beside it ("DIR.new-PID-N"),
// which then takes the old folder's place in one rename (an exchange when the old folder exists),
// so a reader never sees half a site. The new folder gets the old one's owner, group and mode;
// where it cannot have them (another user's folder) or cannot be made beside it, the pages are
// written into the old folder itself, each replaced whole, and the pages of teams no longer
// there removed. New folders of that naming whose process is gone (a killed publish) are removed
// first. An existing folder is replaced only when it holds nothing but pages this function writes;
// anything else there (a file of the user's, a sub-folder, a link) makes it refuse, and so does a
// folder name that is a symbolic link or not a folder.
struct PublishResult {
  int status = 0;       // 0 published, 1 not (the old folder is as it was, but for pages
                        // already replaced when they were written into it)
  std::string problem;  // for 1: what went wrong, one line without the program name
};
PublishResult publishSite(const std::string& folder, const League& league,
                          FileSystem& fileSystem = systemFileSystem());
