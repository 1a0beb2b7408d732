/*
 * Pins down how dates and times are set, compared, checked, written and read back, largely through
 * tables of cases at the edges of the ranges. Small helpers build the values and turn them into
 * text through the stream writers, and that text also labels failing cases. Three sweeps go
 * further than a table: one writes a whole grid of hours and minutes, one sends values out and
 * back through a single stream, and one walks day by day through the century.
 */
#include "model/datetime.h"

#include <cstdio>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

Date calendar(std::int16_t month, std::int16_t day, std::int16_t year) {
  Date date;
  setCalendar(date, month, day, year);
  return date;
}

Date weekDate(std::int16_t week) {
  Date date;
  date.week = week;
  date.kind = DateKind::week;
  return date;
}

Time clock(std::int16_t hour, std::int16_t minute, DayHalf half) {
  Time time;
  setTime(time, hour, minute, half);
  return time;
}

std::string text(const Date& date) {
  std::ostringstream out;
  writeDate(out, date);
  return out.str();
}

std::string text(const Time& time) {
  std::ostringstream out;
  writeTime(out, time);
  return out.str();
}

TEST(DateTimeTest, NewValuesAreUnset) {
  const Date date;
  EXPECT_EQ(date.kind, DateKind::none);
  EXPECT_EQ(date.month + date.day + date.year + date.week, 0);
  const Time time;
  EXPECT_EQ(time.half, DayHalf::none);
  EXPECT_EQ(time.hour + time.minute, 0);
}

TEST(DateTimeTest, SettingKeepsRemaindersBy100) {
  struct Case {
    std::int16_t given;
    std::int16_t kept;
  };
  // One value goes into all the fields at once, since setting does no range check: 92 is kept even
  // as a month. The remainder takes the sign of the number, so -105 gives -5 and not 95.
  const Case cases[] = {{92, 92}, {1992, 92}, {100, 0}, {105, 5}, {-105, -5}, {13, 13}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const Date date = calendar(c.given, c.given, c.given);
    EXPECT_EQ(date.kind, DateKind::calendar);
    EXPECT_EQ(date.month, c.kept);
    EXPECT_EQ(date.day, c.kept);
    EXPECT_EQ(date.year, c.kept);
    const Time time = clock(c.given, c.given, DayHalf::pm);
    EXPECT_EQ(time.hour, c.kept);
    EXPECT_EQ(time.minute, c.kept);
    EXPECT_EQ(time.half, DayHalf::pm);
  }
}

