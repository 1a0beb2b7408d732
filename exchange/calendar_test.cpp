/*
 * Runs CalendarWriter over small leagues built in memory and compares the text it writes, either
 * whole or line by line. The whole-calendar cases go through calendarText, then contentLines
 * undoes the folding and valuesOf picks the lines of one property, so they don't depend on where a
 * long line was broken. The folding and escaping functions are also called directly, with inputs
 * chosen at their limits. Two cases change environment variables of the process, TZ and
 * SOURCE_DATE_EPOCH, and put them back or unset them at their end.
 */
#include "exchange/calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "reports/testleague.h"

namespace {

// The defaults ask for the whole league's calendar with a fixed stamp, so a case that doesn't look
// at DTSTAMP still gets the same text on each run.
struct CalendarChoice {
  std::optional<std::int16_t> team;
  std::time_t stamp = 0;
};

// Drops the count of left-out games that write returns; a case that needs it calls the writer
// itself.
std::string calendarText(const League& league, CalendarChoice choice = {}) {
  std::ostringstream out;
  CalendarWriter(league, choice.stamp).write(out, choice.team);
  return out.str();
}

// The calendar's content lines, unfolded, without their CRLF.
std::vector<std::string> contentLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    // A leading blank marks a folded line: that one blank belongs to the fold and is removed, the
    // rest continues the line before. The text must not begin with a blank, since back() needs a
    // line already there.
    if (line.starts_with(' ')) {
      lines.back().append(line.substr(1));
    } else {
      lines.push_back(line);
    }
    // Steps over both characters of the CRLF, so the loop ends when the last line's end is also
    // the end of the text.
    start = end + 2;
  }
  return lines;
}

// The values of the lines that start with `name` ("UID:"), in their order.
std::vector<std::string> valuesOf(const std::string& text, const std::string& name) {
  std::vector<std::string> values;
  for (const std::string& line : contentLines(text)) {
    // The colon in `name` matters: "DTSTART:" finds floating starts and those inside a VTIMEZONE,
    // but not "DTSTART;TZID=Europe/Berlin:", which has to be asked for by its full prefix.
    if (line.starts_with(name)) values.push_back(line.substr(name.size()));
  }
  return values;
}

// The games are chosen to differ: Hawks v Lions comes twice with Lions v Owls between, so a UID's
// N can't be mistaken for the place in the whole list. Only the first has a score and a comment,
// and the last has no location and starts at 12:15 am, the hour that must become 00.
TestLeague hawksAndLions() {
  TestLeague test;
  test.league.leagueName = "City League";
  test.addTeams({"Hawks", "Lions", "Owls"});
  test.addPlayedGame(calendarDate(4, 11, 26), timeOfDay(6, 0, DayHalf::pm), 1, 2, 3, 1, "North Fld",
                     "rain");
  test.addGame(calendarDate(4, 18, 26), timeOfDay(7, 30, DayHalf::pm), 2, 3, "South Fld");
  test.addGame(calendarDate(4, 25, 26), timeOfDay(12, 15, DayHalf::am), 1, 2);
  return test;
}

// Compares every byte, so the order of the properties counts too. The second event has no
// DESCRIPTION and the third no LOCATION because their games lack them, and without rules there is
// no X-WR-TIMEZONE and the duration is 90 minutes. In the expected DESCRIPTION the comma is
// escaped, and the break between score and comment is a backslash and an n, not a real line end.
TEST(CalendarTest, WritesOneEventPerGameWithItsFields) {
  const std::string expected =
      "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID:-//Tabulon//Tabulon//EN\r\n"
      "CALSCALE:GREGORIAN\r\n"
      "X-WR-CALNAME:City League\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:game-1-2-1.city-league@tabulon\r\n"
      "DTSTAMP:20260101T120000Z\r\n"
      "DTSTART:20260411T180000\r\n"
      "DURATION:PT90M\r\n"
      "SUMMARY:Hawks v Lions\r\n"
      "LOCATION:North Fld\r\n"
      "DESCRIPTION:Hawks 3\\, Lions 1\\nrain\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:game-2-3-1.city-league@tabulon\r\n"
      "DTSTAMP:20260101T120000Z\r\n"
      "DTSTART:20260418T193000\r\n"
      "DURATION:PT90M\r\n"
      "SUMMARY:Lions v Owls\r\n"
      "LOCATION:South Fld\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:game-1-2-2.city-league@tabulon\r\n"
      "DTSTAMP:20260101T120000Z\r\n"
      "DTSTART:20260425T001500\r\n"
      "DURATION:PT90M\r\n"
      "SUMMARY:Hawks v Lions\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  // 1767268800 seconds after the epoch is noon UTC on 1 January 2026, hence DTSTAMP
  // 20260101T120000Z.
  EXPECT_EQ(calendarText(hawksAndLions().league, {.team = std::nullopt, .stamp = 1767268800}),
            expected);
}

