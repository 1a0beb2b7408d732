/*
 * Checks the CSV and JSON formats mainly in two ways: some reports are compared with literal text,
 * others are written, parsed back and compared cell by cell. For the second way a report is
 * produced twice, once into a format (formatted) and once into CollectedRows (collected), and
 * csvField and jsonValue say how each collected cell should read back. The two runs match only
 * because both take their choice from choiceFor. One test feeds both formats hand-built cells
 * instead of a report.
 */
#include "exchange/formats.h"

#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "exchange/csvreader.h"
#include "exchange/exchangetest.h"
#include "exchange/formulaguard.h"
#include "exchange/reportrows.h"
#include "terminal/codepage437.h"

namespace {

// The reports the round-trip tests run through; a new report is not covered by them until it is
// added here as well.
constexpr std::array<Report, 7> kReports = {Report::standings,  Report::schedule,
                                            Report::results,    Report::dateScores,
                                            Report::teamList,   Report::teamRecord,
                                            Report::table};

// The date scores need a day that has games: on 3/5/92 the ESCAPE fixture has one of its two, so
// the expected text lists just that one.
ReportChoice choiceFor(Report report) {
  ReportChoice choice;
  if (report == Report::dateScores) setCalendar(choice.date, 3, 5, 92);
  if (report == Report::teamRecord) choice.teamNumber = 1;
  return choice;
}

template <typename Format>
std::string formatted(League& loaded, Report report) {
  // The stream must outlive the format, which writes to it by reference, and is read only after
  // writeReportRows has returned: the formats hold bytes back in blocks and promise all of them
  // only by end().
  std::ostringstream out;
  Format format(out);
  writeReportRows(format, report, loaded, choiceFor(report));
  return out.str();
}

// The rows as they were handed to the formats, with copies of their texts.
struct CollectedRows : RowSink {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
  // A deque, because adding at its end leaves earlier strings where they are. The cells refer to
  // these strings, and a growing vector would move them.
  std::deque<std::string> texts;
  void begin(std::span<const std::string_view> names) override {
    columns.assign(names.begin(), names.end());
  }
  void row(std::span<const Cell> cells) override {
    for (Cell& cell : rows.emplace_back(cells.begin(), cells.end())) {
      if (cell.kind != Cell::Kind::text) {
        EXPECT_TRUE(cell.text.empty());
      }
      cell.text = texts.emplace_back(cell.text);
    }
  }
  void end() override {}
};

// The result must be moved or built in place, never copied: a moved deque keeps its strings where
// they are, while a copy's cells would still refer to the source's texts.
CollectedRows collected(League& loaded, Report report) {
  CollectedRows rows;
  writeReportRows(rows, report, loaded, choiceFor(report));
  return rows;
}

// A cell as its CSV field reads back.
std::string csvField(const Cell& cell) {
  // Texts are given without a formula guard, so a guarded field must lose its guard before it is
  // compared. A decimal that is no number and an empty cell both give an empty field.
  switch (cell.kind) {
    case Cell::Kind::text:
      return cp437ToUtf8(cell.text);
    case Cell::Kind::integer:
      return std::to_string(cell.integer);
    case Cell::Kind::decimal:
      return decimalText(cell.decimal);
    case Cell::Kind::boolean:
      return cell.flag ? "true" : "false";
    case Cell::Kind::empty:
      break;
  }
  return "";
}

// A cell as its JSON value parses back.
nlohmann::ordered_json jsonValue(const Cell& cell) {
  // nlohmann-json compares integers and floating numbers by value, so a percentage of 1, written
  // as 1 and parsed as an integer, still equals the decimal.
  switch (cell.kind) {
    case Cell::Kind::text:
      return cp437ToUtf8(cell.text);
    case Cell::Kind::integer:
      return cell.integer;
    case Cell::Kind::decimal:
      return jsonDecimal(cell.decimal);
    case Cell::Kind::boolean:
      return cell.flag;
    case Cell::Kind::empty:
      break;
  }
  return nullptr;
}

TEST(FormatsTest, CsvOfEveryReportComparedWhole) {
  League escape = loadFixture("ESCAPE");
  // Shared by the schedule and the results, which give the same rows for this fixture. The second
  // game has no comment and no scores, so South is followed by three empty fields, hence the three
  // commas.
  const std::string games =
      "date,time,home,home_name,visitor,visitor_name,location,comment,home_score,visitor_score\r\n"
      "3/5/92,7:30pm,1,\"<b>&\"\"x\"\"</b>\",2,Lions,M\xC3\xBCller Park,it's,21,14\r\n"
      "3/12/92,10:00am,2,Lions,1,\"<b>&\"\"x\"\"</b>\",South,,,\r\n";
  struct Row {
    Report report;
    std::string csv;
  };
  const std::vector<Row> rows = {
      {Report::standings,
       "conference,division,number,name,won,lost,tied,points_for,points_against,percentage\r\n"
       "East,North,1,\"<b>&\"\"x\"\"</b>\",1,0,0,21,14,1\r\n"
       "East,North,2,Lions,0,1,0,14,21,0\r\n"},
      {Report::teamList,
       "conference,division,number,name,coach,phone,comment\r\n"
       "East,North,1,\"<b>&\"\"x\"\"</b>\",Coach \xC3\xBC,555-0101,\"c,omma\"\r\n"
       "East,North,2,Lions,,,\"\"\"quoted\"\"\"\r\n"},
      {Report::schedule, games},
      {Report::results, games},
      {Report::dateScores,
       "date,time,home,home_name,visitor,visitor_name,location,comment,home_score,visitor_score\r\n"
       "3/5/92,7:30pm,1,\"<b>&\"\"x\"\"</b>\",2,Lions,M\xC3\xBCller Park,it's,21,14\r\n"},
      {Report::teamRecord,
       "date,time,side,result,own_score,opponent_score,opponent,opponent_name,opponent_won,"
       "opponent_lost,opponent_tied,location\r\n"
       "3/5/92,7:30pm,home,win,21,14,2,Lions,0,1,0,M\xC3\xBCller Park\r\n"
       "3/12/92,10:00am,visitor,,,,2,Lions,0,1,0,South\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.report));
    EXPECT_EQ(formatted<CsvFormat>(escape, row.report), row.csv);
  }
}

TEST(FormatsTest, JsonComparedWhole) {
  League escape = loadFixture("ESCAPE");
  EXPECT_EQ(
      formatted<JsonFormat>(escape, Report::standings),
      "[\n"
      "{\"conference\":\"East\",\"division\":\"North\",\"number\":1,\"name\":\"<b>&\\\"x\\\"</b>\","
      "\"won\":1,\"lost\":0,\"tied\":0,\"points_for\":21,\"points_against\":14,"
      "\"percentage\":1},\n"
      "{\"conference\":\"East\",\"division\":\"North\",\"number\":2,\"name\":\"Lions\","
      "\"won\":0,\"lost\":1,\"tied\":0,\"points_for\":14,\"points_against\":21,"
      "\"percentage\":0}\n"
      "]\n");
  EXPECT_EQ(formatted<JsonFormat>(escape, Report::table),
            "[\n"
            "{\"conference\":\"East\",\"division\":\"North\",\"position\":1,\"number\":1,"
            "\"name\":\"<b>&\\\"x\\\"</b>\",\"played\":1,\"won\":1,\"tied\":0,\"lost\":0,"
            "\"points_for\":21,\"points_against\":14,\"difference\":7,\"points\":3,"
            "\"percentage\":1,\"decision\":null},\n"
            "{\"conference\":\"East\",\"division\":\"North\",\"position\":2,\"number\":2,"
            "\"name\":\"Lions\",\"played\":1,\"won\":0,\"tied\":0,\"lost\":1,"
            "\"points_for\":14,\"points_against\":21,\"difference\":-7,\"points\":0,"
            "\"percentage\":0,\"decision\":null}\n"
            "]\n");
  League city = loadFixture("CITY");
  EXPECT_TRUE(formatted<JsonFormat>(city, Report::teamRecord)
                  .starts_with("[\n{\"date\":\"3/5/92\",\"time\":\"7:30pm\",\"side\":\"home\","
                               "\"result\":\"win\",\"own_score\":21,"));
  // A day without games gives no row between begin() and end(). The array must then close on the
  // same line, so the line break after the opening bracket has to wait for a first row.
  ReportChoice nowhere;
  setCalendar(nowhere.date, 1, 1, 99);
  std::ostringstream empty;
  JsonFormat json(empty);
  writeReportRows(json, Report::dateScores, city, nowhere);
  EXPECT_EQ(empty.str(), "[]\n");
}

// Every report of every fixture, written as CSV and parsed back with libcsv, gives the rows the
// formats were handed, field for field; one record per report row.
TEST(FormatsTest, CsvParsesBackToTheRows) {
  for (const std::string name : {"CITY", "RIVER", "WEEKS", "ESCAPE"}) {
    League loaded = loadFixture(name);
    for (const Report report : kReports) {
      SCOPED_TRACE(name + " " + std::to_string(static_cast<int>(report)));
      const CollectedRows rows = collected(loaded, report);
      std::vector<std::vector<std::string>> records;
      const CsvReadResult read =
          readCsv(formatted<CsvFormat>(loaded, report),
                  [&records](int, const std::vector<std::string_view>& fields, std::size_t) {
                    records.emplace_back(fields.begin(), fields.end());
                  });
      // These stop the test at once, as the loops below index the records by row and would run
      // past their end. The extra record is the header.
      ASSERT_EQ(read.status, 0);
      ASSERT_EQ(records.size(), rows.rows.size() + 1);
      EXPECT_EQ(records[0], rows.columns);
      for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        ASSERT_EQ(records[r + 1].size(), rows.columns.size());
        for (std::size_t c = 0; c < rows.columns.size(); ++c) {
          // Compared with the guard, if any, still on, so this holds only while no text in these
          // fixtures begins like a formula.
          EXPECT_EQ(records[r + 1][c], csvField(rows.rows[r][c])) << "row " << r << " " << c;
        }
      }
    }
  }
}

TEST(FormatsTest, JsonParsesBackToTheRows) {
  for (const std::string name : {"CITY", "RIVER", "WEEKS", "ESCAPE"}) {
    League loaded = loadFixture(name);
    for (const Report report : kReports) {
      SCOPED_TRACE(name + " " + std::to_string(static_cast<int>(report)));
      const CollectedRows rows = collected(loaded, report);
      // With exceptions turned off, text that is no JSON gives a discarded value, which fails the
      // is_array() check instead of throwing. The ordered type keeps the keys as written; the
      // plain one sorts them, and the column order could not be checked.
      const nlohmann::ordered_json parsed =
          nlohmann::ordered_json::parse(formatted<JsonFormat>(loaded, report), nullptr, false);
      ASSERT_TRUE(parsed.is_array());
      ASSERT_EQ(parsed.size(), rows.rows.size());
      for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const nlohmann::ordered_json& object = parsed[r];
        ASSERT_EQ(object.size(), rows.columns.size());
        std::size_t c = 0;
        for (const auto& [key, value] : object.items()) {
          EXPECT_EQ(key, rows.columns[c]);
          EXPECT_EQ(value, jsonValue(rows.rows[r][c])) << "row " << r << " " << key;
          ++c;
        }
      }
    }
  }
}

