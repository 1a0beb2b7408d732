/*
 * Checks --generate at two levels. The GenerateCommandLineTest cases only parse arguments and look
 * at the resulting choices, warnings or error text. The GenerateBatchTest cases run whole command
 * lines against league files they write into a ScratchFolder, then compare status, output and the
 * file afterwards. Most of these start from the same six teams in two divisions of three, so a
 * single round robin of a division is three games, one to a date, with one team resting each time.
 * Where games were added, a second run with --check confirms that the league read back has no
 * clash.
 */
#include "app/generatebatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/testsupport.h"

namespace {

// No encoding is passed, so the parser's default applies; the test of encodings calls
// parseCommandLine itself.
CommandLine parse(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

// Six teams in two divisions, no games.
const char* const kSixTeams =
    "T 1 Hawks||||\r\nT 2 Eagles||||\r\nT 3 Owls||||\r\nT 4 Lions||||\r\nT 5 Bears||||\r\n"
    "T 6 Wolves||||\r\nL City League|\r\nD East|North| 1 2 3 0\r\nD East|South| 4 5 6 0\r\nE";

BatchRun run(const std::vector<std::string_view>& arguments) { return runBatchLine(arguments); }

// The values are chosen to vary the accepted spellings: a day in lower and one in upper case,
// years of two and of four digits, and a blank after the comma between the times.
TEST(GenerateCommandLineTest, TheOptionsGiveTheChoices) {
  const CommandLine line =
      parse({"--generate", "--division", "East/North", "--cycles", "3", "--first", "9/5/2026",
             "--days", "sat,SUN", "--skip", "9/12/26,10/31/26", "--times", "6:00pm, 7:30pm",
             "--locations", "North Park,South Park", "--dry-run", "CITY"});
  ASSERT_EQ(line.action, CommandLine::Action::generate) << line.error;
  EXPECT_EQ(line.league, "CITY");
  EXPECT_EQ(line.division, "East/North");
  EXPECT_FALSE(line.eachDivision);
  EXPECT_TRUE(line.dryRun);
  const ScheduleChoices& choices = line.schedule;
  EXPECT_EQ(choices.cycles, 3);
  EXPECT_FALSE(choices.weeks);
  // The expected date comes from another option given the two-digit year, which shows that
  // 9/5/2026 and 9/5/26 are read as the same day.
  EXPECT_TRUE(choices.first == parse({"--report", "datescores", "9/5/26", "X"}).choice.date);
  // Index 0 is Sunday and index 6 Saturday, so "sat,SUN" sets the two ends of the array whatever
  // the order in which the days were typed.
  EXPECT_EQ(choices.playDays, (std::array<bool, 7>{true, false, false, false, false, false, true}));
  ASSERT_EQ(choices.skipDates.size(), 2U);
  EXPECT_EQ(choices.skipDates[1].month, 10);
  ASSERT_EQ(choices.times.size(), 2U);
  // Hours are kept on the twelve-hour clock: 7:30pm gives hour 7, not 19.
  EXPECT_EQ(choices.times[1].hour, 7);
  EXPECT_EQ(choices.times[1].minute, 30);
  EXPECT_EQ(choices.locations, (std::vector<std::string>{"North Park", "South Park"}));

  // A repeat is counted once, as the generator counts it, before the "at most 4" count.
  const CommandLine repeats =
      parse({"--generate", "--weeks", "--times", "6pm,6:00pm,7pm,6pm,7pm,8pm", "--locations",
             "A,A,A,A,A,B", "C"});
  ASSERT_EQ(repeats.action, CommandLine::Action::generate) << repeats.error;
  // Six entries shrink to three, as 6pm and 6:00pm are the same time: 6, 7 and 8 remain in the
  // order of their first appearance. Counted before the repeats were dropped, six times and six
  // locations would both break the limit of 4.
  ASSERT_EQ(repeats.schedule.times.size(), 3U);
  EXPECT_EQ(repeats.schedule.times[2].hour, 8);
  EXPECT_EQ(repeats.schedule.locations, (std::vector<std::string>{"A", "B"}));

  // --weeks stands in for both --first and --days, so neither is given. What is left out takes its
  // default: one cycle and no locations.
  const CommandLine weeks =
      parse({"--generate", "--each-division", "--weeks", "--times", "7pm", "C"});
  ASSERT_EQ(weeks.action, CommandLine::Action::generate) << weeks.error;
  EXPECT_TRUE(weeks.eachDivision);
  EXPECT_TRUE(weeks.schedule.weeks);
  EXPECT_EQ(weeks.schedule.cycles, 1);
  EXPECT_TRUE(weeks.schedule.locations.empty());
}

// Each row has an exact message, so a reworded error has to be changed here as well. The rows with
// two faults also fix which one is told: a --times without a value is reported before the league
// that is missing too.
TEST(GenerateCommandLineTest, InvalidOptionsAreUsageErrors) {
  struct Row {
    std::vector<std::string_view> arguments;
    std::string error;
  };
  // Everything --generate requires except the league name, so that a parse of just these options
  // can fail for that one reason.
  const std::vector<std::string_view> valid = {"--first", "1/2/27",  "--days",
                                               "sat",     "--times", "6pm"};
  // Puts --generate in front, so that most rows list only the options that matter to them.
  auto with = [&valid](std::vector<std::string_view> extra) {
    std::vector<std::string_view> arguments = {"--generate"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  };
  // Several rows sit just past a limit: five distinct times (repeats would not count), and "North
  // Field" with 11 characters where 10 are allowed. 2/29/2100 is chosen because cutting its year
  // to 00 would give 2/29/2000, a real date, and the mistake would pass unnoticed; the message
  // must name the year instead. Control characters come back unchanged in the quoted text, while
  // the character complained of is written as U+001B and the like.
  const std::vector<Row> rows = {
      {{"--generate", "--days", "sat", "--times", "6pm", "C"},
       "--generate needs --first M/D/Y or --weeks"},
      {{"--generate", "--first", "1/2/27", "--times", "6pm", "C"},
       "--generate needs --days or --weeks"},
      {{"--generate", "--first", "1/2/27", "--days", "sat", "C"}, "--generate needs --times"},
      {with({"--first", "2/30/27", "--days", "sat", "--times", "6pm", "C"}),
       "'2/30/27' is no real date of the form M/D/Y"},
      {with({"--first", "1/2/27", "--days", "sat,xyz", "--times", "6pm", "C"}),
       "'xyz' is no day name (sun, mon, tue, wed, thu, fri, sat)"},
      {with({"--first", "1/2/27", "--days", "sat", "--skip", "1/32/27", "--times", "6pm", "C"}),
       "'1/32/27' is no real date of the form M/D/Y"},
      {with({"--first", "1/2/27", "--days", "sat", "--times", "6pm,25:00", "C"}),
       "'25:00' is no start time such as 6:00pm"},
      {with({"--first", "1/2/27", "--days", "sat", "--times", "1pm,2pm,3pm,4pm,5pm", "C"}),
       "--times takes at most 4 times"},
      {with({"--weeks", "--times", "6pm", "--locations", "A,B,C,D,E", "C"}),
       "--locations takes at most 4 locations"},
      // A location as the Game dialog takes it.
      {with({"--weeks", "--times", "6pm", "--locations", "Field|1", "C"}),
       "--locations 'Field|1' holds '|', which a league cannot keep"},
      {with({"--weeks", "--times", "6pm", "--locations", "Park,North Field", "C"}),
       "--locations 'North Field' is longer than 10 characters"},
      {with({"--weeks", "--times", "6pm", "--locations", "A\x1B]0;X\x07", "C"}),
       "--locations 'A\x1B]0;X\x07' holds U+001B, which a league cannot keep"},
      {with({"--weeks", "--times", "6pm", "--locations", "\xE2\x99\xAA", "C"}),
       "--locations '\xE2\x99\xAA' holds '\xE2\x99\xAA', which a league cannot keep"},
      {with({"--weeks", "--times", "6pm", "--locations", "A\nB", "C"}),
       "--locations 'A\nB' holds U+000A, which a league cannot keep"},
      {with({"--weeks", "--times", "6pm", "--division", "East/No\x7Frth", "C"}),
       "--division 'East/No\x7Frth' holds U+007F, which a league cannot keep"},
      // Years of another century are refused, not cut.
      {with({"--first", "2/29/2100", "--days", "sat", "--times", "6pm", "C"}),
       "'2/29/2100' has a year outside 2000-2099"},
      {with({"--first", "1/2/27", "--days", "sat", "--skip", "1/1/1850", "--times", "6pm", "C"}),
       "'1/1/1850' has a year outside 2000-2099"},
      {with({"--weeks", "--times", "6pm", "--cycles", "5", "C"}),
       "'5' is no number of cycles from 1 to 4"},
      {with({"--weeks", "--times", "6pm", "--cycles", "0", "C"}),
       "'0' is no number of cycles from 1 to 4"},
      {with({"--weeks", "--times", "6pm", "--division", "North", "C"}),
       "'North' is no CONFERENCE/DIVISION"},
      {with({"--weeks", "--times", "6pm", "--division", "E/N", "--each-division", "C"}),
       "--division and --each-division exclude each other"},
      {with({"--weeks", "--times", "6pm"}), "--generate needs one league"},
      {with({"--weeks", "--times"}), "--times needs start times such as 6:00pm,7:30pm"},
      {{"--cycles", "2", "CITY"}, "--cycles goes with --generate"},
      {{"--weeks", "CITY"}, "--weeks goes with --generate"},
      {{"--check", "--dry-run", "CITY"},
       "--dry-run goes with --import-teams, --import-games, --generate, --postpone or "
       "--delete-games"},
  };
  // The expected message doubles as the trace, so a failure shows which row it belongs to.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    const CommandLine line = parse(row.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::usageError);
    EXPECT_EQ(line.error, row.error);
  }
  // The complete set of options without a league, which shows that the missing name is the only
  // complaint left.
  EXPECT_EQ(parse(with(valid)).error, "--generate needs one league");
}

// The texts of the options are read in the arguments' encoding into the league's code page: in
// UTF-8 as characters, a character the code page lacks in its nearest form (with a warning); in
// the code page's own bytes as they are.
TEST(GenerateCommandLineTest, TextsAreReadInTheArgumentsEncoding) {
  // `texts` holds the raw argument bytes, `locations` and `division` the bytes expected in the
  // league's code page 437, and `warnings` the messages for texts that had to be changed.
  struct Row {
    std::vector<std::string_view> texts;  // --locations, --division
    TextEncoding encoding;
    std::vector<std::string> locations;
    std::string division;
    std::vector<std::string> warnings;
  };
  // In code page 437 u-umlaut is the byte 81 and o-acute is A2. The first two rows reach the same
  // stored bytes, once converted from UTF-8 and once taken as they are. In the third, only the
  // letters the code page lacks are replaced: the o-acute of the second location survives as A2
  // while its first and last letters lose their marks. Literals are split after an escape such as
  // \x81 because a following "d" would be read as another hex digit.
  const std::vector<Row> rows = {
      {{"Z\xC3\xBCrich",
        "S\xC3\xBC"
        "d/Nord"},
       TextEncoding::utf8,
       {"Z\x81rich"},
       "S\x81"
       "d/Nord",
       {}},
      {{"Z\x81rich",
        "S\x81"
        "d/Nord"},
       TextEncoding::cp437,
       {"Z\x81rich"},
       "S\x81"
       "d/Nord",
       {}},
      {{"S\xC3\xA3o,\xC5\x81\xC3\xB3"
        "d\xC5\xBA",
        "S\xC3\xA3o/Norte"},
       TextEncoding::utf8,
       {"Sao",
        "L\xA2"
        "dz"},
       "Sao/Norte",
       {"--division 'S\xC3\xA3o/Norte' kept as 'Sao/Norte'",
        "--locations 'S\xC3\xA3o' kept as 'Sao'",
        "--locations '\xC5\x81\xC3\xB3"
        "d\xC5\xBA' kept as 'L\xC3\xB3"
        "dz'"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.division);
    // The locations come before the division here, yet the third row expects the division's
    // warning first: the order of the warnings does not follow the order of the arguments.
    const std::vector<std::string_view> arguments = {"--generate", "--weeks",     "--times",
                                                     "6pm",        "--locations", row.texts[0],
                                                     "--division", row.texts[1],  "C"};
    const CommandLine line = parseCommandLine(arguments, row.encoding);
    ASSERT_EQ(line.action, CommandLine::Action::generate) << line.error;
    EXPECT_EQ(line.schedule.locations, row.locations);
    EXPECT_EQ(line.division, row.division);
    // The warnings quote the kept text in UTF-8, not in the stored bytes: the o-acute appears as
    // C3 B3 although the location holds A2.
    EXPECT_EQ(line.warnings, row.warnings);
  }
}

// A division named in the locale's encoding is found; a location kept in its nearest form is
// told on the way.
TEST(GenerateBatchTest, ADivisionWithAnAccentIsFound) {
  ScratchFolder folder;
  std::string league = kSixTeams;
  // The 13 characters replaced are exactly "D East|South|", so the record keeps its team numbers
  // 4, 5 and 6 and only the names change. The file holds the code page's byte 81 while the command
  // line below gives the same letter in UTF-8.
  league.replace(league.find("D East|South|"), 13,
                 "D S\x81"
                 "d|Nord|");
  writeFile("CITY.LGE", league);
  const BatchRun result =
      run({"--generate", "--division",
           "S\xC3\xBC"
           "d/Nord",
           "--weeks", "--times", "7pm", "--locations", "S\xC3\xA3o", "--dry-run", "CITY"});
  // A text kept in its nearest form is only a warning, so the status stays 0.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "tabulon: --locations 'S\xC3\xA3o' kept as 'Sao'\n");
  // Bears is team 5 of the renamed division and Hawks is team 1 of the other one, so the pair
  // shows that the named division, and no more than that, was scheduled.
  EXPECT_NE(result.out.find("Bears"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("Hawks"), std::string::npos) << result.out;
}

// Teams 4, 5 and 6 meet once each, which makes three games. Any two games among three teams share
// a team, so each needs its own Saturday: 1/02, 1/09 and 1/16. Every team gets one home and one
// away game.
TEST(GenerateBatchTest, DryRunPrintsTheScheduleAndWritesNothing) {
  ScratchFolder folder;
  writeFile("CITY.LGE", kSixTeams);
  const BatchRun result =
      run({"--generate", "--division", "East/South", "--first", "1/2/27", "--days", "sat",
           "--times", "7:00pm", "--locations", "Gym", "--dry-run", "CITY"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            " Date      Time    No Home Team           No Visiting Team      Location  \n"
            "\n"
            " 1/02/27  7:00pm    5 Bears                6 Wolves             Gym       \n"
            "\n"
            " 1/09/27  7:00pm    6 Wolves               4 Lions              Gym       \n"
            "\n"
            " 1/16/27  7:00pm    4 Lions                5 Bears              Gym       \n");
  // The comparison covers the whole file, so even a rewrite with equivalent content but other
  // bytes would fail.
  EXPECT_EQ(readFile("CITY.LGE"), kSixTeams);
}

// The rules beside the league steer the schedule: once a week (no Sunday game after a Saturday
// one), no game on the date a team cannot play, on the date the only field is closed, or on a
// holiday; the season added then passes the check.
TEST(GenerateBatchTest, TheLeaguesRulesKeepGamesOffTheirDates) {
  ScratchFolder folder;
  writeFile("CITY.LGE", kSixTeams);
  // How the dates come about: 1/02 is free. On Saturday 1/09 team 6 is unavailable, so its game
  // goes to Sunday 1/10. For the last game 1/16 is out because the field is closed and 1/17
  // because it is a holiday, which leaves 1/23. The closed field is written "gym" and the option
  // says "Gym", so the expected date also depends on case being ignored.
  writeFile("CITY.toml",
            "[schedule]\nonce-a-week = true\nholidays = [\"1/17/27\"]\n\n"
            "[[unavailable]]\nteam = 6\ndates = [\"1/09/27\"]\n\n"
            "[[closed]]\nlocation = \"gym\"\ndates = [\"1/16/27\"]\n");
  const std::vector<std::string_view> generate = {
      "--generate", "--division", "East/South", "--first", "1/2/27", "--days", "sat,sun",
      "--times",    "7:00pm",     "--locations", "Gym", "CITY"};
  std::vector<std::string_view> dryRun = generate;
  // Inserted before the last element, so that the league name stays at the end of the arguments.
  dryRun.insert(dryRun.end() - 1, "--dry-run");
  const BatchRun result = run(dryRun);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            " Date      Time    No Home Team           No Visiting Team      Location  \n"
            "\n"
            " 1/02/27  7:00pm    5 Bears                6 Wolves             Gym       \n"
            "\n"
            " 1/10/27  7:00pm    6 Wolves               4 Lions              Gym       \n"
            "\n"
            " 1/23/27  7:00pm    4 Lions                5 Bears              Gym       \n");
  // The same arguments without --dry-run, now writing the file, so that --check can judge the
  // result against the rules in CITY.toml.
  EXPECT_EQ(run(generate).status, 0);
  const BatchRun check = run({"--check", "CITY"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

TEST(GenerateBatchTest, GamesAreAddedAroundTheOldOnesAndTheFileWritten) {
  ScratchFolder folder;
  std::string league = kSixTeams;
  // The game goes in ahead of the "L" record, which places it after the teams and before the
  // divisions.
  league.insert(league.find("L City"), "G N  1/02/27  7:00pm 1 2 Gym|old|\r\n");
  writeFile("CITY.LGE", league);
  const BatchRun result =
      run({"--generate", "--each-division", "--cycles", "2", "--first", "1/2/27", "--days", "sat",
           "--times", "7:00pm", "--locations", "Gym,Park", "CITY"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Two cycles among three teams are 6 games, so two divisions give 12. Each of a division's 6
  // rounds leaves one team out, hence 12 byes. Teams 1 and 2 play on 1/02 and every pairing of
  // their division includes one of them, so that division needs the six Saturdays from 1/09 to
  // 2/13. The other one can start on 1/02, which makes 7 dates.
  EXPECT_EQ(result.out, "added 12 games on 7 dates (1/02/27 to 2/13/27, 12 byes) to 'CITY.LGE'\n");
  const BatchRun check = run({"--check", "CITY"});
  // The 12 new games and the one that was there before make 13.
  EXPECT_EQ(check.out, "CITY.LGE: 6 teams, 13 games, 0 played, 2 divisions\n");
  const BatchRun schedule = run({"--report", "schedule", "CITY"});
  // Teams 1 and 2 already play on 1/02/27 and the Gym at 7:00pm is taken.
  EXPECT_NE(
      schedule.out.find(" 1/02/27  7:00pm    1 Hawks                2 Eagles             Gym"),
      std::string::npos)
      << schedule.out;
  EXPECT_EQ(
      schedule.out.find("          7:00pm    6 Wolves               5 Bears              Gym"),
      std::string::npos);
}

// Games typed by hand, one on the only field in another case and with a blank, one on a day a
// team of the division plays: the generated season goes around them, and the check finds no
// clash afterwards.
TEST(GenerateBatchTest, GeneratedGamesNeverClashWithGamesAddedByHand) {
  ScratchFolder folder;
  std::string league = kSixTeams;
  // The field is written "gym " with a small letter and a blank at its end, while the option below
  // says "Gym"; the two must count as one field for the first Saturday to be taken.
  league.insert(league.find("L City"),
                "G N  1/02/27  7:00pm 4 5 gym |hand|\r\nG N  1/09/27 10:00am 6 3 Elsewhere||\r\n");
  writeFile("CITY.LGE", league);
  const BatchRun result =
      run({"--generate", "--division", "East/North", "--first", "1/2/27", "--days", "sat",
           "--times", "7:00pm", "--locations", "Gym", "CITY"});
  EXPECT_EQ(result.status, 0) << result.err;
  // On 1/02 the only field is in use at the only start time, and on 1/09 team 3 already plays, so
  // the three games go to 1/16, 1/23 and 1/30, with one of the three teams resting on each date.
  EXPECT_EQ(result.out, "added 3 games on 3 dates (1/16/27 to 1/30/27, 3 byes) to 'CITY.LGE'\n");
  const BatchRun check = run({"--check", "CITY"});
  EXPECT_EQ(check.status, 0);
  // Two games typed by hand and three generated ones make 5.
  EXPECT_EQ(check.out, "CITY.LGE: 6 teams, 5 games, 0 played, 2 divisions\n");
  EXPECT_EQ(check.err, "");
}

TEST(GenerateBatchTest, NothingIsWrittenWhenGamesFindNoDateOrTheLeagueLacksTheTeams) {
  ScratchFolder folder;
  writeFile("CITY.LGE", kSixTeams);
  struct Row {
    std::vector<std::string_view> arguments;
    std::string err;
  };
  // The year 99 is 2099, the last one accepted, and after 12/18 it has two Saturdays left, 12/19
  // and 12/26. Six teams can play at most three games a day, so at most 6 of the 15 pairings fit
  // and the rest find no date. The other rows fail earlier: one names a division the league lacks,
  // the other a file that does not exist.
  const std::vector<Row> rows = {
      {{"--generate", "--first", "12/18/99", "--days", "sat", "--times", "7pm", "CITY"},
       "tabulon: no date left for 4 against 3\n"
       "tabulon: no date left for 2 against 6\n"},
      {{"--generate", "--division", "East/West", "--weeks", "--times", "7pm", "CITY"},
       "tabulon: 'CITY.LGE' has no division 'East/West'\n"},
      {{"--generate", "--division", "East/North", "--weeks", "--times", "7pm", "MISSING"},
       "tabulon: cannot open 'MISSING.LGE'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.err);
    const BatchRun result = run(row.arguments);
    EXPECT_EQ(result.status, 1);
    // Only the start of the output is compared, so the rows need not list every unplaced game, the
    // closing "nothing added" line or the reason that follows "cannot open".
    EXPECT_EQ(result.err.substr(0, row.err.size()), row.err);
    // Checked after every row, so a row that changed the file is caught before the next one runs.
    EXPECT_EQ(readFile("CITY.LGE"), kSixTeams);
  }
  // A league with a single team is read without trouble and only the generator refuses it, so this
  // covers the path from a schedule problem to its text.
  writeFile("ONE.LGE", "T 1 Hawks||||\r\nL One|\r\nE");
  const BatchRun one = run({"--generate", "--weeks", "--times", "7pm", "ONE"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, "tabulon: a schedule needs two teams\n");
}

TEST(GenerateBatchTest, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  // Permission bits do not hold root back, so the write would succeed and the test would fail for
  // no good reason.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  ScratchFolder folder;
  std::filesystem::create_directory("locked");
  writeFile("locked/CITY.LGE", kSixTeams);
  // Read and search rights let the league be opened, while the missing write right keeps any new
  // file from being created in the folder. The schedule is therefore generated in full and the
  // failure comes only at the saving.
  std::filesystem::permissions(
      "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const BatchRun result = run({"--generate", "--weeks", "--times", "7pm", "locked/CITY"});
  // The rights are given back before the checks, so that the folder's contents can be removed
  // again whatever the checks say.
  std::filesystem::permissions("locked", std::filesystem::perms::owner_all);
  EXPECT_EQ(result.status, 1);
  // The start and the end of the message are checked separately because the text between them, the
  // reason for the failure, is left open.
  EXPECT_TRUE(result.err.starts_with("tabulon: cannot write 'locked/CITY.LGE'")) << result.err;
  EXPECT_TRUE(result.err.ends_with("; it is as it was\n")) << result.err;
  EXPECT_EQ(readFile("locked/CITY.LGE"), kSixTeams);
}

}  // namespace