TEST(CalendarTest, TakesTimeZoneAndGameMinutesFromTheRules) {
  TestLeague test = hawksAndLions();
  LeagueRules rules;
  rules.schedule.timezone = "Europe/Berlin";
  rules.schedule.gameMinutes = 105;
  test.league.rules = rules;
  const std::string text = calendarText(test.league);
  EXPECT_EQ(valuesOf(text, "X-WR-TIMEZONE:"), std::vector<std::string>{"Europe/Berlin"});
  EXPECT_EQ(valuesOf(text, "TZID:"), std::vector<std::string>{"Europe/Berlin"});
  // The zone labels the local time and doesn't shift it: the game at 6:00 pm stays 180000.
  EXPECT_EQ(valuesOf(text, "DTSTART;TZID=Europe/Berlin:").front(), "20260411T180000");
  EXPECT_EQ(valuesOf(text, "DURATION:").front(), "PT105M");
  // The one start without a zone is the change to summer time that the VTIMEZONE holds.
  EXPECT_EQ(valuesOf(text, "DTSTART:"), std::vector<std::string>{"20260329T020000"});
}

// A league of one game on each date, in the zone `zone`.
League zonedLeague(const std::string& zone, const std::vector<Date>& dates) {
  // All games are Hawks v Lions at 6:00 pm, so cases differ only in zone and dates. With no dates
  // the league has a zone but no games.
  TestLeague test;
  test.addTeams({"Hawks", "Lions"});
  for (const Date& date : dates) test.addGame(date, timeOfDay(6, 0, DayHalf::pm), 1, 2);
  LeagueRules rules;
  rules.schedule.timezone = zone;
  test.league.rules = rules;
  return test.league;
}

// The calendar's VTIMEZONE, its lines joined by "|".
std::string zoneLines(const League& league) {
  std::string zone;
  bool inside = false;
  for (const std::string& line : contentLines(calendarText(league))) {
    // Set before the append and cleared after it, so that both the BEGIN and the END line are
    // kept.
    inside = inside || line == "BEGIN:VTIMEZONE";
    if (inside) zone.append(zone.empty() ? "" : "|").append(line);
    inside = inside && line != "END:VTIMEZONE";
  }
  return zone;
}