// A year as written: two digits or 2000-2099 kept; any other century refused, never cut.
TEST(DateTimeTest, YearsOfTheTwoDigitCenturyOnly) {
  struct Case {
    int written;
    std::optional<std::int16_t> kept;
  };
  const Case cases[] = {{0, 0},
                        {5, 5},
                        {99, 99},
                        {2000, 0},
                        {2092, 92},
                        {2099, 99},
                        {100, std::nullopt},
                        {1999, std::nullopt},
                        {1992, std::nullopt},
                        {2100, std::nullopt},
                        {1900, std::nullopt},
                        {2125, std::nullopt},
                        {1850, std::nullopt},
                        {-1, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(twoDigitYear(c.written), c.kept);
  }
  struct Text {
    const char* text;
    bool another;
  };
  // False means only that no other century was recognised, not that the text is a date. "3/5" ends
  // in 5, an accepted year; "1999" has no slash; "3/5/" has nothing after the last one; "x1999" is
  // not all digits; "123456" is longer than four characters.
  const Text texts[] = {{"3/1/2125", true},    {"1/1/1850", true},   {"2/29/2100", true},
                        {" 2/29/1900 ", true}, {"3/5/92", false},    {"3/5/2092", false},
                        {"3/5", false},        {"3/5/x1999", false}, {"1999", false},
                        {"3/5/", false},       {"3/5/123456", false}};
  for (const Text& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(namesAnotherCentury(t.text), t.another);
  }
}

TEST(DateTimeTest, TextForms) {
  struct Case {
    std::string written;
    std::string expected;
  };
  // The widths are minimums, not limits: a sign takes the place of the padding in "-3/-5/-1", and
  // week 123 makes the text nine characters long. The last row has an hour and a minute, yet the
  // absent half alone makes it "(null) ".
  const Case cases[] = {
      {text(calendar(12, 25, 91)), "12/25/91"},
      {text(calendar(1, 1, 100)), " 1/01/00"},
      {text(calendar(3, 5, 92)), " 3/05/92"},
      {text(calendar(3, 5, 2005)), " 3/05/05"},
      {text(calendar(-3, -5, -1)), "-3/-5/-1"},
      {text(weekDate(3)), "Week 03 "},
      {text(weekDate(12)), "Week 12 "},
      {text(weekDate(123)), "Week 123 "},
      {text(Date{}), " (null) "},
      {text(clock(7, 5, DayHalf::pm)), " 7:05pm"},
      {text(clock(10, 0, DayHalf::am)), "10:00am"},
      {text(clock(12, 30, DayHalf::am)), "12:30am"},
      {text(Time{}), "(null) "},
      {text(Time{7, 5, DayHalf::none}), "(null) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.written, c.expected);
  }
}

// Every hour and minute a two-digit field can hold, and some it cannot, in both halves: the
// written time is the printf form "%2d:%02d" with "am" or "pm".
TEST(DateTimeTest, EveryTimeIsWrittenInItsPrintfForm) {
  for (const DayHalf half : {DayHalf::am, DayHalf::pm}) {
    for (int hour = -12; hour <= 120; ++hour) {
      for (int minute = -3; minute <= 103; minute += 1) {
        // The fields are set directly because setTime would turn 100 into 0, and numbers above 99
        // would never be tested. The grid crosses both ways appendTime builds its text: 7:05 is
        // put together character by character, while -1:05 and 100:05 go through snprintf.
        Time time;
        time.hour = static_cast<std::int16_t>(hour);
        time.minute = static_cast<std::int16_t>(minute);
        time.half = half;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%2d:%02d%s", hour, minute,
                      half == DayHalf::am ? "am" : "pm");
        ASSERT_EQ(text(time), expected) << hour << ":" << minute;
      }
    }
  }
}

TEST(DateTimeTest, WritingNeitherUsesNorLeavesFormatting) {
  std::ostringstream out;
  // The width of 12 is still pending when the date is written; a formatted insertion would pad the
  // date with four stars and use the width up.
  out << std::setfill('*') << std::setw(12);
  writeDate(out, calendar(3, 5, 92));
  writeTime(out, clock(7, 5, DayHalf::pm));
  // The fill is still `*`, so 4 in a width of 3 gives "**4"; that insertion resets the width, and
  // 5 follows without padding.
  out << std::setw(3) << 4 << 5;
  EXPECT_EQ(out.str(), " 3/05/92 7:05pm**45");
}

TEST(DateTimeTest, CalendarDatesCompareByYearMonthDay) {
  struct Case {
    Date earlier;
    Date later;
  };
  // 12/31/91 comes first by its year though its month and day are larger, and 2/28 comes before
  // 3/1 by its month though its day is larger. Week 2 before week 10 shows that numbers are
  // compared, not texts.
  const Case cases[] = {
      {calendar(12, 31, 91), calendar(1, 1, 92)},
      {calendar(1, 1, 5), calendar(1, 1, 99)},
      {calendar(3, 5, 92), calendar(3, 10, 92)},
      {calendar(2, 28, 92), calendar(3, 1, 92)},
      {weekDate(2), weekDate(10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.earlier) + " before " + text(c.later));
    EXPECT_TRUE(c.earlier < c.later);
    EXPECT_FALSE(c.later < c.earlier);
    EXPECT_TRUE(c.later > c.earlier);
    EXPECT_FALSE(c.earlier > c.later);
    EXPECT_TRUE(c.earlier != c.later);
    EXPECT_FALSE(c.earlier == c.later);
    EXPECT_TRUE(c.earlier == c.earlier);
    EXPECT_FALSE(c.earlier < c.earlier);
    EXPECT_FALSE(c.earlier > c.earlier);
  }
}

TEST(DateTimeTest, OnlyTheLeftDatesKindDecides) {
  // The calendar date has week 0 and the week date has year, month and day 0; the left operand
  // picks which of these are compared. So week 0 equals 3/05/92 from the left but not from the
  // right, and with week 4 each is greater than the other: 4 > 0 one way, year 92 > 0 the other.
  // The order has a meaning only among dates of one kind.
  Date week = weekDate(0);
  const Date calendarDate = calendar(3, 5, 92);
  EXPECT_TRUE(week == calendarDate);
  EXPECT_FALSE(calendarDate == week);
  week.week = 4;
  EXPECT_TRUE(week > calendarDate);
  EXPECT_TRUE(calendarDate > week);
  Date none;
  EXPECT_TRUE(none < calendarDate);
  EXPECT_TRUE(none == Date{});
}

TEST(DateTimeTest, TimeOrder) {
  struct Case {
    Time earlier;
    Time later;
  };
  // Hours compare modulo 12, so 12:15am counts as hour 0 and precedes 1:00am. The half is looked
  // at first: a time without one precedes 1:00am even with hour 9.
  const Case cases[] = {
      {clock(12, 15, DayHalf::am), clock(1, 0, DayHalf::am)},
      {clock(11, 59, DayHalf::am), clock(12, 0, DayHalf::pm)},
      {clock(12, 0, DayHalf::pm), clock(1, 0, DayHalf::pm)},
      {clock(7, 0, DayHalf::am), clock(7, 0, DayHalf::pm)},
      {clock(7, 0, DayHalf::pm), clock(7, 30, DayHalf::pm)},
      {clock(9, 0, DayHalf::none), clock(1, 0, DayHalf::am)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.earlier) + " before " + text(c.later));
    EXPECT_TRUE(c.earlier < c.later);
    EXPECT_FALSE(c.later < c.earlier);
    EXPECT_FALSE(c.earlier == c.later);
  }
}

