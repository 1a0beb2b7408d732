/*
 * Writes the HTML pages of a league's site (overview, schedule, results and one for a team) to a
 * stream, and holds the style sheet they link to. A page writer begins with writePageStart, writes
 * its body and finishes with writePageEnd, which closes the elements the start left open. The
 * games to show come from helpers that return spans into the league's own list, cut by position,
 * so they need that list in date order. The rows then go through an HtmlFormat whose layout, set
 * up here, names the columns.
 */
#include "exchange/sitepages.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "exchange/cellformats.h"
#include "exchange/htmlformat.h"
#include "exchange/reportrows.h"

namespace {

// Wide screens show tables. Narrow ones (a phone) keep the tables of numbers (the standings, a
// team's record), closer set, and show each row of a game table ("stack") as a block of its
// values, each beside its heading (the cell's data-label), so that no column is off the screen.
// A long word breaks rather than widening the page.
constexpr std::string_view kStyleSheetText =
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
    " th, td { padding: 0.2rem 0.25rem; }\n"
    " table.stack, .stack tbody, .stack tr, .stack td { display: block; }\n"
    " .stack thead { display: none; }\n"
    " .stack tr { border-bottom: 1px solid #ccc; padding: 0.25rem 0; }\n"
    " .stack td, .stack td.n { display: grid; grid-template-columns: 6rem 1fr; gap: 0.5rem;"
    " border: 0; padding: 0.1rem 0; text-align: left; white-space: normal; }\n"
    " .stack td::before { content: attr(data-label); font-weight: bold; }\n"
    " .stack td:empty { display: none; }\n"
    "}\n"
    "@media print { nav { display: none; } body { max-width: none; }"
    " .scroll { overflow: visible; } }\n";

std::string text(const std::string& leagueBytes) { return htmlText(leagueBytes); }

// The page's head, its logo and navigation, with the link to the calendar of the page's games.
void writePageStart(std::ostream& page, const SiteContext& site, std::string_view title,
                    std::string_view calendar = kLeagueCalendar) {
  // Escaped once for both the title element and the heading. A league without a name gets no dash
  // either: "Schedule" instead of "Spring League - Schedule". `title` is written as it is, so a
  // caller passing text from the league must escape it first.
  const std::string name = text(site.league.leagueName);
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       << "<title>" << name << (name.empty() ? "" : " - ") << title << "</title>\n"
       << "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n<header>";
  if (!site.logo.empty()) page << "<img src=\"" << site.logo << "\" alt=\"\">";
  // The Standings link jumps to the id that writeStandings puts on its heading, so the two must
  // change together. The calendar is the league's unless the caller names another, as
  // writeTeamPage does.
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

using GameSpan = std::span<const Game>;

// A view, not a copy: it is valid only while the league's list of games is left unchanged.
GameSpan allGames(const League& league) { return {league.games.begin(), league.games.end()}; }

// The calendar day before `date`: 3/1 becomes the last day of February, and 1/1 of year 5 becomes
// 12/31 of year 4. The first day of year 0 comes back unchanged, so a caller stepping back should
// count its steps, as currentWeek does.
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
  // The month and year have been moved back by now, so this is the length of the earlier month, in
  // the year it belongs to.
  date.day = static_cast<std::int16_t>(daysInMonth(date.month, date.year));
  return date;
}

// Whether the days are those of the calendar: `today` is a real date and the league's games are
// not counted in weeks.
bool countsCalendarDays(GameSpan games, const Date& today) {
  // The last game's date stands for the whole league, so a league is taken to have dates of one
  // kind. Without games a real `today` is enough.
  return isRealDate(today) && (games.empty() || games.back().date.kind != DateKind::week);
}

// The first date of the current week: the Monday of `today`'s, or for a league of week dates
// (or without a real today) the first week with a game not played.
std::optional<Date> currentWeek(GameSpan games, const Date& today) {
  if (countsCalendarDays(games, today)) {
    Date monday = today;
    // With Monday as 1, the formula gives the days since Monday: 1 gives 7 % 7 = 0 steps back, 3
    // gives 2, and a Sunday of 0 gives 6.
    for (int back = (weekday(today) + 6) % 7; back > 0; --back) monday = previousDay(monday);
    return monday;
  }
  // Anything but 1 in `played` counts as not played. The first such game in list order sets the
  // week; when none is left there is no current week, and firstFrom turns that into the end of the
  // list.
  const auto unplayed =
      std::find_if(games.begin(), games.end(), [](const Game& game) { return game.played != 1; });
  if (unplayed == games.end()) return std::nullopt;
  return unplayed->date;
}

// Where the games from `date` on start: the first that is not before it.
std::size_t firstFrom(GameSpan games, const std::optional<Date>& date) {
  // No date means nothing is left to come, so a split at this index puts all games before it.
  if (!date) return games.size();
  const auto found = std::find_if(games.begin(), games.end(),
                                  [&](const Game& game) { return !(game.date < *date); });
  return static_cast<std::size_t>(found - games.begin());
}

// The run of games on the date of games[at] (empty when `at` is the end).
GameSpan sameDay(GameSpan games, std::size_t at) {
  // `at` may equal the size: the loop checks the bound before it looks at a game, and the subspan
  // then has length 0.
  std::size_t last = at;
  while (last < games.size() && games[last].date == games[at].date) ++last;
  return games.subspan(at, last - at);
}

// The games of the next playing date: the first date on or after today (in a league of week
// dates, from the current week) with a game not played.
GameSpan nextPlayingDate(GameSpan games, const Date& today) {
  // In a league of calendar days the search starts at today, not at the Monday of its week, so an
  // unplayed game from earlier in the week is not offered as the next one.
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
  // Turns the reverse iterator into an index: with 5 games and the last played one at index 3,
  // rend() - played is 4, and less 1 gives 3. The loop below then moves back to the first game of
  // that date.
  std::size_t first = static_cast<std::size_t>(games.rend() - played) - 1;
  while (first > 0 && games[first - 1].date == games[first].date) --first;
  // The run covers the whole date, games not played included, so writeIndexPage asks for played
  // rows only when it writes them.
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

// Columns shared by the overview, schedule and results pages, so that a heading is worded once.
// Each page picks its own and sets their order.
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
  // The class that the style sheet's narrow-screen rules look for to show each row as a block.
  layout.tableClass = "stack";
  // Callers that have already put the date in a heading of their own pass false, so that it is not
  // given twice.
  if (byDay) layout.groupBy = {"day"};
  HtmlFormat format(page, std::move(layout));
  writeDayGameRows(format, games, site.league.teams, walk, playedOnly);
}

// The schedule's columns for these games: a score and a comment where any game has one.
std::vector<Shown> scheduleColumns(GameSpan games) {
  // Judged for the given games only, so the coming weeks can go without a Score column while the
  // earlier ones have it.
  std::vector<Shown> shown{kTimeShown, kHomeShown, kVisitorShown, kLocationShown};
  if (anyPlayed(games)) shown.push_back(kScoreShown);
  if (anyComment(games)) shown.push_back(kCommentShown);
  return shown;
}

void writeStandings(std::ostream& page, const SiteContext& site) {
  page << "<h2 id=\"standings\">Standings</h2>\n";
  const League& league = site.league;
  // A league without rules gets the plain standings report: no position, games played or
  // difference, and the percentage as the last column.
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
  // Decides the table's last column: points when the rules rank by them, otherwise the percentage.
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

}  // namespace

const std::string_view kSiteStyleSheet = kStyleSheetText;

// The name of a team's calendar file: number 12 gives "team-12.ics". writeTeamPage links to it by
// this name, so the file has to be saved under the same one.
std::string teamCalendarName(std::int64_t number) {
  return "team-" + std::to_string(number) + ".ics";
}

void writeIndexPage(std::ostream& page, const SiteContext& site) {
  writePageStart(page, site, "Overview");
  const GameSpan games = allGames(site.league);
  const GameSpan next = nextPlayingDate(games, site.options.today);
  if (next.empty()) {
    page << "<h2>Next games</h2>\n<p>No games to come.</p>\n";
  } else {
    page << "<h2>Next games: " << htmlText(dayText(next.front().date)) << "</h2>\n";
    // Not grouped by day, as all these games share the date in the heading. playedOnly is false
    // because these are games still to come.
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

void writeSchedulePage(std::ostream& page, const SiteContext& site) {
  writePageStart(page, site, "Schedule");
  const GameSpan games = allGames(site.league);
  // One index cuts the list in two, so a game lands in exactly one part: with 40 games and a start
  // of 12, 12 are earlier and 28 coming. In a league of calendar days the cut is at Monday, so
  // games already played this week stay among the coming ones.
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
    // The whole list is handed over. The last two arguments ask for the newest day first and for
    // played games only.
    writeGames(page, site, games, std::move(shown), true, GameWalk::newestFirst, true);
  }
  writePageEnd(page, site);
}

void writeTeamPage(std::ostream& page, const SiteContext& site, const Team& team,
                   std::span<const Game* const> games) {
  // The name is escaped here because writePageStart does not escape its title. A team without a
  // name is headed by its number, as in "Team 7".
  writePageStart(page, site,
                 text(team.name).empty() ? "Team " + std::to_string(team.number) : text(team.name),
                 teamCalendarName(team.number));
  page << "<div class=\"scroll\"><table>\n<thead><tr>";
  // Headings and values sit in one array so that the two loops below keep them in the same order.
  // This table is one row of numbers, so it goes in a scrolling box and does not take the "stack"
  // class.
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
  // No grouping: the date is a column of its own here. The columns are told from this team's side,
  // with its own score apart from the opponent's.
  HtmlTableLayout gameLayout{{},
                             {{"date", "Date", {}, false, true},
                              {"time", "Time"},
                              {"side", "Side"},
                              {"opponent_name", "Opponent", "opponent"},
                              {"result", "Result"},
                              {"own_score", "Score", {}, true},
                              {"opponent_score", "Opp.", {}, true},
                              {"location", "Location"}},
                             &site.hasPage};
  gameLayout.tableClass = "stack";
  HtmlFormat gameTable(page, std::move(gameLayout));
  writeTeamRecordRows(gameTable, games, site.league.teams, team.number);
  writePageEnd(page, site);
}
