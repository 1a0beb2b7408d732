#include "app/batch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/messages.h"
#include "app/testsupport.h"

namespace {

// A short name for runBatchLine, so that the cases read like command lines.
BatchRun run(const std::vector<std::string_view>& arguments) { return runBatchLine(arguments); }

// The report fixtures hold carriage returns, whereas the batch output ends its lines with a line
// feed alone. Dropping them lets one fixture serve for the comparison.
std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(BatchTest, CheckPrintsOneLinePerLeague) {
  struct Row {
    std::string_view league;
    std::string line;
  };
  const std::vector<Row> rows = {
      {"testdata/CITY", "testdata/CITY.LGE: 2 teams, 2 games, 1 played, 1 divisions\n"},
      {"testdata/WEEKS", "testdata/WEEKS.LGE: 2 teams, 3 games, 2 played, 1 divisions\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.league));
    const BatchRun result = run({"--check", row.league});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.line);
    EXPECT_EQ(result.err, "");
  }
}

// Every clash is listed after the summary, both games a line each, and the check fails.
TEST(BatchTest, CheckListsEveryClashAndFails) {
  const BatchRun clashes = run({"--check", "testdata/CLASH"});
  EXPECT_EQ(clashes.status, 1);
  EXPECT_EQ(clashes.out,
            "testdata/CLASH.LGE: 4 teams, 5 games, 1 played, 1 divisions\n"
            "field taken twice: 3/05/92 7:30pm Hawks v Lions at North Field\n"
            "              and: 3/05/92 7:30pm Bears v Owls at north field\n"
            "team plays twice:  3/12/92 10:00am Lions v Hawks at South Field\n"
            "              and: 3/12/92 2:00pm Hawks v Bears\n");
  EXPECT_EQ(clashes.err, "tabulon: 'testdata/CLASH.LGE' holds 2 clashes\n");

  // The sample league plays double-headers; the summary still comes first.
  const BatchRun river = run({"--check", "testdata/RIVER.LGE"});
  EXPECT_EQ(river.status, 1);
  EXPECT_TRUE(
      river.out.starts_with("testdata/RIVER.LGE: 16 teams, 48 games, 32 played, 4 divisions\n"
                            "team plays twice:  9/05/92 10:00am Falcons v Wolves at Park\n"
                            "              and: 9/05/92 12:00pm Tigers v Falcons at Park\n"));
  EXPECT_EQ(std::count(river.out.begin(), river.out.end(), '\n'), 1 + 2 * 26);
  EXPECT_EQ(river.err, "tabulon: 'testdata/RIVER.LGE' holds 26 clashes\n");
}

// With the rules beside the league, --check lists each game against them after the clashes,
// in the clash lines' columns (a team's two games of one week as a pair, once however many
// teams they share), and fails; without the rules the same games are no fault.
TEST(BatchTest, CheckListsTheGamesAgainstTheLeaguesRulesAndFails) {
  ScratchFolder folder;
  writeFile("CITY.LGE",
            "T 1 Hawks||||\r\nT 2 Lions||||\r\nT 3 Bears||||\r\nT 4 Owls||||\r\n"
            "G N  5/02/26  9:00am 1 2 North Fld||\r\nG N  5/03/26  9:00am 1 3 North Fld||\r\n"
            "G N  5/09/26  9:00am 3 4 South Fld||\r\nG N  5/10/26  9:00am 4 3 South Fld||\r\n"
            "G N  5/16/26  9:00am 4 2 South Fld||\r\nG N  7/04/26  9:00am 3 4 ||\r\n"
            "L City League|\r\nD East|North| 1 2 3 4 0\r\nE");
  const std::string summary = "CITY.LGE: 4 teams, 6 games, 0 played, 1 divisions\n";
  const BatchRun without = run({"--check", "CITY"});
  EXPECT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(without.out, summary);
  writeFile("CITY.toml",
            "[schedule]\nonce-a-week = true\nholidays = [\"7/04/26\"]\n\n"
            "[[unavailable]]\nteam = 4\ndates = [\"5/16/26\"]\n\n"
            "[[closed]]\nlocation = \"north fld\"\ndates = [\"5/03/26\"]\n");
  const BatchRun check = run({"--check", "CITY"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, summary +
                           "location closed:   5/03/26 9:00am Hawks v Bears at North Fld\n"
                           "twice in a week:   5/02/26 9:00am Hawks v Lions at North Fld\n"
                           "              and: 5/03/26 9:00am Hawks v Bears at North Fld\n"
                           "twice in a week:   5/09/26 9:00am Bears v Owls at South Fld\n"
                           "              and: 5/10/26 9:00am Owls v Bears at South Fld\n"
                           "team unavailable:  5/16/26 9:00am Owls v Lions at South Fld\n"
                           "on a holiday:      7/04/26 9:00am Bears v Owls\n");
  EXPECT_EQ(check.err, "tabulon: 'CITY.LGE' holds 5 games against its rules\n");
  writeFile("CITY.toml", "[schedule]\nholidays = [\"7/05/26\"]\n");
  EXPECT_EQ(run({"--check", "CITY"}).status, 0);
}

// The rules file is UTF-8 and the league's texts code page 437 (ü is 0x81): a closed location
// written with its accent names the league's games there.
TEST(BatchTest, CheckFindsTheGamesAtAClosedLocationWithAnAccent) {
  ScratchFolder folder;
  writeFile("ALPS.LGE",
            "T 1 Hawks||||\r\nT 2 Lions||||\r\n"
            "G N  5/03/26  9:00am 1 2 Z\x81rich||\r\nG N  5/10/26  9:00am 2 1 Z\x81rich||\r\n"
            "L Alps|\r\nD East|North| 1 2 0\r\nE");
  writeFile("ALPS.toml", "[[closed]]\nlocation = \"Z\u00fcrich\"\ndates = [\"5/03/26\"]\n");
  const BatchRun check = run({"--check", "ALPS"});
  EXPECT_EQ(check.status, 1) << check.out;
  EXPECT_NE(check.out.find("location closed:   5/03/26 9:00am Hawks v Lions at Z"),
            std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("5/10/26"), std::string::npos) << check.out;
  EXPECT_EQ(check.err, "tabulon: 'ALPS.LGE' holds 1 game against its rules\n");
}

// A team with games that no division holds shows in no Standings and no Team List: --check
// lists each such team and fails; a team without games or one in a division is no problem.
TEST(BatchTest, CheckListsTheTeamsWithGamesInNoDivision) {
  ScratchFolder folder;
  writeFile("NODIV.LGE",
            "T 1 Hawks||||\r\nT 2 Lions||||\r\nT 3 M\x81"
            "ller||||\r\nT 4 Owls||||\r\nT 5 Bears||||\r\n"
            "G N  3/05/92  7:30pm 1 3 ||\r\nG N  3/06/92  7:30pm 3 2 ||\r\nG N  3/07/92  7:30pm 5 "
            "1 ||\r\n"
            "L Small|\r\nD East|North| 1 2 4 0\r\nE");
  const BatchRun check = run({"--check", "NODIV"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out,
            "NODIV.LGE: 5 teams, 3 games, 0 played, 1 divisions\n"
            "in no division:    team 3 M\x81"
            "ller, 2 games\n"
            "in no division:    team 5 Bears, 1 game\n");
  EXPECT_EQ(check.err,
            "tabulon: 'NODIV.LGE' has 2 teams with games in no division: no Standings or Team List "
            "shows them\n");
}

// A league file's texts with control bytes (made by hand, or by an older import) are named with
// their lines; --check fails, and no action writes the league.
TEST(BatchTest, TextsWithControlBytesAreNamedAndNotWrittenAgain) {
  ScratchFolder folder;
  const std::string league =
      "T 1 Ha\x1B[2Jwks||||\r\nT 2 Lions||||\r\nG N  3/05/92  7:30pm 1 2 Park|\x07|\r\n"
      "L Small|\r\nD East|North| 1 2 0\r\nE";
  writeFile("CTL.LGE", league);
  const std::string named =
      "tabulon: 'CTL.LGE' line 1: team name holds a control character\n"
      "tabulon: 'CTL.LGE' line 3: game comment holds a control character\n";
  const BatchRun check = run({"--check", "CTL"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err, named);
  writeFile("teams.csv", "number,name,conference,division\n3,Owls,East,North\n");
  const BatchRun import = run({"--import-teams", "teams.csv", "CTL"});
  EXPECT_EQ(import.status, 1);
  EXPECT_EQ(import.err, named + "tabulon: nothing imported; 'CTL.LGE' is unchanged\n");
  EXPECT_EQ(readFile("CTL.LGE"), league);
}

TEST(BatchTest, DamagedAndMissingFilesFailWithOneLine) {
  struct Row {
    std::vector<std::string_view> arguments;
    std::string err;
  };
  const std::vector<Row> rows = {
      {{"--check", "testdata/CUTOFF"},
       "tabulon: 'testdata/CUTOFF.LGE' is damaged at line 25: the file ends before its end "
       "record\n"},
      {{"--report", "standings", "testdata/CUTOFF"},
       "tabulon: 'testdata/CUTOFF.LGE' is damaged at line 25: the file ends before its end "
       "record\n"},
      {{"--check", "testdata/NOSUCH"},
       "tabulon: cannot open 'testdata/NOSUCH.LGE': No such file or directory\n"},
      {{"--report", "teamlist", "testdata/nosuch.lge"},
       "tabulon: cannot open 'testdata/nosuch.lge': No such file or directory\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.err);
    const BatchRun result = run(row.arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, row.err);
  }
}

// A file with fields longer than the file keeps: every record is still read (16 teams, 48 games),
// each cut field is named on stderr, and the check fails.
TEST(BatchTest, CheckListsTheCutFieldsAndFails) {
  std::string cuts;
  for (int line = 2; line <= 8; ++line) {
    cuts += "tabulon: 'testdata/LONG.LGE' line " + std::to_string(line) +
            ": team comment cut to 254 characters\n";
  }
  const BatchRun check = run({"--check", "testdata/LONG"});
  EXPECT_EQ(check.status, 1);
  EXPECT_TRUE(
      check.out.starts_with("testdata/LONG.LGE: 16 teams, 48 games, 32 played, 4 divisions\n"));
  EXPECT_EQ(check.err, cuts + "tabulon: 'testdata/LONG.LGE' holds 26 clashes\n");

  const BatchRun report = run({"--report", "standings", "testdata/LONG"});
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.out, withoutCarriageReturns(fixture("RIVER-standings.TXT")));
  EXPECT_EQ(report.err, cuts);
}

TEST(BatchTest, AFolderIsNamedAsOne) {
  // The process number in the name keeps test processes that run at the same time out of each
  // other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tabulon-batch-" + std::to_string(getpid()));
  // The folder bears the full file name, so that "X" with its appended extension leads to it.
  std::filesystem::create_directories(folder / "X.LGE");
  const std::string league = (folder / "X").string();
  const BatchRun result = run({"--check", league});
  // Removed before the expectations, so that a failing one leaves nothing behind in the temporary
  // folder.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tabulon: '" + league + ".LGE' is a folder\n");
}

// Compares the whole report byte for byte, so a change in spacing fails here as well.
TEST(BatchTest, ReportIsTheTextFileWithLineFeeds) {
  const BatchRun result = run({"--report", "standings", "testdata/RIVER"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, withoutCarriageReturns(fixture("RIVER-standings.TXT")));
}

TEST(BatchTest, ReportsWithValuesUseThem) {
  const BatchRun dates = run({"--report", "datescores", "3/5/92", "testdata/CITY"});
  EXPECT_EQ(dates.status, 0);
  // The date is typed as 3/5/92 and printed as 3/05/92. The blank after "opening day" is part of
  // the expected line.
  EXPECT_EQ(dates.out,
            "                             3/05/92\n"
            "                            --------\n"
            "\n"
            "          Hawks             21   14    Lions               opening day \n");

  const BatchRun record = run({"--report", "teamrecord", "2", "testdata/CITY"});
  EXPECT_EQ(record.status, 0);
  // Fragments are searched for here, so the layout around them may change without failing this
  // test.
  EXPECT_NE(record.out.find("Lions\n"), std::string::npos);
  EXPECT_NE(record.out.find(" 3/05/92  loss   14   21    Hawks"), std::string::npos);
}

// Every league text the command line prints follows the line's encoding: the report and the
// clash list of --check alike.
TEST(BatchTest, EveryPrintedLeagueTextFollowsTheEncoding) {
  ScratchFolder folder;
  std::string league = fixture("CLASH.LGE");
  league.replace(league.find("Hawks"), 5, "H\x81hner");
  writeFile("UMLAUT.LGE", league);
  struct Row {
    std::vector<std::string_view> arguments;
  };
  const std::vector<Row> rows = {{{"--check", "UMLAUT"}}, {{"--report", "teamlist", "UMLAUT"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.arguments.front()));
    for (const TextEncoding encoding : {TextEncoding::utf8, TextEncoding::cp437}) {
      CommandLine line = parseCommandLine(row.arguments);
      line.encoding = encoding;
      std::ostringstream out;
      std::ostringstream err;
      runBatch(line, out, err);
      const bool utf8 = encoding == TextEncoding::utf8;
      EXPECT_NE(out.str().find(utf8 ? "H\xC3\xBChner" : "H\x81hner"), std::string::npos)
          << out.str();
      EXPECT_EQ(out.str().find(utf8 ? "H\x81hner" : "H\xC3\xBChner"), std::string::npos);
    }
  }
}

// Every action that names a league finds it as Open does: the name as given, else the one file
// whose name differs only in case.
TEST(BatchTest, EveryActionFindsTheLeagueInAnotherCase) {
  ScratchFolder folder;
  folder.copyFixture("CITY.LGE");
  std::filesystem::rename("CITY.LGE", "westside.LGE");
  writeFile("teams.csv", "number,name,conference,division\n7,Owls,East,North\n");
  struct Row {
    std::vector<std::string_view> arguments;
    std::string out;
  };
  const std::vector<Row> rows = {
      {{"--check", "WESTSIDE"}, "westside.LGE: 2 teams, 2 games, 1 played, 1 divisions\n"},
      {{"--report", "teamlist", "WestSide.lge"}, ""},
      {{"--export", "json", "WESTSIDE"}, ""},
      {{"--publish", "s2", "Westside"}, ""},
      {{"--generate", "--weeks", "--times", "7pm", "--dry-run", "WESTSIDE"}, ""},
      {{"--import-teams", "teams.csv", "--dry-run", "WESTSIDE"},
       "would add 1 team to 'westside.LGE'\n"},
      {{"--import-teams", "teams.csv", "WESTSIDE"}, "added 1 team to 'westside.LGE'\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.arguments.front()));
    const BatchRun result = run(row.arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    if (!row.out.empty()) {
      EXPECT_EQ(result.out, row.out);
    }
  }
  EXPECT_TRUE(std::filesystem::is_regular_file("s2/index.html"));
  EXPECT_FALSE(std::filesystem::exists("WESTSIDE.LGE"));
  EXPECT_NE(readFile("westside.LGE").find("T 7 Owls"), std::string::npos);
}

// The rules file beside a league: a refused one stops every action with its line and reason; a
// good one changes none of the reports of today, and a save leaves it as it was written.
TEST(BatchTest, TheRulesBesideALeagueAreReadAndARefusedFileFails) {
  ScratchFolder folder;
  folder.copyFixture("CITY.LGE");
  const BatchRun before = run({"--report", "standings", "CITY"});
  EXPECT_NE(run({"--report", "table", "CITY"}).out.find("Diff    Pct\n"), std::string::npos);
  writeFile("CITY.toml", "[standings]\ncolour = 1\n");
  for (const std::string_view action : {"--check", "--export"}) {
    const BatchRun refused =
        action == "--check" ? run({action, "CITY"}) : run({action, "json", "CITY"});
    EXPECT_EQ(refused.status, 1) << action;
    EXPECT_EQ(refused.out, "") << action;
    EXPECT_EQ(refused.err, "tabulon: CITY.toml:2: unknown key 'colour' in [standings]\n") << action;
  }
  const std::string rules = "# by hand\n[standings]\nrank-by = \"points\"\n";
  writeFile("CITY.toml", rules);
  const BatchRun standings = run({"--report", "standings", "CITY"});
  EXPECT_EQ(standings.status, 0) << standings.err;
  EXPECT_EQ(standings.out, before.out);
  const BatchRun table = run({"--report", "table", "CITY"});
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("Diff    Pts\n"), std::string::npos) << table.out;
  const BatchRun csv = run({"--report", "table", "--format", "csv", "CITY"});
  EXPECT_TRUE(csv.out.starts_with("conference,division,position,number,name,played,won,tied,lost,"
                                  "points_for,points_against,difference,points,percentage,"
                                  "decision\r\n"))
      << csv.out;
  writeFile("teams.csv", "number,name\n7,Owls\n");
  EXPECT_EQ(run({"--import-teams", "teams.csv", "CITY"}).status, 0);
  EXPECT_EQ(readFile("CITY.toml"), rules);
}

// A games import refuses a row that clashes, naming both games, and writes nothing; with
// --allow-clashes it adds the row with the same line as a warning, and --check then lists it.
TEST(BatchTest, AGamesImportRefusesAClashUnlessAllowed) {
  ScratchFolder folder;
  folder.copyFixture("CITY.LGE");
  const std::string before = readFile("CITY.LGE");
  writeFile("games.csv", "date,time,home,visitor\n3/19/92,7:00pm,1,2\n3/12/92,2:00pm,1,2\n");
  const std::string clash =
      "games.csv:3: team plays twice: 3/12/92 2:00pm 1-2 and 3/12/92 10:00am 2-1 at 'South "
      "Field' in the league\n";
  const BatchRun refused = run({"--import-games", "games.csv", "CITY"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, clash + "tabulon: nothing imported; 'CITY.LGE' is unchanged\n");
  EXPECT_EQ(readFile("CITY.LGE"), before);

  const BatchRun allowed = run({"--import-games", "games.csv", "--allow-clashes", "CITY"});
  EXPECT_EQ(allowed.status, 0);
  EXPECT_EQ(allowed.err, clash);
  EXPECT_EQ(allowed.out, "added 2 games (0 played) to 'CITY.LGE'\n");
  const BatchRun check = run({"--check", "CITY"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out,
            "CITY.LGE: 2 teams, 4 games, 1 played, 1 divisions\n"
            "team plays twice:  3/12/92 10:00am Lions v Hawks at South Field\n"
            "              and: 3/12/92 2:00pm Hawks v Lions\n");
}

// --rules-set writes one key to the rules file beside the league (made when there is none); a
// refused key or value says why and leaves the file as it was.
TEST(BatchTest, RulesSetWritesOneKeyBesideTheLeague) {
  ScratchFolder folder;
  folder.copyFixture("CITY.LGE");
  const std::string league = readFile("CITY.LGE");
  const BatchRun set = run({"--rules-set", "standings.rank-by=points", "city"});
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "set standings.rank-by=points in 'CITY.toml'\n");
  const BatchRun second = run({"--rules-set", "unavailable.2=5/16/26,5/17/26", "CITY"});
  EXPECT_EQ(second.status, 0) << second.err;
  const std::string rules = readFile("CITY.toml");
  EXPECT_NE(rules.find("rank-by = 'points'"), std::string::npos) << rules;
  EXPECT_NE(rules.find("[[unavailable]]\ndates = [ '5/16/26', '5/17/26' ]\nteam = 2"),
            std::string::npos)
      << rules;
  EXPECT_EQ(readFile("CITY.LGE"), league);

  const BatchRun refused = run({"--rules-set", "standings.win=many", "CITY"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "tabulon: --rules-set standings.win=many: 'win' must be a whole number\n");
  EXPECT_EQ(readFile("CITY.toml"), rules);
}

// An import into a name no file bears starts a new league, as `tabulon NAME` does, and says so;
// --dry-run writes nothing. A name that is there in another case is that league.
TEST(BatchTest, AnImportIntoANewNameStartsANewLeague) {
  ScratchFolder folder;
  writeFile("teams.csv", "number,name\n1,Hawks\n2,Lions\n");
  // Teams that no division holds are told of too: no Standings or Team List shows them.
  const std::string told =
      "tabulon: no file is named 'brandnew.LGE'; the import starts a new league\n"
      "teams.csv:2: team 1 is in no division: no Standings or Team List shows it\n"
      "teams.csv:3: team 2 is in no division: no Standings or Team List shows it\n";
  const BatchRun dry = run({"--import-teams", "teams.csv", "--dry-run", "brandnew"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(dry.err, told);
  EXPECT_EQ(dry.out, "would add 2 teams to 'brandnew.LGE'\n");
  EXPECT_FALSE(std::filesystem::exists("brandnew.LGE"));

  const BatchRun made = run({"--import-teams", "teams.csv", "brandnew"});
  EXPECT_EQ(made.status, 0);
  EXPECT_EQ(made.err, told);
  EXPECT_EQ(made.out, "added 2 teams to 'brandnew.LGE'\n");
  EXPECT_EQ(run({"--check", "BRANDNEW"}).out,
            "brandnew.LGE: 2 teams, 0 games, 0 played, 0 divisions\n");

  // Only imports start a league; a dangling link is a name taken, not a new league.
  EXPECT_EQ(run({"--check", "other"}).status, 1);
  std::filesystem::create_symlink("nowhere.LGE", "dangling.LGE");
  const BatchRun link = run({"--import-teams", "teams.csv", "dangling"});
  EXPECT_EQ(link.status, 1);
  EXPECT_EQ(link.err.find("the import starts a new league"), std::string::npos) << link.err;
}

TEST(BatchTest, DamageTextNamesLineAndReason) {
  const LoadResult bad{kDamaged, Damage::badTime, 7};
  EXPECT_EQ(damageText(bad), "line 7: a time cannot be read");
  // Line counts are 64-bit: a file of more than 2^31 line feeds names its line.
  const LoadResult far{kDamaged, Damage::endMissing, (LineNumber{1} << 31) + 10};
  EXPECT_EQ(damageText(far), "line 2147483658: the file ends before its end record");
  EXPECT_EQ(
      damagedMessage("BIG", far),
      "\x03'BIG' Is Damaged ...\n\x03\n\x03Line 2147483658: the file ends before its end record");
}

}  // namespace