TEST(DateTimeTest, TimesEqualOnlyInEveryField) {
  EXPECT_TRUE(clock(7, 0, DayHalf::pm) == clock(7, 0, DayHalf::pm));
  EXPECT_FALSE(clock(7, 0, DayHalf::am) == clock(7, 0, DayHalf::pm));
  // Hours 0 and 12 differ as numbers but are both 0 modulo 12, so neither time is before the other
  // although they are not equal. Code that sorts times cannot take "neither is less" to mean
  // "equal".
  const Time midnight = clock(0, 0, DayHalf::am);
  const Time twelve = clock(12, 0, DayHalf::am);
  EXPECT_FALSE(midnight == twelve);
  EXPECT_FALSE(midnight < twelve);
  EXPECT_FALSE(twelve < midnight);
}

TEST(DateTimeTest, ReadsTheTextForms) {
  struct Case {
    const char* input;
    Date date;
    const char* left;
  };
  // `left` is what the reader must leave in the stream for whatever comes next. After "Week 08"
  // three blanks remain, the first being the one that ends the eight-character week form.
  const Case cases[] = {
      {" 3/05/92  7:30pm", calendar(3, 5, 92), "  7:30pm"},
      {"12/25/91|", calendar(12, 25, 91), "|"},
      {"Week 08   7:00pm", weekDate(8), "   7:00pm"},
      {"  \r\n 1/01/00", calendar(1, 1, 0), ""},
      {"-3/-5/-1", Date{-3, -5, -1, 0, DateKind::calendar}, ""},
      {"3/5/92 x", calendar(3, 5, 92), " x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    Date date;
    readDate(in, date);
    // Checked before the rest is taken, because getline sets the fail bit itself when nothing is
    // left, as after " 1/01/00".
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(date.kind, c.date.kind);
    EXPECT_EQ(text(date), text(c.date));
    std::string left;
    std::getline(in, left, '\0');
    EXPECT_EQ(left, c.left);
  }
}

TEST(DateTimeTest, ReadsTimes) {
  struct Case {
    const char* input;
    Time time;
    const char* left;
  };
  const Case cases[] = {
      {" 7:05pm 1 2", clock(7, 5, DayHalf::pm), " 1 2"},
      {"10:00am|", clock(10, 0, DayHalf::am), "|"},
      {"12:09am", clock(12, 9, DayHalf::am), ""},
      {"1:30 pm x", clock(1, 30, DayHalf::pm), " x"},
      {"1:30xm", clock(1, 30, DayHalf::pm), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    Time time;
    readTime(in, time);
    EXPECT_FALSE(in.fail());
    EXPECT_TRUE(time == c.time);
    std::string left;
    std::getline(in, left, '\0');
    EXPECT_EQ(left, c.left);
  }
}

TEST(DateTimeTest, WrittenFormsReadBack) {
  // Runs through the numbers the setters can store, negative ones included. The day argument goes
  // from 198 down to 0 and is cut by setCalendar, so n = -99 stores 98.
  for (std::int16_t n = -99; n <= 99; ++n) {
    SCOPED_TRACE(n);
    const Date calendarDate = calendar(n, static_cast<std::int16_t>(99 - n), n);
    const Date week = weekDate(n);
    const Time time =
        clock(n, static_cast<std::int16_t>(n / 2), n % 2 == 0 ? DayHalf::am : DayHalf::pm);
    std::stringstream stream;
    // The three texts follow one another with no separator added, so each reader has to stop where
    // its own text ends: for n = 10 the stream holds "10/89/10Week 10 10:05am".
    writeDate(stream, calendarDate);
    writeDate(stream, week);
    writeTime(stream, time);
    Date readCalendar;
    Date readWeek;
    Time readBack;
    readDate(stream, readCalendar);
    readDate(stream, readWeek);
    readTime(stream, readBack);
    ASSERT_FALSE(stream.fail());
    EXPECT_EQ(text(readCalendar), text(calendarDate));
    EXPECT_EQ(readWeek.kind, DateKind::week);
    EXPECT_EQ(readWeek.week, n);
    EXPECT_TRUE(readBack == time);
  }
}

TEST(DateTimeTest, UnreadableInputFailsAndKeepsTheValue) {
  const char* const dates[] = {"", " (null) ", "x/05/92", "Week xx", "3/05/"};
  for (const char* input : dates) {
    SCOPED_TRACE(input);
    std::istringstream in(input);
    // Starts as a week date so that a kind changed to calendar would show. Month and day are not
    // checked: with "3/05/" they are read before the year fails.
    Date date = weekDate(7);
    readDate(in, date);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(date.kind, DateKind::week);
    EXPECT_EQ(date.week, 7);
  }
  // The hour may already be replaced when a later part fails, as in "7:xxpm", so only the half is
  // compared. "7:05" runs out where the half is expected, which fails the stream too.
  const char* const times[] = {"", "(null) ", "7:xxpm", "7:05"};
  for (const char* input : times) {
    SCOPED_TRACE(input);
    std::istringstream in(input);
    Time time = clock(9, 15, DayHalf::am);
    readTime(in, time);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(time.half, DayHalf::am);
  }
}

TEST(DateTimeTest, RealDatesAndTimes) {
  struct Row {
    Date date;
    bool real;
  };
  const Row dates[] = {
      {calendar(1, 1, 0), true},    {calendar(12, 31, 99), true},
      {calendar(2, 29, 24), true},  {calendar(2, 29, 0), true},
      {calendar(2, 28, 23), true},  {calendar(2, 29, 23), false},
      {calendar(4, 31, 26), false}, {calendar(13, 1, 26), false},
      {calendar(0, 1, 26), false},  {calendar(1, 0, 26), false},
      {calendar(1, 32, 26), false}, {calendar(1, 1, -1), false},
      {weekDate(3), false},         {Date{}, false},
  };
  for (const Row& row : dates) {
    SCOPED_TRACE(text(row.date) + " " + std::to_string(row.date.year));
    EXPECT_EQ(isRealDate(row.date), row.real);
  }
  struct TimeRow {
    Time time;
    bool real;
  };
  const TimeRow times[] = {
      {clock(12, 0, DayHalf::am), true},  {clock(1, 0, DayHalf::pm), true},
      {clock(12, 59, DayHalf::pm), true}, {clock(0, 30, DayHalf::am), false},
      {clock(13, 0, DayHalf::pm), false}, {clock(7, 60, DayHalf::pm), false},
      {clock(7, -1, DayHalf::pm), false}, {clock(7, 0, DayHalf::none), false},
  };
  for (const TimeRow& row : times) {
    SCOPED_TRACE(text(row.time));
    EXPECT_EQ(isRealTime(row.time), row.real);
  }
}

// Two-digit years are 2000-2099: 1/01/00 was a Saturday, 12/20/26 a Sunday, 12/31/99 a Thursday;
// every next day is a real date one weekday on and one day number on, its week's Monday the
// same unless it is a Monday, and the century has 36525 days.
TEST(DateTimeTest, WeekdaysAndNextDaysOverTheCentury) {
  EXPECT_EQ(weekday(calendar(1, 1, 0)), 6);
  EXPECT_EQ(weekday(calendar(12, 20, 26)), 0);
  EXPECT_EQ(weekday(calendar(2, 29, 24)), 4);
  EXPECT_EQ(weekday(calendar(12, 31, 99)), 4);
  Date date = calendar(1, 1, 0);
  int days = 1;
  // `date` is the last day accepted and `next` the one under test. The loop ends when nextDay
  // wraps 12/31/99 to 1/01/00, so the wrap never reaches `date < next`, which it would fail.
  // Counting starts at 1 for 1/01/00, which is never tested as `next`.
  for (Date next = nextDay(date); !(next == calendar(1, 1, 0)); date = next, next = nextDay(next)) {
    ASSERT_TRUE(isRealDate(next)) << text(next);
    ASSERT_TRUE(date < next) << text(date);
    ASSERT_EQ(weekday(next), (weekday(date) + 1) % 7) << text(next);
    ASSERT_EQ(dayNumber(next), dayNumber(date) + 1) << text(next);
    ASSERT_EQ(weekMonday(next), weekday(next) == 1 ? dayNumber(next) : weekMonday(date))
        << text(next);
    ++days;
  }
  // That is 100 * 365 days and 25 leap days, for the years 00, 04 and so on to 96. Day numbers
  // start at 0, so the last one is 36524.
  EXPECT_EQ(days, 36525);
  EXPECT_EQ(text(date), "12/31/99");
  EXPECT_EQ(dayNumber(calendar(1, 1, 0)), 0);
  EXPECT_EQ(dayNumber(date), 36524);
  EXPECT_EQ(weekMonday(calendar(1, 1, 0)), -5);
}

// The part to mend is the first of month, year, day that keeps the date from being real.
TEST(DateTimeTest, UnrealDatePartNamesTheFieldToMend) {
  struct Row {
    Date date;
    DatePart part;
  };
  // Rows with two bad parts fix the order: 13/45/99 reports the month rather than the day, and
  // 2/30/-4 the year. In the latter the month passes, since -4 % 4 is 0 and daysInMonth gives 29.
  const Row rows[] = {
      {calendar(2, 29, 24), DatePart::none},
      {calendar(2, 28, 23), DatePart::none},
      {calendar(2, 29, 23), DatePart::day},
      {calendar(4, 31, 26), DatePart::day},
      {calendar(1, 0, 26), DatePart::day},
      {calendar(1, -3, 26), DatePart::day},
      {calendar(13, 45, 99), DatePart::month},
      {calendar(0, 0, 0), DatePart::month},
      {calendar(-1, 5, 26), DatePart::month},
      {calendar(1, 1, -1), DatePart::year},
      {calendar(2, 30, -4), DatePart::year},
      {weekDate(3), DatePart::month},
      {Date{}, DatePart::month},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(text(row.date) + " " + std::to_string(row.date.year));
    EXPECT_EQ(unrealDatePart(row.date), row.part);
    EXPECT_EQ(isRealDate(row.date), row.part == DatePart::none);
  }
}

TEST(DateTimeTest, UnrealTimePartNamesTheFieldToMend) {
  struct Row {
    Time time;
    TimePart part;
  };
  // 25:99 has a bad hour and a bad minute, and the hour is reported. Both numbers reach the check
  // unchanged, because setTime only takes the remainder by 100 and refuses nothing.
  const Row rows[] = {
      {clock(12, 59, DayHalf::pm), TimePart::none},  {clock(1, 0, DayHalf::am), TimePart::none},
      {clock(0, 0, DayHalf::am), TimePart::hour},    {clock(25, 99, DayHalf::am), TimePart::hour},
      {clock(13, 0, DayHalf::pm), TimePart::hour},   {clock(12, 60, DayHalf::pm), TimePart::minute},
      {clock(7, -1, DayHalf::pm), TimePart::minute}, {clock(7, 5, DayHalf::none), TimePart::half},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(text(row.time));
    EXPECT_EQ(unrealTimePart(row.time), row.part);
    EXPECT_EQ(isRealTime(row.time), row.part == TimePart::none);
  }
}

}  // namespace
