/*
 * Checks the readers that turn typed dates, clock times, day names and lists into values. Accepted
 * dates and times are written back through `writeDate` and `writeTime` and compared as text, so
 * these cases depend on the padding of the writers too. Rejected input must also leave the output
 * argument unchanged.
 */
#include "schedule/choicetext.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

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

TEST(ChoiceTextTest, CalendarDates) {
  const std::pair<const char*, const char*> valid[] = {
      {"9/5/26", " 9/05/26"},  {"12/31/2099", "12/31/99"},   {" 2/29/24", " 2/29/24"},
      {"1/01/00", " 1/01/00"}, {"1 / 2 / 2027", " 1/02/27"},
  };
  for (const auto& [input, shown] : valid) {
    SCOPED_TRACE(input);
    Date date;
    ASSERT_TRUE(readCalendarDate(input, date));
    EXPECT_EQ(text(date), shown);
  }
  // Years stop at 2000 and 2099, so 1/1/1999 and 1/1/2100 fail; 2/29/23 fails because 2023 is no
  // leap year.
  for (const char* input :
       {"", "9/5", "9/5/26/1", "2/29/23", "13/1/26", "0/1/26", "1/0/26", "4/31/26", "1/1/1999",
        "1/1/2100", "a/1/26", "-1/1/26", "1/1/100", "99999/1/26"}) {
    SCOPED_TRACE(input);
    Date date;
    // A marker value: a reader that reset the date before failing would still show kind none, but
    // would lose the 7.
    date.week = 7;
    EXPECT_FALSE(readCalendarDate(input, date));
    EXPECT_EQ(date.kind, DateKind::none);
    EXPECT_EQ(date.week, 7);
  }
}

TEST(ChoiceTextTest, ClockTimes) {
  const std::pair<const char*, const char*> valid[] = {
      {"6:00pm", " 6:00pm"},  {"7:30 PM", " 7:30pm"},   {"9am", " 9:00am"},
      {"12:00am", "12:00am"}, {" 12:59Pm ", "12:59pm"},
  };
  for (const auto& [input, shown] : valid) {
    SCOPED_TRACE(input);
    Time time;
    ASSERT_TRUE(readClockTime(input, time));
    EXPECT_EQ(text(time), shown);
  }
  // The am or pm is required, hours run from 1 to 12, and minutes after a colon take exactly two
  // digits.
  for (const char* input : {"", "pm", "6:00", "18:00", "13:00pm", "0:30am", "6:60pm", "6:5pm",
                            "6:005pm", "six pm", "6:00xm", "6::00pm"}) {
    SCOPED_TRACE(input);
    Time time;
    EXPECT_FALSE(readClockTime(input, time));
    EXPECT_EQ(time.half, DayHalf::none);
  }
}

TEST(ChoiceTextTest, DayNamesAndLists) {
  int day = -1;
  EXPECT_TRUE(readDayName("sat", day));
  EXPECT_EQ(day, 6);
  EXPECT_TRUE(readDayName(" SUN", day));
  EXPECT_EQ(day, 0);
  EXPECT_TRUE(readDayName("Wed", day));
  EXPECT_EQ(day, 3);
  for (const char* input : {"", "sa", "satu", "saturday", "xyz"}) {
    SCOPED_TRACE(input);
    // Clears the 3 left by "Wed", so that a failed read which wrote a day would show.
    day = -1;
    EXPECT_FALSE(readDayName(input, day));
    EXPECT_EQ(day, -1);
  }
  // With false only commas separate, so the space inside "North Field" survives; empty items are
  // dropped.
  EXPECT_EQ(splitList("North Field, South Field,,", false),
            (std::vector<std::string>{"North Field", "South Field"}));
  // With true spaces separate as well, and a run of them yields no empty items.
  EXPECT_EQ(splitList(" 12/25/26  1/01/27,2/14/27 ", true),
            (std::vector<std::string>{"12/25/26", "1/01/27", "2/14/27"}));
  EXPECT_TRUE(splitList("  , ", true).empty());
}

}  // namespace
