/*
 * Tests the text forms of dates and times in spreadsheet cells, in both directions. Whole ranges
 * are written as text and read back, fixed examples pin the exact spelling, and lists of near
 * misses must be refused. Values are built with setCalendar and setTime, or field by field for
 * weeks, and dates are compared through sameDate.
 */
#include "exchange/cellformats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Date calendar(int month, int day, int year) {
  Date date;
  setCalendar(date, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
              static_cast<std::int16_t>(year));
  return date;
}

// Compares the fields of both kinds of date, so a reader that gets the day right but leaves a
// stray week or the wrong kind still fails.
bool sameDate(const Date& a, const Date& b) {
  return a.kind == b.kind && a.month == b.month && a.day == b.day && a.year == b.year &&
         a.week == b.week;
}

// Every real calendar date and every week 1-99 reads back from its text as itself.
TEST(CellFormatsTest, EveryRealDateReadsBack) {
  // Two-digit years stand for 2000-2099. daysInMonth bounds the day loop, so 29 February comes up
  // only in years that have it.
  for (int year = 0; year < 100; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1;
           day <= daysInMonth(static_cast<std::int16_t>(month), static_cast<std::int16_t>(year));
           ++day) {
        const Date date = calendar(month, day, year);
        Date read;
        // ASSERT rather than EXPECT ends the test at the first bad date instead of reporting
        // thousands; the message names that date.
        ASSERT_TRUE(readDateCell(dateCellText(date), read)) << dateCellText(date);
        ASSERT_TRUE(sameDate(read, date)) << dateCellText(date);
      }
    }
  }
  for (int week = 1; week < 100; ++week) {
    Date date;
    date.kind = DateKind::week;
    date.week = static_cast<std::int16_t>(week);
    Date read;
    ASSERT_TRUE(readDateCell(dateCellText(date), read)) << dateCellText(date);
    ASSERT_TRUE(sameDate(read, date));
  }
}

TEST(CellFormatsTest, EveryRealTimeReadsBack) {
  for (const DayHalf half : {DayHalf::am, DayHalf::pm}) {
    // The clock runs 1 to 12 in each half, never 0, which makes 2 * 12 * 60 = 1440 times.
    for (int hour = 1; hour <= 12; ++hour) {
      for (int minute = 0; minute < 60; ++minute) {
        Time time;
        setTime(time, static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute), half);
        Time read;
        ASSERT_TRUE(readTimeCell(timeCellText(time), read)) << timeCellText(time);
        ASSERT_TRUE(read == time) << timeCellText(time);
      }
    }
  }
}

TEST(CellFormatsTest, TextForms) {
  EXPECT_EQ(dateCellText(calendar(3, 5, 92)), "3/5/92");
  EXPECT_EQ(dateCellText(calendar(12, 31, 5)), "12/31/05");
  // An unset date gives the empty text, which readDateCell refuses, so only set values make the
  // round trip.
  EXPECT_EQ(dateCellText(Date{}), "");
  Time time;
  setTime(time, 7, 5, DayHalf::pm);
  EXPECT_EQ(timeCellText(time), "7:05pm");
  EXPECT_EQ(timeCellText(Time{}), "");
}

TEST(CellFormatsTest, WhatPeopleTypeIsRead) {
  struct Row {
    std::string text;
    Date date;
  };
  // Blanks around the text, leading zeros and a four-digit year are taken: 2092 is kept as 92, and
  // the single digit 5 as 2005.
  const std::vector<Row> dates = {
      {"3/5/2092", calendar(3, 5, 92)}, {" 03/05/92 ", calendar(3, 5, 92)},
      {"2/29/04", calendar(2, 29, 4)},  {"2/29/2000", calendar(2, 29, 0)},
      {"1/1/5", calendar(1, 1, 5)},
  };
  for (const Row& row : dates) {
    SCOPED_TRACE(row.text);
    Date read;
    ASSERT_TRUE(readDateCell(row.text, read));
    EXPECT_TRUE(sameDate(read, row.date));
  }
  struct TimeRow {
    std::string text;
    int hour;
    int minute;
    DayHalf half;
  };
  // The half may be in either case and may follow a blank, but the minute needs both digits:
  // "7:5pm" is among the refused texts below.
  for (const TimeRow& row : std::vector<TimeRow>{{"7:30pm", 7, 30, DayHalf::pm},
                                                 {"7:30 PM", 7, 30, DayHalf::pm},
                                                 {" 12:00Am", 12, 0, DayHalf::am},
                                                 {"07:05pm", 7, 5, DayHalf::pm}}) {
    SCOPED_TRACE(row.text);
    Time read;
    ASSERT_TRUE(readTimeCell(row.text, read));
    EXPECT_EQ(read.hour, row.hour);
    EXPECT_EQ(read.minute, row.minute);
    EXPECT_EQ(read.half, row.half);
  }
}

TEST(CellFormatsTest, WhatIsNoDateOrTimeIsRefused) {
  for (const std::string text :
       {"", "2/29/01", "2/30/04", "13/1/92", "0/1/92", "1/0/92", "1/32/92", "1/1/192", "1/1",
        "1/1/92/1", "a/1/92", "-1/1/92", "1//92", "Week 0", "Week 100", "Week", "Week x",
        // Years of another century than the two-digit years' 2000-2099, which cutting them to two
        // digits would turn into other dates.
        "3/5/1992", "2/29/2100", "2/29/1900", "3/1/2125", "1/1/1850"}) {
    SCOPED_TRACE(text);
    // Starts from a real date, so that a refused read which still writes to its output shows up.
    Date read = calendar(1, 2, 3);
    EXPECT_FALSE(readDateCell(text, read));
    EXPECT_TRUE(sameDate(read, calendar(1, 2, 3)));
  }
  for (const std::string text : {"", "13:00pm", "0:30am", "7:60pm", "7:5pm", "7:30", "7:30xm",
                                 "730pm", ":30pm", "7:300pm", "-7:30pm", "pm"}) {
    SCOPED_TRACE(text);
    Time read;
    EXPECT_FALSE(readTimeCell(text, read));
    EXPECT_EQ(read.half, DayHalf::none);
  }
}

// The site heads its dates with their weekday; dates that name no day keep their cell text.
TEST(CellFormatsTest, ADayIsItsWeekdayAndItsDate) {
  Date week;
  week.kind = DateKind::week;
  week.week = 3;
  Date leap;
  setCalendar(leap, 2, 29, 28);
  Date unreal;
  // setCalendar is given a day February lacks; dayText must answer "No date" for it rather than
  // work out a weekday.
  setCalendar(unreal, 2, 30, 26);
  Date saturday;
  setCalendar(saturday, 4, 11, 26);
  // Weekdays count the year as 20YY: 4/11/26 is 11 April 2026, a Saturday. An unset date reads "No
  // date" here, where dateCellText gives the empty text.
  const std::pair<Date, std::string> rows[] = {{saturday, "Sat 4/11/26"},
                                               {leap, "Tue 2/29/28"},
                                               {week, "Week 3"},
                                               {unreal, "No date"},
                                               {Date{}, "No date"}};
  for (const auto& [date, text] : rows) EXPECT_EQ(dayText(date), text);
}

}  // namespace