// Each change starts at the local time of the offset before it. Berlin's change of 29 March 2026
// is at 01:00 UTC, written 020000 with +0100 in force; the autumn change of 2092 is also at 01:00
// UTC, but written 030000 because +0200 still holds. Tokyo has no change to show, so its entry
// stands at midnight UTC a day before the first game, 090000 at +0900, with equal offsets on both
// sides.
TEST(CalendarTest, DefinesTheZoneByItsChangesOverTheSeason) {
  const struct {
    const char* zone;
    std::vector<Date> dates;
    const char* expected;
  } cases[] = {
      // In summer time from the last change before the first game on.
      {"Europe/Berlin",
       {calendarDate(4, 11, 26), calendarDate(4, 25, 26)},
       "BEGIN:VTIMEZONE|TZID:Europe/Berlin|BEGIN:DAYLIGHT|DTSTART:20260329T020000|"
       "TZOFFSETFROM:+0100|TZOFFSETTO:+0200|TZNAME:CEST|END:DAYLIGHT|END:VTIMEZONE"},
      // Across the autumn change, and in a year the database's table no longer lists.
      {"Europe/Berlin",
       {calendarDate(9, 5, 92), calendarDate(11, 7, 92)},
       "BEGIN:VTIMEZONE|TZID:Europe/Berlin|BEGIN:DAYLIGHT|DTSTART:20920330T020000|"
       "TZOFFSETFROM:+0100|TZOFFSETTO:+0200|TZNAME:CEST|END:DAYLIGHT|BEGIN:STANDARD|"
       "DTSTART:20921026T030000|TZOFFSETFROM:+0200|TZOFFSETTO:+0100|TZNAME:CET|END:STANDARD|"
       "END:VTIMEZONE"},
      // The year the United States moved summer time to March.
      {"America/New_York",
       {calendarDate(3, 18, 7)},
       "BEGIN:VTIMEZONE|TZID:America/New_York|BEGIN:DAYLIGHT|DTSTART:20070311T020000|"
       "TZOFFSETFROM:-0500|TZOFFSETTO:-0400|TZNAME:EDT|END:DAYLIGHT|END:VTIMEZONE"},
      // No change in the year before: the offset as it is a day before the first game.
      {"Asia/Tokyo",
       {calendarDate(4, 11, 26)},
       "BEGIN:VTIMEZONE|TZID:Asia/Tokyo|BEGIN:STANDARD|DTSTART:20260410T090000|"
       "TZOFFSETFROM:+0900|TZOFFSETTO:+0900|TZNAME:JST|END:STANDARD|END:VTIMEZONE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(zoneLines(zonedLeague(c.zone, c.dates)), c.expected);
  }
}

// TZ is set to a known value first, so that the last check can tell whether it survived.
// zoneChanges looks for the zone's file before it touches TZ, and ZoneInForce puts the old value
// back when a zone is found.
TEST(CalendarTest, AZoneTheSystemLacksGivesFloatingTimesAndLeavesTzAsItWas) {
  ::setenv("TZ", "UTC", 1);
  const League league = zonedLeague("Mars/Olympus_Mons", {calendarDate(4, 11, 26)});
  // unknownZone returns a reference into the temporary writer, which lives until the end of this
  // statement; keeping the reference longer would leave it dangling.
  EXPECT_EQ(CalendarWriter(league, 0).unknownZone(), "Mars/Olympus_Mons");
  const std::string text = calendarText(league);
  EXPECT_EQ(valuesOf(text, "DTSTART:"), std::vector<std::string>{"20260411T180000"});
  EXPECT_EQ(text.find("TZID"), std::string::npos);
  EXPECT_EQ(CalendarWriter(zonedLeague("Europe/Berlin", {}), 0).unknownZone(), "");
  EXPECT_STREQ(std::getenv("TZ"), "UTC");
  ::unsetenv("TZ");
}

// A default Time is not a real time, so the first game becomes a whole-day event on its date. The
// second has only a week number and no day to stand on, so it is counted in the result and not
// written.
TEST(CalendarTest, GamesWithoutARealTimeLastTheDayAndThoseWithoutADateAreLeftOut) {
  TestLeague test;
  test.addTeams({"Hawks", "Lions"});
  test.addGame(calendarDate(5, 2, 26), Time{}, 1, 2);
  test.addGame(weekDate(3), timeOfDay(6, 0, DayHalf::pm), 2, 1);
  std::ostringstream out;
  EXPECT_EQ(CalendarWriter(test.league, 0).write(out, std::nullopt), 1U);
  EXPECT_EQ(valuesOf(out.str(), "DTSTART;VALUE=DATE:"), std::vector<std::string>{"20260502"});
  // A whole-day event gets no DURATION, since the rules' minutes mean nothing without a start
  // time.
  EXPECT_TRUE(valuesOf(out.str(), "DURATION:").empty());
  EXPECT_EQ(valuesOf(out.str(), "BEGIN:VEVENT").size(), 1U);
}

TEST(CalendarTest, NamesATeamTheListLacksByItsNumberAndWritesTextsAsUtf8) {
  TestLeague test;
  test.league.leagueName = "\x84lv\x84s";  // code page 437: "älväs"
  test.addTeam(1, "M\x81nchen");
  test.addGame(calendarDate(5, 2, 26), timeOfDay(6, 0, DayHalf::pm), 1, 9, "Caf\x82");
  const std::string text = calendarText(test.league);
  EXPECT_EQ(valuesOf(text, "SUMMARY:"), std::vector<std::string>{"München v Team 9"});
  EXPECT_EQ(valuesOf(text, "LOCATION:"), std::vector<std::string>{"Café"});
  EXPECT_EQ(valuesOf(text, "X-WR-CALNAME:"), std::vector<std::string>{"älväs"});
  // The name's first letter is outside a-z and leaves no "-" at the front, while the same letter
  // in the middle does: "älväs" gives "lv-s".
  EXPECT_EQ(valuesOf(text, "UID:"), std::vector<std::string>{"game-1-9-1.lv-s@tabulon"});
}

// The case with all four characters in a row shows that a backslash added by one escape isn't
// escaped again. A backslash followed by the letter n must come out as two backslashes and n, or
// it would read back as a newline.
TEST(CalendarTest, EscapesTextValues) {
  const struct {
    const char* value;
    const char* escaped;
  } cases[] = {
      {"plain", "plain"},          {"a,b", "a\\,b"},  {"a;b", "a\\;b"},
      {"a\\b", "a\\\\b"},          {"a\nb", "a\\nb"}, {"\\n", "\\\\n"},
      {",;\\\n", "\\,\\;\\\\\\n"}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(escapedCalendarText(c.value), c.escaped);
  }
}

TEST(CalendarTest, FoldsAt75OctetsAndNeverInsideACharacter) {
  EXPECT_EQ(foldedCalendarLine(std::string(75, 'a')), std::string(75, 'a') + "\r\n");
  EXPECT_EQ(foldedCalendarLine(std::string(76, 'a')),
            std::string(75, 'a') + "\r\n " + std::string(1, 'a') + "\r\n");
  // 150 octets need three lines: the first holds 75, the second only 74 because its leading blank
  // counts toward the limit, and the last octet goes on a third.
  EXPECT_EQ(foldedCalendarLine(std::string(75 + 74 + 1, 'a')),
            std::string(75, 'a') + "\r\n " + std::string(74, 'a') + "\r\n a\r\n");
  // For every offset of characters of 1 to 4 bytes: each line at most 75 octets, each a whole
  // run of UTF-8 characters, and together the line as it was.
  for (const std::string character : {"a", "\xC3\xA9", "\xE2\x94\x80", "\xF0\x9F\x8F\x86"}) {
    // The prefix shifts where the 75th octet falls within a character; eight shifts cover each
    // alignment of a character of up to four bytes.
    for (std::size_t prefix = 0; prefix < 8; ++prefix) {
      std::string line(prefix, 'x');
      while (line.size() < 400) line.append(character);
      SCOPED_TRACE(character + " after " + std::to_string(prefix));
      const std::string folded = foldedCalendarLine(line);
      std::string unfolded;
      std::size_t start = 0;
      while (start < folded.size()) {
        const std::size_t end = folded.find("\r\n", start);
        // Ends the test here, because `end` is used below to cut the part and to move on.
        ASSERT_NE(end, std::string::npos);
        std::string part = folded.substr(start, end - start);
        EXPECT_LE(part.size(), 75U);
        if (start > 0) {
          ASSERT_TRUE(part.starts_with(' '));
          part.erase(0, 1);
        }
        // front() and back() below need at least one byte.
        ASSERT_FALSE(part.empty());
        // A byte whose top two bits are 10 continues a character, so a part that starts with one
        // was cut inside a character.
        EXPECT_NE(static_cast<unsigned char>(part.front()) & 0xC0, 0x80);
        const unsigned char last = static_cast<unsigned char>(part.back());
        EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80) << "a line ends on a lead byte";
        unfolded.append(part);
        start = end + 2;
      }
      EXPECT_EQ(unfolded, line);
    }
  }
}