// Cells of every kind, texts holding every byte at every place and up to hundreds of bytes long,
// in more rows than one block of output holds: each format parses back to exactly the cells it
// was given (the CSV's texts once their formula guard is taken away).
TEST(FormatsTest, EveryByteInManyBlocksParsesBack) {
  const std::vector<std::string_view> columns = {"text", "number", "decimal", "flag", "none"};
  struct Row {
    std::string text;
    std::vector<Cell> cells;
  };
  std::vector<Row> rows(3000);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row i gets i % 300 bytes counting up from i * 7, wrapping at 256. Row 10 holds the bytes 70
    // to 79; row 299 holds 299 bytes from 45 on (2093 modulo 256), so it has every byte value and
    // starts with a minus sign, which the CSV must guard. All texts together are 448,500 bytes,
    // close to seven blocks of 64 KiB.
    for (std::size_t k = 0; k < i % 300; ++k) rows[i].text.push_back(static_cast<char>(i * 7 + k));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Cell text;
    text.kind = Cell::Kind::text;
    text.text = rows[i].text;
    Cell number;
    number.kind = Cell::Kind::integer;
    number.integer =
        i % 3 == 0 ? static_cast<std::int64_t>(i) * -7919 : static_cast<std::int64_t>(i);
    // The smallest 64-bit integer has no positive counterpart, so a writer that negates before
    // printing would overflow on it.
    if (i == 1) number.integer = std::numeric_limits<std::int64_t>::min();
    Cell decimal;
    decimal.kind = Cell::Kind::decimal;
    decimal.decimal =
        i % 5 == 0 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(i) / 7.0F;
    Cell flag;
    flag.kind = Cell::Kind::boolean;
    flag.flag = i % 2 == 0;
    rows[i].cells = {text, number, decimal, flag, Cell{}};
  }
  const auto write = [&](RowSink& format) {
    format.begin(columns);
    for (const Row& row : rows) format.row(row.cells);
    format.end();
  };
  std::ostringstream csv;
  CsvFormat csvFormat(csv);
  write(csvFormat);
  std::vector<std::vector<std::string>> records;
  ASSERT_EQ(readCsv(csv.str(),
                    [&records](int, const std::vector<std::string_view>& fields, std::size_t) {
                      records.emplace_back(fields.begin(), fields.end());
                    })
                .status,
            0);
  ASSERT_EQ(records.size(), rows.size() + 1);
  EXPECT_EQ(records[0], std::vector<std::string>(columns.begin(), columns.end()));
  std::ostringstream json;
  JsonFormat jsonFormat(json);
  write(jsonFormat);
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json.str(), nullptr, false);
  ASSERT_TRUE(parsed.is_array());
  ASSERT_EQ(parsed.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    ASSERT_EQ(records[r + 1].size(), columns.size());
    // Only the text column can carry a guard, so it is stripped here and left out of the plain
    // comparison further down.
    EXPECT_EQ(withoutFormulaGuard(records[r + 1][0]), csvField(rows[r].cells[0]));
    std::size_t c = 0;
    for (const auto& [key, value] : parsed[r].items()) {
      EXPECT_EQ(key, columns[c]);
      EXPECT_EQ(value, jsonValue(rows[r].cells[c]));
      if (c > 0) {
        EXPECT_EQ(records[r + 1][c], csvField(rows[r].cells[c]));
      }
      ++c;
    }
    // No size check precedes this loop, so this is what catches an object that lacks its last
    // columns.
    EXPECT_EQ(c, columns.size());
  }
}

