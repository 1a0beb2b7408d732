// Every report of real league files, compared whole with the expected texts in testdata/.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "leaguefile/leaguefile.h"
#include "leaguefile/testfilesystem.h"
#include "model/datetime.h"
#include "reports/gamereports.h"
#include "reports/standings.h"
#include "reports/table.h"
#include "reports/teamlist.h"
#include "reports/teamrecord.h"

namespace {

using Report = std::function<void(std::ostream&, const League&)>;

// The lambda runs only after this function has returned, so it holds copies of the three numbers;
// references to the parameters would dangle by then.
Report dateScoresOf(std::int16_t month, std::int16_t day, std::int16_t year) {
  return [=](std::ostream& text, const League& loaded) {
    Date date;
    setCalendar(date, month, day, year);
    writeDateScores(text, loaded, date);
  };
}

Report teamRecordOf(std::int16_t teamNumber) {
  return
      [=](std::ostream& text, const League& loaded) { writeTeamRecord(text, loaded, teamNumber); };
}

// This and the similar functions below give each writer the two-parameter shape of Report, so that
// one table can hold them next to the lambdas.
void standings(std::ostream& text, const League& loaded) { writeStandings(text, loaded); }

void schedule(std::ostream& text, const League& loaded) { writeSchedule(text, loaded); }

void results(std::ostream& text, const League& loaded) { writeResults(text, loaded); }

void table(std::ostream& text, const League& loaded) { writeTable(text, loaded); }

// The Table of a soccer league's rules: points, then head-to-head, then the difference.
void pointsTable(std::ostream& text, const League& loaded) {
  // The loaded league is const, so the rules are changed in a copy. They are replaced as a whole:
  // whatever is not set here has its LeagueRules default, not the loaded value.
  League league = loaded;
  LeagueRules rules;
  rules.standings.rankBy = RankBy::points;
  rules.standings.tieBreakers = {TieBreaker::headToHead, TieBreaker::headToHeadDifference,
                                 TieBreaker::difference};
  league.rules = rules;
  writeTable(text, league);
}

void teamList(std::ostream& text, const League& loaded) { writeTeamList(text, loaded); }

// A new report needs only a row and its expected file. The paths are relative, so the test must
// run in the folder that contains testdata.
TEST(LeagueFixturesTest, EveryReportMatchesItsExpectedText) {
  struct Row {
    const char* league;
    Report report;
    const char* expected;
  };
  // RIVER has two rows for the Table, one with the rules as loaded and one with the points rules,
  // each with its own expected text.
  const Row rows[] = {
      {"CITY", standings, "CITY-standings.txt"},
      {"CITY", schedule, "CITY-schedule.txt"},
      {"CITY", results, "CITY-results.txt"},
      {"CITY", dateScoresOf(3, 5, 92), "CITY-datescores-3-05-92.txt"},
      {"CITY", teamRecordOf(1), "CITY-teamrecord-1.txt"},
      {"CITY", teamList, "CITY-teamlist.txt"},
      {"WEEKS", standings, "WEEKS-standings.txt"},
      {"WEEKS", schedule, "WEEKS-schedule.txt"},
      {"WEEKS", results, "WEEKS-results.txt"},
      {"WEEKS", teamRecordOf(3), "WEEKS-teamrecord-3.txt"},
      {"WEEKS", teamList, "WEEKS-teamlist.txt"},
      {"RIVER", standings, "RIVER-standings.txt"},
      {"RIVER", schedule, "RIVER-schedule.txt"},
      {"RIVER", results, "RIVER-results.txt"},
      {"RIVER", dateScoresOf(9, 19, 92), "RIVER-datescores-9-19-92.txt"},
      {"RIVER", teamRecordOf(3), "RIVER-teamrecord-3.txt"},
      {"RIVER", teamList, "RIVER-teamlist.txt"},
      {"RIVER", table, "RIVER-table.txt"},
      {"RIVER", pointsTable, "RIVER-table-points.txt"},
      {"WEEKS", table, "WEEKS-table.txt"},
  };
  for (const Row& row : rows) {
    // Names the expected file in a failure message, since all rows share the same checks.
    SCOPED_TRACE(row.expected);
    LeagueFile file;
    file.setFileName(std::string("testdata/") + row.league);
    // Each row loads its league afresh, so no report can depend on what an earlier row left
    // behind.
    League loaded;
    // A failed load ends the whole test, including the rows after it, whereas a text that differs
    // below is noted and the loop goes on.
    ASSERT_EQ(file.load(loaded).status, kLoaded);
    std::ostringstream text;
    row.report(text, loaded);
    EXPECT_EQ(text.str(), readWholeFile(std::string("testdata/") + row.expected));
  }
}

}  // namespace
