#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/league.h"

// The league's games as an iCalendar (RFC 5545) calendar: one VEVENT per game on a calendar date,
// in game-list order. The texts come from the league's code page as UTF-8, escaped (backslash,
// semicolon, comma, newline), every line ended by CRLF and folded at 75 octets, never inside a
// character.
//
// - UID "game-HOME-VISITOR-N.LEAGUE@tabulon": the two team numbers in their places and N, the
//   game's place (from 1) among the games of that home and that visitor in game-list order, so a
//   game moved to another date, time or location keeps its UID. LEAGUE is the league's name in
//   lower-case letters and digits, each other run of characters one "-". A move past another game
//   of the same home and visitor swaps the two UIDs, a game added or deleted before others of the
//   pair shifts theirs, and a renamed league renames them all.
// - DTSTART: with the rules' time zone "DTSTART;TZID=ZONE:" and the local time, the zone defined
//   by a VTIMEZONE of its changes of offset (calendarzone.h) from the last one before the league's
//   first game to its last; without a zone, or one the system's database lacks, floating local
//   time. A game whose time is not a real time is a whole-day event.
// - DURATION: the rules' game minutes, 90 without rules.
// - SUMMARY "Home v Visitor" (a team the list lacks by "Team N"), LOCATION when the game has one,
//   DESCRIPTION the score once played ("Hawks 3, Lions 1") and the comment, each on a line.
// - DTSTAMP the writer's stamp in UTC, so the same league and stamp give the same bytes.
// - X-WR-CALNAME the league's name (and ": Team" in a team's calendar), X-WR-TIMEZONE the zone.

// The calendars of one league, the whole league's and each team's, sharing what every calendar
// of the league takes from it: the teams' names, the stamp, the rules. The league must outlive the
// writer. Each write returns how many games the calendar left out: those on a week or a date that
// is not real.
class CalendarWriter {
 public:
  CalendarWriter(const League& league, std::time_t stamp);
  // The rules' time zone when the system's database lacks it (the times are then floating local
  // times); empty otherwise.
  const std::string& unknownZone() const { return unknownZone_; }
  // The league's calendar; with `team`, that team's.
  std::size_t write(std::ostream& out, std::optional<std::int16_t> team) const;
  // Team `team`'s calendar from `games`: every game of the league that it plays, in game-list
  // order (a game's UID counts only games of its own two teams, which are all among them).
  std::size_t writeTeam(std::ostream& out, std::int16_t team,
                        std::span<const Game* const> games) const;

 private:
  class Calendar;

  const League& league_;
  std::string stamp_;
  std::string uidName_;
  std::string start_;  // "DTSTART:" or "DTSTART;TZID=ZONE:"
  std::string zone_;   // the VTIMEZONE, or empty
  std::string unknownZone_;
  std::string duration_;  // the DURATION line
  // By team number, the first team of a number as the reports take it: its name in UTF-8,
  // escaped ("Team N" for a team without a name).
  std::vector<std::pair<std::int16_t, std::string>> names_;
};

// The DTSTAMP of a calendar made now: SOURCE_DATE_EPOCH when it holds a number of seconds (for
// builds and tests that must give the same bytes), else the clock's time.
std::time_t calendarStamp();

// The pieces of the format, for their tests.
// `value` (UTF-8) with backslash, semicolon, comma and newline escaped as TEXT values are.
std::string escapedCalendarText(std::string_view value);
// The content line `line` (without its end) folded at 75 octets and ended by CRLF: each line after
// the first starts with one blank, and no line ends inside a UTF-8 character.
std::string foldedCalendarLine(std::string_view line);