// The summary line has 8 + 120 + 8 = 136 octets. After "SUMMARY:" the first line has room for 67
// octets, which is 33 letters and half of another, so it must stop at 74 octets and not 75.
TEST(CalendarTest, FoldsLongSummariesInTheCalendar) {
  TestLeague test;
  test.addTeam(1, std::string(60, '\x82'));  // é, two octets each in UTF-8
  test.addTeam(2, "Lions");
  test.addGame(calendarDate(5, 2, 26), timeOfDay(6, 0, DayHalf::pm), 1, 2);
  const std::string text = calendarText(test.league);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_LE(end - start, 75U);
    start = end + 2;
  }
  std::string name;
  for (int i = 0; i < 60; ++i) name.append("\xC3\xA9");
  EXPECT_EQ(valuesOf(text, "SUMMARY:"), std::vector<std::string>{name + " v Lions"});
}

// The UIDs of the games in game-list order, each with its start.
std::vector<std::string> uidsAndStarts(const League& league) {
  // Pairs the two lists by index, so each event needs exactly one "DTSTART:" line. That holds for
  // leagues without a zone whose games have real times; a VTIMEZONE would add starts of its own
  // and a whole-day event would lack one.
  const std::string text = calendarText(league);
  const std::vector<std::string> uids = valuesOf(text, "UID:");
  const std::vector<std::string> starts = valuesOf(text, "DTSTART:");
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < uids.size(); ++i) pairs.push_back(uids[i] + " " + starts[i]);
  return pairs;
}

