/*
 * Writes fields to a string stream and compares the exact characters, then checks that doing so
 * leaves the stream's own formatting as it was.
 */
#include "reports/field.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string written(const Field& field) {
  std::ostringstream out;
  out << field;
  return out.str();
}

TEST(FieldTest, PadsToTheWidthAndNeverCuts) {
  struct Row {
    Field field;
    const char* expected;
  };
  // The cases go around the width: shorter, equal and longer values, then zero and negative
  // widths, which act as no padding. The sign takes a column of its own, so -7 in 3 columns gets
  // one blank.
  const Row rows[] = {
      {alignLeft("Hawks", 8), "Hawks   "},
      {alignRight("Hawks", 8), "   Hawks"},
      {alignLeft("Hawks", 5), "Hawks"},
      {alignRight("Hawks", 5), "Hawks"},
      {alignLeft("Longer than the field", 4), "Longer than the field"},
      {alignRight("Longer than the field", 4), "Longer than the field"},
      {alignLeft("", 3), "   "},
      {alignRight("x", 0), "x"},
      {alignRight("x", -2), "x"},
      {alignRight(7, 3), "  7"},
      {alignRight(-7, 3), " -7"},
      {alignRight(0, 3), "  0"},
      {alignRight(1234, 3), "1234"},
      {alignRight(-32768, 3), "-32768"},
      {blanks(4), "    "},
      {blanks(0), ""},
      {blanks(-3), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(written(row.field), row.expected);
  }
}

TEST(FieldTest, LeavesTheStreamSettingsAlone) {
  std::ostringstream out;
  out.fill('*');
  out.width(6);
  out << alignRight(5, 3);
  // The width of 6 set above is still pending after the field and applies to this number, giving
  // four stars and "12". Had the field used it up, a bare "12" would follow.
  out << 12;
  EXPECT_EQ(out.str(), "  5****12");
}

}  // namespace
