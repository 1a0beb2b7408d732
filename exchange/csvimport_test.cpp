#include "exchange/csvimport.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/csvcheck.h"
#include "exchange/csvreader.h"
#include "exchange/exchangetest.h"
#include "exchange/formats.h"
#include "exchange/reportrows.h"
#include "reports/teamlookup.h"
#include "terminal/codepage437.h"

namespace {

const std::string kGameHeader =
    "date,time,home,visitor,location,comment,home_score,visitor_score\n";

// One CSV text and the complete list of problems it must give, in the order the import reports
// them.
struct BadFile {
  std::string text;
  std::vector<std::string> problems;
};

// Each file is refused with exactly these problems, and the league stays as it was.
void expectRefused(const std::vector<BadFile>& files, bool teams) {
  for (const BadFile& file : files) {
    SCOPED_TRACE(file.text);
    League city = loadFixture("CITY");
    const std::string before = leagueBytes(city);
    const ImportResult result = teams ? importTeams(file.text, "teams.csv", city)
                                      : importGames(file.text, "games.csv", city);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.problems, file.problems);
    EXPECT_EQ(leagueBytes(city), before);
  }
}

TEST(CsvImportTest, BadGameRowsAreNamedByLine) {
  const std::string longText(300, 'x');
  expectRefused(
      {
          {kGameHeader + "3/1/92,7:30pm,1,99,,,,\n",
           {"games.csv:2: visitor 99 is no team of the league"}},
          {kGameHeader + "2/30/92,7:30pm,1,2,,,,\n",
           {"games.csv:2: date '2/30/92' is no real date (M/D/YY)"}},
          {kGameHeader + "2/29/93,7:30pm,1,2,,,,\n",
           {"games.csv:2: date '2/29/93' is no real date (M/D/YY)"}},
          {kGameHeader + "3/1/92,13:00pm,1,2,,,,\n",
           {"games.csv:2: time '13:00pm' is no real time (like 7:30pm)"}},
          {kGameHeader + "3/1/92,7:30pm,1,1,,,,\n",
           {"games.csv:2: home and visitor are the same team (1)"}},
          {kGameHeader + "3/1/92,7:30pm,0,2,,,,\n",
           {"games.csv:2: home 0 is no team of the league"}},
          {kGameHeader + "3/1/92,7:30pm,61,2,,,,\n",
           {"games.csv:2: home 61 is no team of the league"}},
          {kGameHeader + "3/1/92,7:30pm,x,2,,,,\n", {"games.csv:2: home 'x' is no team number"}},
          {kGameHeader + "3/1/92,7:30pm,40000,2,,,,\n",
           {"games.csv:2: home '40000' is no team number"}},
          {kGameHeader + "3/1/92,7:30pm,3,2,,,,\n",
           {"games.csv:2: home 3 is no team of the league"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,,,5,\n",
           {"games.csv:2: home_score and visitor_score must both be given or both be empty"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,,,1000,3\n",
           {"games.csv:2: home_score '1000' is no score from 0 to 999"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,,,3,-1\n",
           {"games.csv:2: visitor_score '-1' is no score from 0 to 999"}},
          {kGameHeader + "3/5/92,7:30pm,1,2,,,,\n",
           {"games.csv:2: the game 3/5/92 7:30pm 1-2 is already in the league"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,,,,\n3/1/92,7:30pm,1,2,,,,\n",
           {"games.csv:3: the game 3/1/92 7:30pm 1-2 is already on line 2"}},
          // Repeats after the first name the rows they repeat, and games of the league the league.
          {kGameHeader + "3/1/92,7:30pm,1,2,,,,\n3/2/92,7:30pm,1,2,,,,\n3/1/92,7:30pm,1,2,,,,\n"
                         "3/3/92,7:30pm,2,1,,,,\n3/3/92,7:30pm,2,1,,,,\n3/2/92,7:30pm,1,2,,,,\n"
                         "3/5/92,7:30pm,1,2,,,,\n",
           {"games.csv:4: the game 3/1/92 7:30pm 1-2 is already on line 2",
            "games.csv:6: the game 3/3/92 7:30pm 2-1 is already on line 5",
            "games.csv:7: the game 3/2/92 7:30pm 1-2 is already on line 3",
            "games.csv:8: the game 3/5/92 7:30pm 1-2 is already in the league"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,a|b,,,\n",
           {"games.csv:2: location holds '|', which a league cannot keep"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,\xE2\x98\x83,,,\n",
           {"games.csv:2: location holds '\xE2\x98\x83', which a league cannot keep"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,\xFF,,,\n",
           {"games.csv:2: location is not UTF-8 text"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,\xC0\xAF,,,\n",
           {"games.csv:2: location is not UTF-8 text"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,," + longText + ",,\n",
           {"games.csv:2: comment 'xxxxxxxxxxxxxxxxxxxx'... is longer than 12 characters"}},
          // Years of another century are refused, not cut to two digits.
          {kGameHeader +
               "2/29/2100,7:30pm,1,2,,,,\n1/1/1850,7:30pm,1,2,,,,\n"
               "3/1/2125,7:30pm,1,2,,,,\n2/29/1900,7:30pm,1,2,,,,\n3/19/1992,7:30pm,1,2,,,,\n",
           {"games.csv:2: date '2/29/2100' has a year outside 2000-2099",
            "games.csv:3: date '1/1/1850' has a year outside 2000-2099",
            "games.csv:4: date '3/1/2125' has a year outside 2000-2099",
            "games.csv:5: date '2/29/1900' has a year outside 2000-2099",
            "games.csv:6: date '3/19/1992' has a year outside 2000-2099"}},
          // Rows are named by their lines whatever ends them.
          {"date,time,home,visitor\r3/1/92,7:30pm,1,2\r\r2/30/92,7:30pm,1,2\r"
           "3/2/92,7:30pm,1,2\n2/31/92,7:30pm,1,2\r\n",
           {"games.csv:4: date '2/30/92' is no real date (M/D/YY)",
            "games.csv:6: date '2/31/92' is no real date (M/D/YY)"}},
          {kGameHeader + "3/1/92,7:30pm,1,2,,\"two\nlines\",,\n",
           {"games.csv:3: comment holds U+000A, which a league cannot keep"}},
          {kGameHeader + "3/1/92,7:30pm,1,2\n",
           {"games.csv:2: the row has 4 fields, the header 8"}},
          // Every bad row is listed, each with all its problems.
          {kGameHeader + "3/1/92,7:30pm,1,2,,,,\n2/30/92,1:00pm,1,99,,,,\n3/2/92,9:00am,2,2,,,,\n",
           {"games.csv:3: date '2/30/92' is no real date (M/D/YY)",
            "games.csv:3: visitor 99 is no team of the league",
            "games.csv:4: home and visitor are the same team (2)"}},
      },
      false);
}

// A repeat is named with its first row however many games share its date and time.
TEST(CsvImportTest, RepeatsInALongSlotNameTheirFirstRow) {
  League league;
  for (std::int16_t number = 1; number <= 40; ++number) {
    league.teams.insert(Team(number, "", "", "", ""), compareTeams);
  }
  std::string rows = kGameHeader;
  for (int home = 1; home < 40; home += 2) {
    rows += "3/1/92,7:30pm," + std::to_string(home) + "," + std::to_string(home + 1) + ",,,,\n";
  }
  rows += "3/1/92,7:30pm,1,2,,,,\n3/1/92,7:30pm,39,40,,,,\n";
  EXPECT_EQ(importGames(rows, "games.csv", league).problems,
            (std::vector<std::string>{
                "games.csv:22: the game 3/1/92 7:30pm 1-2 is already on line 2",
                "games.csv:23: the game 3/1/92 7:30pm 39-40 is already on line 21"}));
}

// A league without games takes the rows into its own list, which a bad row empties again.
// A row that clashes with a game of the league or of an earlier row is a bad row naming the
// other game; CITY holds 3/5/92 7:30pm 1-2 at North Field and 3/12/92 10:00am 2-1 at South Field.
TEST(CsvImportTest, ClashingGameRowsAreNamedWithTheOtherGame) {
  expectRefused(
      {
          {kGameHeader + "3/19/92,7:00pm,1,2,Park,,,\n3/19/92,7:00pm,2,1, PARK,,,\n",
           {"games.csv:3: field taken twice: 3/19/92 7:00pm 2-1 at ' PARK' and 3/19/92 7:00pm 1-2 "
            "at 'Park' on line 2"}},
          {kGameHeader + "3/12/92,2:00pm,1,2,,,,\n",
           {"games.csv:2: team plays twice: 3/12/92 2:00pm 1-2 and 3/12/92 10:00am 2-1 at 'South "
            "Field' in the league"}},
          {kGameHeader + "3/19/92,7:00pm,1,2,Park,,,\n3/26/92,7:00pm,1,2,Park,,,\n"
                         "3/19/92,9:00pm,2,1,,,,\n",
           {"games.csv:4: team plays twice: 3/19/92 9:00pm 2-1 and 3/19/92 7:00pm 1-2 at 'Park' on "
            "line 2"}},
          // Other problems first, then the clashes.
          {kGameHeader + "3/12/92,1:00pm,1,2,,,,\n3/13/92,7:00pm,1,9,,,,\n",
           {"games.csv:3: visitor 9 is no team of the league",
            "games.csv:2: team plays twice: 3/12/92 1:00pm 1-2 and 3/12/92 10:00am 2-1 at 'South "
            "Field' in the league"}},
      },
      false);
}

// With clashes allowed the same rows are added, each clash a warning; rows a week apart are no
// clash at all.
TEST(CsvImportTest, AllowedClashesAreAddedWithAWarning) {
  League city = loadFixture("CITY");
  const std::string rows = kGameHeader +
                           "3/12/92,2:00pm,1,2,,,,\n"
                           "3/19/92,7:30pm,1,2,Park,,,\n"
                           "3/26/92,7:30pm,1,2,,,,\n";
  League strict = loadFixture("CITY");
  EXPECT_EQ(importGames(rows, "games.csv", strict).status, 1);
  const ImportResult result = importGames(rows, "games.csv", city, true);
  ASSERT_EQ(result.status, 0) << (result.problems.empty() ? "" : result.problems[0]);
  EXPECT_EQ(result.games, 3);
  EXPECT_EQ(result.warnings,
            (std::vector<std::string>{"games.csv:2: team plays twice: 3/12/92 2:00pm 1-2 and "
                                      "3/12/92 10:00am 2-1 at 'South Field' in the league"}));
  EXPECT_EQ(city.games.size(), 5U);
}

TEST(CsvImportTest, ABadRowLeavesALeagueWithoutGamesWithout) {
  League city = loadFixture("CITY");
  city.games.clear();
  const std::string before = leagueBytes(city);
  const ImportResult result = importGames(
      kGameHeader + "3/1/92,7:30pm,1,2,,,,\n3/2/92,7:30pm,1,2,,,,\n3/1/92,7:30pm,1,2,,,,\n",
      "games.csv", city);
  EXPECT_EQ(result.problems, std::vector<std::string>{
                                 "games.csv:4: the game 3/1/92 7:30pm 1-2 is already on line 2"});
  EXPECT_EQ(leagueBytes(city), before);
  Game game;
  city.games.reset();
  EXPECT_EQ(city.games.next(game), 1);
}

TEST(CsvImportTest, BadHeadersAndFilesAreRefused) {
  expectRefused(
      {
          {"date,time,home,visitor,score\n", {"games.csv:1: unknown column 'score'"}},
          {"date,time,home\n", {"games.csv:1: the column 'visitor' is missing"}},
          {"date,Date,time,home,visitor\n", {"games.csv:1: column 'date' is named twice"}},
          {"", {"games.csv: the file is empty; its first row must name the columns"}},
          {"date,time,home,visitor\n\"3/1/92\"x,7:30pm,1,2\n",
           {"games.csv:2: a quote is out of place; the file cannot be read on"}},
      },
      false);
}

// A hand-made line of millions of fields is refused by its number of fields, plain or quoted,
// without keeping them; a header of thousands names the unknown columns among the fields kept.
TEST(CsvImportTest, HugeRecordsAreRefusedWithoutKeepingTheirFields) {
  // Two million commas separate 2,000,001 fields, which is the count the messages must give
  // although far fewer are kept.
  std::string commas(2'000'000, ',');
  // Of the kept fields, all but the eight known columns are unknown; the first thousand listed.
  std::vector<std::string> unknownColumns(1000, "games.csv:1: unknown column 'x'");
  // Kept fields less the eight known columns are the unknown ones, and less the 1000 listed they
  // are the ones counted here. The expected number is derived from kKeptCsvFields so that it
  // follows a change of that limit.
  unknownColumns.push_back("games.csv: " + std::to_string(kKeptCsvFields - 8 - 1000) +
                           " more problems are not listed");
  // The header's line break is cut off so that the extra columns join the same record. The game
  // row put after it below adds no problem, because rows are skipped once the header is bad.
  std::string manyColumns = kGameHeader.substr(0, kGameHeader.size() - 1);
  for (int i = 0; i < 3000; ++i) manyColumns += ",x";
  expectRefused(
      {
          {kGameHeader + commas + "\n", {"games.csv:2: the row has 2000001 fields, the header 8"}},
          {kGameHeader + "\"3/1/92\"" + commas + "\n",
           {"games.csv:2: the row has 2000001 fields, the header 8"}},
          {manyColumns + "\n3/1/92,7:30pm,1,2,,,,\n", unknownColumns},
      },
      false);
}

// A file of more bad rows than anyone reads lists the first thousand problems and counts the rest.
TEST(CsvImportTest, MillionsOfBadRowsListTheFirstThousand) {
  std::string rows = kGameHeader;
  std::vector<std::string> problems;
  for (int line = 2; line <= 5001; ++line) {
    rows += "x\n";
    if (problems.size() < 1000) {
      problems.push_back("games.csv:" + std::to_string(line) +
                         ": the row has 1 fields, the header 8");
    }
  }
  problems.push_back("games.csv: 4000 more problems are not listed");
  expectRefused({{rows, problems}}, false);
}

TEST(CsvImportTest, BadTeamRowsAreNamedByLine) {
  expectRefused(
      {
          {"number,name\n0,A\n", {"teams.csv:2: number '0' is no team number from 1 to 60"}},
          {"number,name\n1,A\n", {"teams.csv:2: team 1 is already in the league"}},
          {"number,name\n5,A\n5,B\n", {"teams.csv:3: team 5 is already on line 2"}},
          {"number,name,coach,phone,comment,conference,division\n"
           "1,Hawks,R.T.,555-0101,champions,West,South\n",
           {"teams.csv:2: team 1 is already in the league, not in that division"}},
          {"name,coach\nA,B\n", {"teams.csv:1: the column 'number' is missing"}},
          {"number,name\n5,<b>|</b>\n",
           {"teams.csv:2: name holds '|', which a league cannot keep"}},
      },
      true);
}

TEST(CsvImportTest, GamesAreAddedInTheirPlaceAndCount) {
  League city = loadFixture("CITY");
  // Columns in another order and case, optional ones missing, a byte order mark, CR LF.
  const ImportResult result = importGames(
      "\xEF\xBB\xBFVisitor_Score, Home ,visitor,time,date,home_score\r\n"
      "3,1,2,7:30 PM,3/19/2092,4\r\n"
      ",2,1,10:00am,3/1/92,\r\n",
      "games.csv", city);
  ASSERT_EQ(result.status, 0) << (result.problems.empty() ? "" : result.problems[0]);
  EXPECT_EQ(result.games, 2);
  EXPECT_EQ(result.played, 1);
  std::ostringstream csv;
  CsvFormat format(csv);
  writeReportRows(format, Report::schedule, city, {});
  EXPECT_EQ(csv.str(),
            "date,time,home,home_name,visitor,visitor_name,location,comment,home_score,"
            "visitor_score\r\n"
            "3/1/92,10:00am,2,Lions,1,Hawks,,,,\r\n"
            "3/5/92,7:30pm,1,Hawks,2,Lions,North Field,opening day,21,14\r\n"
            "3/12/92,10:00am,2,Lions,1,Hawks,South Field,,,\r\n"
            "3/19/92,7:30pm,1,Hawks,2,Lions,,,4,3\r\n");
  const Team hawks = lookUpTeam(city.teams, 1);
  EXPECT_EQ(hawks.won, 2);
  EXPECT_EQ(hawks.pointsFor, 25);
}

TEST(CsvImportTest, TeamsGoIntoTheirDivisions) {
  League city = loadFixture("CITY");
  const ImportResult result = importTeams(
      "number,name,coach,conference,division\n"
      "7,Owls,Pat,West,South\n"
      "7,Owls,Pat,East,North\n"
      "8,Bears,,,\n",
      "teams.csv", city);
  ASSERT_EQ(result.status, 0) << (result.problems.empty() ? "" : result.problems[0]);
  EXPECT_EQ(result.teams, 2);
  EXPECT_EQ(result.divisions, 1);
  EXPECT_EQ(leagueBytes(city),
            "T 1 Hawks|R.T.|555-0101|champions|\r\nT 2 Lions|||new team|\r\nT 7 Owls|Pat|||\r\n"
            "T 8 Bears||||\r\n"
            "G P  3/05/92  7:30pm 1 2 21 14 North Field|opening day|\r\n"
            "G N  3/12/92 10:00am 2 1 South Field||\r\n"
            "L City League|\r\nD East|North| 1 2 7 0\r\nD West|South| 7 0\r\nE");
}

// A league written as the Team List and Schedule CSV and read into a league that has only its
// name gives the same league file bytes.
// A text a spreadsheet would run as a formula is written behind an apostrophe, and the import
// takes exactly that apostrophe away again: every text comes back as it was.
TEST(CsvImportTest, FormulaTextsGoOutGuardedAndComeBackAsTheyWere) {
  struct Row {
    const char* text;
    const char* field;  // as the CSV writes it
  };
  const Row rows[] = {
      {"=HYPERLINK(x)", "'=HYPERLINK(x)"},
      {"+1 555 0100", "'+1 555 0100"},
      {"-5", "'-5"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"'=x", "''=x"},
      {"'plain", "'plain"},
      {"a=b", "a=b"},
      {"=a,b", "\"'=a,b\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::string field = row.field;
    const std::string input = "number,name,conference,division\n5," +
                              (field.starts_with('"') ? field : "\"" + field + "\"") +
                              ",East,North\n";
    League league;
    ASSERT_EQ(importTeams(input, "teams.csv", league).status, 0);
    EXPECT_EQ(lookUpTeam(league.teams, 5).name, row.text);
    std::ostringstream csv;
    CsvFormat format(csv);
    writeReportRows(format, Report::teamList, league, {});
    EXPECT_NE(csv.str().find("\r\nEast,North,5," + field + ",,,\r\n"), std::string::npos)
        << csv.str();
  }
  // A hand-made file's formula without the apostrophe is kept as it is.
  League league;
  ASSERT_EQ(importTeams("number,name\n5,=x\n", "teams.csv", league).status, 0);
  EXPECT_EQ(lookUpTeam(league.teams, 5).name, "=x");
}

// The league with its games' texts cut to the Game dialog's lengths, which the import keeps: the
// fixtures' locations ("North Field") are longer.
void fitGameTextsToTheDialog(League& league) {
  std::vector<Game> games;
  Game game;
  league.games.reset();
  while (league.games.next(game) == 0) games.push_back(game);
  for (Game& fitted : games) {
    fitted.location.resize(std::min(fitted.location.size(), kGameLocationLength));
    fitted.comment.resize(std::min(fitted.comment.size(), kGameCommentLength));
    league.games.update(fitted, compareGames);
  }
}

TEST(CsvImportTest, ExportedCsvReadsBackAsTheSameLeague) {
  for (const std::string name : {"CITY", "RIVER", "WEEKS", "ESCAPE"}) {
    SCOPED_TRACE(name);
    League source = loadFixture(name);
    fitGameTextsToTheDialog(source);
    std::ostringstream teamsCsv;
    std::ostringstream gamesCsv;
    CsvFormat teamsFormat(teamsCsv);
    CsvFormat gamesFormat(gamesCsv);
    writeReportRows(teamsFormat, Report::teamList, source, {});
    writeReportRows(gamesFormat, Report::schedule, source, {});

    League copy;
    copy.leagueName = source.leagueName;
    ASSERT_EQ(importTeams(teamsCsv.str(), "teams.csv", copy).status, 0);
    // The sample league's double-headers come back only when clashes are allowed, each then a
    // warning.
    League strict = copy;
    const ImportResult refused = importGames(gamesCsv.str(), "games.csv", strict);
    EXPECT_EQ(refused.status, name == "RIVER" ? 1 : 0);
    const ImportResult games = importGames(gamesCsv.str(), "games.csv", copy, true);
    ASSERT_EQ(games.status, 0) << (games.problems.empty() ? "" : games.problems[0]);
    EXPECT_EQ(games.warnings, refused.problems);
    EXPECT_EQ(leagueBytes(copy), leagueBytes(source));
  }
}

// A league whose texts are longer than the dialogs take (made elsewhere) exports them whole; its
// import names each such text, its field and the limit.
TEST(CsvImportTest, ExportedTextsLongerThanTheDialogsAreNamed) {
  League city = loadFixture("CITY");
  std::ostringstream gamesCsv;
  CsvFormat gamesFormat(gamesCsv);
  writeReportRows(gamesFormat, Report::schedule, city, {});
  city.games.clear();
  EXPECT_EQ(importGames(gamesCsv.str(), "games.csv", city).problems,
            (std::vector<std::string>{
                "games.csv:2: location 'North Field' is longer than 10 characters",
                "games.csv:3: location 'South Field' is longer than 10 characters"}));
}

// Each imported text field and what comes into it: the dialogs' lengths, kept exactly up to the
// limit; a character the code page lacks in its nearest form, with one warning per changed text;
// the code page's symbols for control bytes, a control character or a character without a nearest
// form refused, naming the field.
struct TextField {
  bool team;
  const char* column;
  std::size_t longest;
};

constexpr TextField kTextFields[] = {
    {true, "name", kTeamNameLength},           {true, "coach", kTeamCoachLength},
    {true, "phone", kTeamPhoneLength},         {true, "comment", kTeamCommentLength},
    {true, "conference", kDivisionNameLength}, {true, "division", kDivisionNameLength},
    {false, "location", kGameLocationLength},  {false, "comment", kGameCommentLength},
};

// The import of one row that gives `text` in the field (a team 5 or a game of teams 1 and 2).
ImportResult importOneText(const TextField& field, const std::string& text, League& city) {
  const std::string quotedText = "\"" + text + "\"";
  if (field.team) {
    const bool divisionName = std::string_view(field.column) == "conference" ||
                              std::string_view(field.column) == "division";
    const std::string other =
        std::string_view(field.column) == "conference" ? "division" : "conference";
    const std::string csv =
        divisionName
            ? "number," + std::string(field.column) + "," + other + "\n5," + quotedText + ",X\n"
            : "number," + std::string(field.column) + ",conference,division\n5," + quotedText +
                  ",East,North\n";
    return importTeams(csv, "teams.csv", city);
  }
  return importGames("date,time,home,visitor," + std::string(field.column) +
                         "\n3/1/92,7:30pm,1,2," + quotedText + "\n",
                     "games.csv", city);
}

// The text the import stored in the field.
std::string storedText(const TextField& field, League& city) {
  const std::string_view column = field.column;
  if (!field.team) {
    Date date;
    setCalendar(date, 3, 1, 92);
    Time time;
    setTime(time, 7, 30, DayHalf::pm);
    Game game(date, time, 1, 2);
    EXPECT_EQ(city.games.find(game, compareGames), 0);
    return column == "location" ? game.location : game.comment;
  }
  if (column == "conference" || column == "division") {
    std::string name;
    Division division;
    city.divisions.reset();
    while (city.divisions.next(division) == 0) {
      if (division.conferenceName == "X" || division.divisionName == "X") {
        name = column == "conference" ? division.conferenceName : division.divisionName;
      }
    }
    return name;
  }
  const Team team = lookUpTeam(city.teams, 5);
  return column == "name"    ? team.name
         : column == "coach" ? team.coach
         : column == "phone" ? team.phone
                             : team.comment;
}

TEST(CsvImportTest, EveryTextFieldKeepsTheDialogsLengthAndCharacters) {
  struct Accepted {
    std::string text;
    std::string stored;  // in the code page
    bool warned;
  };
  const std::vector<Accepted> accepted = {
      {"plain", "plain", false},
      {"M\xC3\xBCller", "M\x81ller", false},      // the code page has ü
      {"S\xC3\xA3o Paulo", "Sao Paulo", true},    // ã
      {"\xC5\x81ukasz", "Lukasz", true},          // Ł
      {"S\xC3\xB8ren", "Soren", true},            // ø
      {"\xC3\x8D\xC3\xB1igo", "I\xA4igo", true},  // Í, and ñ which the code page has
      {"A \xE2\x80\xA2 B", "A \xF9 B", true},     // • as the code page's ∙
      {"A\xE2\x86\x92"
       "B",
       "A->B", true},                      // →
      {"\xE2\x86\x90[2J", "<-[2J", true},  // ← (ESC)
      {"\xC2\xA7"
       "3 \xC2\xB6"
       "2",
       "S3 P2", true},                               // § and ¶
      {"\xE2\x80\x9CQ\xE2\x80\x9D", "\"Q\"", true},  // typographic quotes
  };
  struct Refused {
    std::string text;
    std::string problem;
    int line;  // where the row ends
  };
  const std::vector<Refused> refused = {
      {"X\xE2\x99\xAA", "holds '\xE2\x99\xAA', which a league cannot keep", 2},  // ♪ (CR)
      {"X\xE2\x97\x99", "holds '\xE2\x97\x99', which a league cannot keep", 2},  // ◙ (LF)
      {"\xE2\x98\xBA", "holds '\xE2\x98\xBA', which a league cannot keep", 2},   // ☺ (0x01)
      {"\xE2\x8C\x82", "holds '\xE2\x8C\x82', which a league cannot keep", 2},   // ⌂ (0x7F)
      {"a\x1B[2J", "holds U+001B, which a league cannot keep", 2},
      {"a\x07", "holds U+0007, which a league cannot keep", 2},
      {"a\tb", "holds U+0009, which a league cannot keep", 2},
      {"a\x7F", "holds U+007F, which a league cannot keep", 2},
      {"a\r\nb", "holds U+000D, which a league cannot keep", 3},
      {"a\nb", "holds U+000A, which a league cannot keep", 3},
      {"a|b", "holds '|', which a league cannot keep", 2},
      {"\xE4\xB8\xAD", "holds '\xE4\xB8\xAD', which a league cannot keep", 2},
      {"\xC3", "is not UTF-8 text", 2},
  };
  for (const TextField& field : kTextFields) {
    SCOPED_TRACE(std::string(field.team ? "team " : "game ") + field.column);
    const std::string fileName = field.team ? "teams.csv" : "games.csv";
    for (const Accepted& text : accepted) {
      SCOPED_TRACE(text.text);
      League city = loadFixture("CITY");
      const ImportResult result = importOneText(field, text.text, city);
      ASSERT_EQ(result.problems, std::vector<std::string>{});
      EXPECT_EQ(storedText(field, city), text.stored);
      std::vector<std::string> warnings;
      if (text.warned) {
        warnings.push_back(fileName + ":2: '" + text.text + "' kept as '" +
                           cp437ToUtf8(text.stored) + "'");
      }
      EXPECT_EQ(result.warnings, warnings);
    }
    for (const Refused& text : refused) {
      SCOPED_TRACE(text.text);
      League city = loadFixture("CITY");
      const std::string before = leagueBytes(city);
      EXPECT_EQ(importOneText(field, text.text, city).problems,
                std::vector<std::string>{fileName + ":" + std::to_string(text.line) + ": " +
                                         field.column + " " + text.problem});
      EXPECT_EQ(leagueBytes(city), before);
    }
    // Up to the limit, counted in the code page's characters, and one more.
    const std::string longest(field.longest - 1, 'x');
    League city = loadFixture("CITY");
    ASSERT_EQ(importOneText(field, longest + "\xC3\xBC", city).status, 0);
    EXPECT_EQ(storedText(field, city), longest + "\x81");
    const std::string tooLong = std::string(field.longest + 1, 'y');
    const std::string shown =
        field.longest + 1 > 20 ? tooLong.substr(0, 20) + "'..." : tooLong + "'";
    League other = loadFixture("CITY");
    EXPECT_EQ(importOneText(field, tooLong, other).problems,
              std::vector<std::string>{fileName + ":2: " + field.column + " '" + shown +
                                       " is longer than " + std::to_string(field.longest) +
                                       " characters"});
  }
}

TEST(CsvImportTest, ALongNameIsNamedWithItsLimit) {
  League city = loadFixture("CITY");
  EXPECT_EQ(importTeams("number,name\n7,M\xC3\xBCller's Mavericks\n", "teams.csv", city).problems,
            std::vector<std::string>{
                "teams.csv:2: name 'M\xC3\xBCller's Mavericks' is longer than 16 characters"});
}

// A row that asks for what already holds is no problem and changes nothing: a team given again
// in the division it is in, in the file or in the league. A team added into no division is told.
TEST(CsvImportTest, RowsThatAskForWhatHoldsChangeNothing) {
  League city = loadFixture("CITY");
  const std::string before = leagueBytes(city);
  const ImportResult again = importTeams(
      "number,name,coach,phone,comment,conference,division\n"
      "1,Hawks,R.T.,555-0101,champions,East,North\n"
      "2,Lions,,,new team,,\n",
      "teams.csv", city);
  EXPECT_EQ(again.problems, std::vector<std::string>{});
  EXPECT_EQ(again.warnings, std::vector<std::string>{});
  EXPECT_EQ(again.teams, 0);
  EXPECT_EQ(leagueBytes(city), before);

  const ImportResult twice = importTeams(
      "number,name,conference,division\n5,A,East,North\n5,A,East,North\n6,B,,\n7,C,,\n"
      "7,C,West,South\n",
      "teams.csv", city);
  EXPECT_EQ(twice.problems, std::vector<std::string>{});
  EXPECT_EQ(twice.warnings,
            std::vector<std::string>{"teams.csv:4: team 6 is in no division: no Standings or Team "
                                     "List shows it"});
  EXPECT_EQ(twice.teams, 3);
  EXPECT_EQ(leagueBytes(city),
            "T 1 Hawks|R.T.|555-0101|champions|\r\nT 2 Lions|||new team|\r\nT 5 A||||\r\n"
            "T 6 B||||\r\nT 7 C||||\r\n"
            "G P  3/05/92  7:30pm 1 2 21 14 North Field|opening day|\r\n"
            "G N  3/12/92 10:00am 2 1 South Field||\r\n"
            "L City League|\r\nD East|North| 1 2 5 0\r\nD West|South| 7 0\r\nE");
}

}  // namespace

namespace {

// Lines split by hand and lines read by libcsv give the same records, with the line each ends on.
TEST(CsvReaderTest, RecordsAndTheirLines) {
  struct Row {
    std::string text;
    std::vector<std::pair<int, std::vector<std::string>>> records;
  };
  const std::vector<Row> rows = {
      {"a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"a,b\n\nc\n", {{1, {"a", "b"}}, {3, {"c"}}}},
      {"a,\"b,\"\"c\"\"\"\nd, e ,\n", {{1, {"a", "b,\"c\""}}, {2, {"d", " e ", ""}}}},
      {"\"two\nlines\",x\ny\n", {{2, {"two\nlines", "x"}}, {3, {"y"}}}},
      {"a\rb\r\n", {{1, {"a"}}, {2, {"b"}}}},
      {"\xEF\xBB\xBFname\nlast", {{1, {"name"}}, {2, {"last"}}}},
      {",\n", {{1, {"", ""}}}},
      {"a,b\r\n\r\nc", {{1, {"a", "b"}}, {3, {"c"}}}},
      {"a\r", {{1, {"a"}}}},
      {"x,\"y\"\r\nz,w\r\n,,\n", {{1, {"x", "y"}}, {2, {"z", "w"}}, {3, {"", "", ""}}}},
      {"a\rb,c\nd\n", {{1, {"a"}}, {2, {"b", "c"}}, {3, {"d"}}}},
      // Lines end at CR, LF and CR LF alike, inside quoted fields too.
      {"a\rb\r\rc\r", {{1, {"a"}}, {2, {"b"}}, {4, {"c"}}}},
      {"\"x\ry\",1\rz\r\n\"q\"\r", {{2, {"x\ry", "1"}}, {3, {"z"}}, {4, {"q"}}}},
      {"a\n\"b\r\nc\"\rd", {{1, {"a"}}, {3, {"b\r\nc"}}, {4, {"d"}}}},
      {"a b,!#$%&'()*+\t\x01,x y z\n", {{1, {"a b", "!#$%&'()*+\t\x01", "x y z"}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<std::pair<int, std::vector<std::string>>> records;
    const CsvReadResult read = readCsv(
        row.text, [&records](int line, const std::vector<std::string_view>& fields, std::size_t) {
          records.emplace_back(line, std::vector<std::string>(fields.begin(), fields.end()));
        });
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(records, row.records);
  }
}

// Whatever the bytes, the reader, which splits plain lines itself and hands the others to
// libcsv, gives the records libcsv gives reading the whole text, and stops where it stops.
TEST(CsvReaderTest, GivesWhatLibcsvAloneGives) {
  // Mostly separators, quotes, line ends and blanks, so that even short texts often hold the
  // awkward combinations that plain letters would rarely form.
  constexpr std::string_view kBytes = "ab ,\"\r\n\t-";
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(12);
  for (int round = 0; round < 5000; ++round) {
    // Lengths run from 0 to 39, so the empty text is tried too.
    std::string text(random() % 40, ' ');
    for (char& c : text) c = kBytes[random() % kBytes.size()];
    SCOPED_TRACE(text);
    std::vector<std::vector<std::string>> records;
    const CsvReadResult read =
        readCsv(text, [&records](int, const std::vector<std::string_view>& fields, std::size_t) {
          records.emplace_back(fields.begin(), fields.end());
        });
    const LibcsvRecords alone = libcsvAlone(text);
    EXPECT_EQ(read.status == 0, alone.read);
    // Compared for failed texts as well: the records delivered before the error must be the same,
    // not just the fact that reading stopped.
    EXPECT_EQ(records, alone.records);
  }
}

}  // namespace
