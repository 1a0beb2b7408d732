/*
 * Checks the conversions between dialog records and the model: typed numbers, fixed-size text
 * fields and the check boxes for a division's teams. The field tests fill an array as a dialog
 * would return it and compare the result with the stored value. The box tests convert a division
 * to bit columns and back into a fresh division, so a number lost or misplaced in either direction
 * shows up.
 */
#include <gtest/gtest.h>

#include "editing/divisiondialog.h"
#include "editing/recordfield_internal.h"

namespace {

TEST(TypedNumber, ReadsAsAtoiDoes) {
  const struct {
    const char* text;
    std::int16_t value;
  } cases[] = {
      {"", 0},      {"12", 12},       {" 7", 7},         {"-5", -5},   {"+8", 8},  {"9x", 9},
      {"x9", 0},    {"-", 0},         {"007", 7},        {"\t3", 3},   {"- 3", 0}, {"999", 999},
      {"-99", -99}, {"32767", 32767}, {"32768", -32768}, {"65537", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(typedNumber(std::string_view(c.text)), c.value);
  }
}

TEST(RecordField, FillCutsAndTerminates) {
  char field[4];
  fillField(field, "abcdef");
  EXPECT_EQ(fieldText(field), "abc");
  EXPECT_EQ(field[3], '\0');
  fillField(field, "x");
  EXPECT_EQ(fieldText(field), "x");
  EXPECT_EQ(field[2], '\0');
}

TEST(RecordField, AFieldLeftAsFilledKeepsTheStoredText) {
  char field[5];
  fillField(field, "longer text");
  EXPECT_EQ(keptOrTyped(field, "longer text"), "longer text");
  fillField(field, "long");
  // Typing "long" looks the same as the stored text cut to four characters, so the stored text
  // wins.
  EXPECT_EQ(keptOrTyped(field, "longer text"), "longer text");
  fillField(field, "lon");
  EXPECT_EQ(keptOrTyped(field, "longer text"), "lon");
  fillField(field, "-5");
  EXPECT_EQ(keptOrTypedNumber(field, -5), -5);
  fillField(field, "123");
  // "1234" fits this field whole, so "123" counts as an edit; in the three-byte field below, "12"
  // is just what 123 was cut to, and 123 is kept.
  EXPECT_EQ(keptOrTypedNumber(field, 1234), 123);
  char shortField[3];
  fillField(shortField, "12");
  EXPECT_EQ(keptOrTypedNumber(shortField, 123), 123);
}

TEST(DivisionBoxes, TeamNumberIsBitOfItsColumn) {
  Division division("C", "D");
  // The numbers 0, 61, -4 and 200 have no box, so they set no bit and are missing after the round
  // trip.
  for (std::int16_t number : {1, 10, 11, 60, 35, 0, 61, -4, 200}) {
    addTeamNumber(division, number);
  }
  DivisionRecord record{};
  // Stale bits set beforehand: the expected 0x0200 shows that the conversion replaces a column and
  // does not merely add to it.
  record.boxes[5] = 0xFFFF;
  divisionToBoxes(division, record);
  // Team n sits in column (n - 1) / 10 at bit (n - 1) % 10: 35 gives column 3, bit 4, or 0x0010,
  // while 1 and 10 share column 0 as 0x0001 + 0x0200.
  const std::uint16_t expected[6] = {0x0201, 0x0001, 0, 0x0010, 0, 0x0200};
  for (int column = 0; column < 6; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(record.boxes[column], expected[column]);
  }
  Division back("C", "D");
  boxesToDivision(record, back);
  std::vector<std::int16_t> numbers;
  std::int16_t number = 0;
  resetTeamNumbers(back);
  while (nextTeamNumber(back, number) == 0) {
    numbers.push_back(number);
  }
  EXPECT_EQ(numbers, (std::vector<std::int16_t>{1, 10, 11, 35, 60}));
}

TEST(DivisionBoxes, EveryBoxRoundTrips) {
  for (std::int16_t number = kLowestBoxedTeam; number <= kHighestBoxedTeam; ++number) {
    SCOPED_TRACE(number);
    Division division("C", "D");
    addTeamNumber(division, number);
    DivisionRecord record{};
    divisionToBoxes(division, record);
    int set = 0;
    for (std::uint16_t column : record.boxes) {
      // A column has ten boxes, bits 0 to 9, so the upper six bits must stay clear.
      EXPECT_EQ(column & 0xFC00, 0);
      set += __builtin_popcount(column);
    }
    EXPECT_EQ(set, 1);
    EXPECT_NE(record.boxes[(number - 1) / 10] & (1U << ((number - 1) % 10)), 0U);
    Division back("C", "D");
    boxesToDivision(record, back);
    std::int16_t only = 0;
    resetTeamNumbers(back);
    ASSERT_EQ(nextTeamNumber(back, only), 0);
    EXPECT_EQ(only, number);
    EXPECT_EQ(nextTeamNumber(back, only), 1);
  }
}

}  // namespace