// The moved game goes from second to third in the list, and the second Hawks v Lions game from
// third to second. Both keep their UIDs, because N counts only earlier games of the same home and
// visitor.
TEST(CalendarTest, AGameKeepsItsUidWhenItMovesToAnotherDateTimeOrLocation) {
  TestLeague before = hawksAndLions();
  TestLeague after;
  after.league.leagueName = "City League";
  after.addTeams({"Hawks", "Lions", "Owls"});
  // Lions v Owls moved a week on, to another time and field; the others as they were.
  after.addPlayedGame(calendarDate(4, 11, 26), timeOfDay(6, 0, DayHalf::pm), 1, 2, 3, 1,
                      "North Fld", "rain");
  after.addGame(calendarDate(4, 25, 26), timeOfDay(12, 15, DayHalf::am), 1, 2);
  after.addGame(calendarDate(5, 2, 26), timeOfDay(9, 0, DayHalf::am), 2, 3, "East Fld");
  EXPECT_EQ(uidsAndStarts(before.league),
            (std::vector<std::string>{"game-1-2-1.city-league@tabulon 20260411T180000",
                                      "game-2-3-1.city-league@tabulon 20260418T193000",
                                      "game-1-2-2.city-league@tabulon 20260425T001500"}));
  EXPECT_EQ(uidsAndStarts(after.league),
            (std::vector<std::string>{"game-1-2-1.city-league@tabulon 20260411T180000",
                                      "game-1-2-2.city-league@tabulon 20260425T001500",
                                      "game-2-3-1.city-league@tabulon 20260502T090000"}));
}

// The UIDs must equal those in the league's calendar, so that someone who subscribes to both sees
// the same events. Team 7 is in neither the list nor the games: its calendar has no events and is
// named by its number.
TEST(CalendarTest, ATeamsCalendarHoldsItsGamesWithTheLeaguesUids) {
  const League league = hawksAndLions().league;
  const struct {
    std::int16_t team;
    std::vector<std::string> uids;
    const char* name;
  } cases[] = {
      {1,
       {"game-1-2-1.city-league@tabulon", "game-1-2-2.city-league@tabulon"},
       "City League: Hawks"},
      {2,
       {"game-1-2-1.city-league@tabulon", "game-2-3-1.city-league@tabulon",
        "game-1-2-2.city-league@tabulon"},
       "City League: Lions"},
      {3, {"game-2-3-1.city-league@tabulon"}, "City League: Owls"},
      {7, {}, "City League: Team 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.team);
    const std::string text = calendarText(league, {.team = c.team, .stamp = 0});
    EXPECT_EQ(valuesOf(text, "UID:"), c.uids);
    EXPECT_EQ(valuesOf(text, "X-WR-CALNAME:"), std::vector<std::string>{c.name});
  }
}

TEST(CalendarTest, ATeamsCalendarFromItsOwnGamesIsTheSame) {
  TestLeague test = hawksAndLions();
  // A game without a date, before a dated one of the same home and visitor: both ways of writing
  // must give the later game the same N and report the same number left out.
  test.addGame(weekDate(4), timeOfDay(6, 0, DayHalf::pm), 2, 1);
  test.addGame(calendarDate(5, 9, 26), timeOfDay(6, 0, DayHalf::pm), 2, 1);
  const CalendarWriter writer(test.league, 1767268800);
  for (const std::int16_t team : {1, 2, 3}) {
    SCOPED_TRACE(team);
    // Holds pointers into the league's own list, in its order, so that list must not change until
    // the writes are done.
    std::vector<const Game*> games;
    for (const Game& game : test.league.games) {
      if (game.home == team || game.visitor == team) games.push_back(&game);
    }
    std::ostringstream fromAll;
    std::ostringstream fromOwn;
    EXPECT_EQ(writer.write(fromAll, team), writer.writeTeam(fromOwn, team, games));
    EXPECT_EQ(fromOwn.str(), fromAll.str());
  }
}

TEST(CalendarTest, StampComesFromSourceDateEpochWhenItHoldsSeconds) {
  const char* kept = std::getenv("SOURCE_DATE_EPOCH");
  // Copied before the first setenv, which may invalidate what getenv returned; afterwards `kept`
  // serves only to tell whether the variable was set.
  const std::string before = kept != nullptr ? kept : "";
  ::setenv("SOURCE_DATE_EPOCH", "1767268800", 1);
  EXPECT_EQ(calendarStamp(), 1767268800);
  ::setenv("SOURCE_DATE_EPOCH", "soon", 1);
  // "soon" is not a number, so the clock is used, which is expected to be past noon UTC on 1
  // January 2026.
  EXPECT_GT(calendarStamp(), 1767268800);
  if (kept != nullptr) {
    ::setenv("SOURCE_DATE_EPOCH", before.c_str(), 1);
  } else {
    ::unsetenv("SOURCE_DATE_EPOCH");
  }
}

}  // namespace
