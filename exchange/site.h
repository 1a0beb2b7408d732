#pragma once

#include <string>

#include "leaguefile/filesystem.h"
#include "model/datetime.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// The league as a static web site in the folder `folder`, built around the day the options name:
// index.html (the next playing date's games, the latest results, the standings by division -- the
// Table when the league has rules -- and the list of teams), schedule.html (the games from the
// current week on, the earlier weeks folded below them), results.html (the played games, newest
// first), one team-N.html per team of the team list (its record, then its games with their
// results), style.css and the logo, when there is one; league.ics and one team-N.ics per team,
// the calendars of CalendarWriter (exchange/calendar.h) stamped calendarStamp(), which every page
// links as "Add to your calendar" (a team's page its team's). Every page says when it was
// updated. Plain HTML5 without scripts, UTF-8, every text escaped; on a narrow screen (a phone)
// the games' tables become stacked rows, each value beside its heading, and the tables of
// numbers close up; pages print without the navigation.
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
struct SiteOptions {
  // The day the pages are built around: its week is the schedule's current week, the next
  // playing date is the first on or after it. For a league of week dates, the current week is
  // the first with a game not played.
  Date today;
  // When the site is published, for "Updated".
  Date updatedDate;
  Time updatedTime;
  // A picture shown in every page's header (PNG, JPEG, GIF or WebP), copied by its content into
  // the site as logo.png, logo.jpg, logo.gif or logo.webp; empty for none.
  std::string logo;
};

struct PublishResult {
  int status = 0;       // 0 published, 1 not (the old folder is as it was, but for pages
                        // already replaced when they were written into it)
  std::string problem;  // for 1: what went wrong, one line without the program name
};
PublishResult publishSite(const std::string& folder, const League& league,
                          const SiteOptions& options, FileSystem& fileSystem = systemFileSystem());