// The rows follow the text report: one row per team line or game line, in its order.
TEST(FormatsTest, OneRowPerReportLine) {
  League river = loadFixture("RIVER");
  struct Row {
    Report report;
    std::size_t rows;
  };
  // Counted on collected rows, so this tests what writeReportRows hands over and not a format.
  for (const Row& row : std::vector<Row>{{Report::standings, 16},
                                         {Report::teamList, 16},
                                         {Report::schedule, 48},
                                         {Report::results, 48}}) {
    SCOPED_TRACE(static_cast<int>(row.report));
    EXPECT_EQ(collected(river, row.report).rows.size(), row.rows);
  }
}

TEST(FormatsTest, Decimals) {
  struct Row {
    float value;
    std::string text;
  };
  // Two thirds needs seven digits: 0.666667 would read back as another float. Whole values get
  // neither a point nor zeros.
  for (const Row& row : std::vector<Row>{{0.5F, "0.5"},
                                         {2.0F / 3.0F, "0.6666667"},
                                         {1.0F, "1"},
                                         {0.0F, "0"},
                                         {std::numeric_limits<float>::quiet_NaN(), ""}}) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(decimalText(row.value), row.text);
  }
  // JSON has no way to write an infinity, so it becomes null just like NaN.
  EXPECT_TRUE(jsonDecimal(std::numeric_limits<float>::infinity()).is_null());
}

}  // namespace
