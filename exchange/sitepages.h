#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/site.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// The pages of the league's web site (see publishSite), each written to a stream as it is made.

// The stylesheet every page links, style.css.
extern const std::string_view kSiteStyleSheet;

// The league's calendar in the site, and a team's.
inline constexpr std::string_view kLeagueCalendar = "league.ics";
std::string teamCalendarName(std::int64_t number);

// What every page is built with.
struct SiteContext {
  const League& league;
  const SiteOptions& options;
  const std::vector<bool>& hasPage;  // indexed by team number: whether its page is written
  std::string_view logo;             // the logo's name in the site, or empty
};

// index.html: the next playing date's games, the latest results, the standings (the Table for a
// league with rules) and the list of teams.
void writeIndexPage(std::ostream& page, const SiteContext& site);
// schedule.html: the games from the current week on, then the earlier weeks folded below them.
void writeSchedulePage(std::ostream& page, const SiteContext& site);
// results.html: the played games, newest first.
void writeResultsPage(std::ostream& page, const SiteContext& site);
// team-N.html: the team's record, then its games (`games`, those it plays) with their results.
void writeTeamPage(std::ostream& page, const SiteContext& site, const Team& team,
                   std::span<const Game* const> games);
