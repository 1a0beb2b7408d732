/*
 * Checks the three batch actions --free-slots, --postpone and --delete-games at two levels. The
 * first group of tests only parses argument lists and looks at the resulting choices or the usage
 * error. The second runs whole command lines in a scratch folder and compares exit status, both
 * output streams and the bytes of the league file. Within one test the runs share that file, so a
 * later run starts from what an earlier one wrote, and the order of the runs matters.
 */
#include "app/reschedulebatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/batch.h"
#include "app/testsupport.h"

namespace {

using Arguments = std::vector<std::string_view>;

// The list starts with the first real argument; no program name comes before it.
CommandLine parse(Arguments arguments) { return parseCommandLine(arguments); }

TEST(RescheduleCommandLineTest, TheOptionsGiveTheChoices) {
  // The pair is one argument, and a blank after its comma is allowed: "3, 12" gives 3 and 12. A
  // year may have four digits, and 2092 prints as 92.
  const CommandLine slots =
      parse({"--free-slots", "3, 12", "--after", "3/12/2092", "--count", "25", "CITY"});
  ASSERT_EQ(slots.action, CommandLine::Action::freeSlots) << slots.error;
  EXPECT_EQ(slots.home, 3);
  EXPECT_EQ(slots.visitor, 12);
  // An assertion that ends the test here, because the next line dereferences the optional date.
  ASSERT_TRUE(slots.after);
  EXPECT_EQ(dateText(*slots.after), "3/12/92");
  EXPECT_EQ(slots.count, 25U);
  EXPECT_EQ(slots.league, "CITY");
  // Without --after the date stays empty rather than becoming today's, so the default is left to
  // whoever runs the action. The count, in contrast, gets its default of 10 while parsing.
  const CommandLine today = parse({"--free-slots", "1,2", "CITY"});
  EXPECT_FALSE(today.after);
  EXPECT_EQ(today.count, 10U);

  // The location arrives as a single argument, so its inner blank survives.
  const CommandLine postpone =
      parse({"--postpone", "3/12/92", "--location", "South Field", "--dry-run", "CITY"});
  ASSERT_EQ(postpone.action, CommandLine::Action::postpone) << postpone.error;
  EXPECT_EQ(dateText(postpone.date), "3/12/92");
  EXPECT_EQ(postpone.location, "South Field");
  EXPECT_TRUE(postpone.dryRun);

  // The division stays one text with its slash. Parsing cannot know the league's divisions, so
  // whether this one exists is found out only when the action runs.
  const CommandLine remove = parse({"--delete-games", "--from", "3/1/92", "--to", "3/31/92",
                                    "--division", "East/North", "--unplayed", "CITY"});
  ASSERT_EQ(remove.action, CommandLine::Action::deleteGames) << remove.error;
  // dateText writes the day with two digits, so 3/1/92 comes back as 3/01/92.
  EXPECT_EQ(dateText(*remove.from), "3/01/92");
  EXPECT_EQ(dateText(*remove.to), "3/31/92");
  EXPECT_EQ(remove.division, "East/North");
  EXPECT_TRUE(remove.unplayedOnly);
  EXPECT_FALSE(remove.dryRun);
  // No filter at all is a valid choice and leaves both ends of the date range open.
  const CommandLine all = parse({"--delete-games", "CITY"});
  ASSERT_EQ(all.action, CommandLine::Action::deleteGames) << all.error;
  EXPECT_FALSE(all.from || all.to || all.unplayedOnly);
}

// The message is compared whole, so its wording is part of what these rows fix. They also tell
// near cases apart: 2/30/92 fails as a date, while 1/1/2100 is a real date that fails on its year;
// a --location of blanks counts as none given.
TEST(RescheduleCommandLineTest, InvalidOptionsAreUsageErrors) {
  const struct {
    Arguments arguments;
    const char* error;
  } rows[] = {
      {{"--free-slots"}, "--free-slots needs HOME,VISITOR and a league"},
      {{"--free-slots", "1,2"}, "--free-slots needs one league"},
      {{"--free-slots", "1", "CITY"}, "'1' is no HOME,VISITOR pair of team numbers"},
      {{"--free-slots", "1,2,3", "CITY"}, "'1,2,3' is no HOME,VISITOR pair of team numbers"},
      {{"--free-slots", "a,2", "CITY"}, "'a,2' is no HOME,VISITOR pair of team numbers"},
      {{"--free-slots", "4,4", "CITY"}, "'4,4': a team cannot play itself"},
      {{"--free-slots", "1,2", "--after", "2/30/92", "CITY"},
       "'2/30/92' is no real date of the form M/D/Y"},
      {{"--free-slots", "1,2", "--after", "1/1/2100", "CITY"},
       "'1/1/2100' has a year outside 2000-2099"},
      {{"--free-slots", "1,2", "--count", "0", "CITY"}, "'0' is no number of slots from 1 to 999"},
      {{"--free-slots", "1,2", "--count", "x", "CITY"}, "'x' is no number of slots from 1 to 999"},
      {{"--free-slots", "1,2", "CITY", "--count"}, "--count needs a number from 1 to 999"},
      {{"--free-slots", "1,2", "--dry-run", "CITY"},
       "--dry-run goes with --import-teams, --import-games, --generate, --postpone or "
       "--delete-games"},
      {{"--postpone"}, "--postpone needs M/D/Y and a league"},
      {{"--postpone", "3/12", "CITY"}, "'3/12' is no real date of the form M/D/Y"},
      {{"--postpone", "3/12/92", "--location", "  ", "CITY"}, "--location needs a location"},
      {{"--postpone", "3/12/92", "--location", "A|B", "CITY"},
       "--location 'A|B' holds '|', which a league cannot keep"},
      {{"--postpone", "3/12/92", "--after", "3/1/92", "CITY"}, "--after goes with --free-slots"},
      {{"--delete-games", "--from", "3/13/92", "--to", "3/12/92", "CITY"},
       "--from '3/13/92' comes after --to '3/12/92'"},
      {{"--delete-games", "--from", "13/1/92", "CITY"},
       "'13/1/92' is no real date of the form M/D/Y"},
      {{"--delete-games", "--division", "North", "CITY"}, "'North' is no CONFERENCE/DIVISION"},
      {{"--delete-games", "--location", "Park", "CITY"}, "--location goes with --postpone"},
      {{"--delete-games", "--cycles", "2", "CITY"}, "--cycles goes with --generate"},
      {{"--check", "--unplayed", "CITY"}, "--unplayed goes with --delete-games"},
      {{"--check", "--division", "E/N", "CITY"}, "--division goes with --generate"},
      {{"--delete-games"}, "--delete-games needs one league"},
  };
  for (const auto& row : rows) {
    // The expectations below do not stop the loop, so a failure needs the row's message to show
    // which row it came from.
    SCOPED_TRACE(row.error);
    const CommandLine line = parse(row.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::usageError);
    EXPECT_EQ(line.error, row.error);
  }
}

// Each test gets a new object of this class, and so its own folder and an untouched copy of
// CITY.LGE. A change one test writes cannot reach another.
class RescheduleBatchTest : public ::testing::Test {
 protected:
  // Built before SetUp runs, so the current folder has already changed when the fixture is copied
  // and the command lines can name the league just as CITY.
  ScratchFolder folder;
  void SetUp() override { folder.copyFixture("CITY.LGE"); }
};

// CITY plays on Thursdays (3/05/92 and 3/12/92) at 10:00am and 7:30pm at North and South Field.
TEST_F(RescheduleBatchTest, FreeSlotsAreListedNearestFirst) {
  // Slots are ordered by date, then time, then location: both fields at 10:00am come before the
  // first at 7:30pm. The count of 3 cuts the list before 7:30pm at South Field.
  const BatchRun run =
      runBatchLine({"--free-slots", "1,2", "--after", "3/12/92", "--count", "3", "CITY"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "3/19/92 10:00am North Field\n3/19/92 10:00am South Field\n"
            "3/19/92 7:30pm North Field\n");
  EXPECT_EQ(run.err, "");
  // The teams play on 3/12/92 already; the day after is no Thursday.
  EXPECT_EQ(runBatchLine({"--free-slots", "2,1", "--after", "3/11/92", "--count", "1", "CITY"}).out,
            "3/19/92 10:00am North Field\n");

  // Only the number that is missing is named: team 1 exists, 9 does not. The message shows the
  // file name with its extension although the command line said CITY.
  const BatchRun missing = runBatchLine({"--free-slots", "1,9", "--after", "3/12/92", "CITY"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "tabulon: no team of 'CITY.LGE' has the number 9\n");
  // 12/31/99 is the last date of the years 2000-2099 that the command line accepts, so no later
  // day is left to search.
  const BatchRun none = runBatchLine({"--free-slots", "1,2", "--after", "12/31/99", "CITY"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "tabulon: no slot after 12/31/99 is free for 1 against 2\n");
  // Listing slots only reads: after all the runs above the file is still the fixture, byte for
  // byte.
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
}

TEST_F(RescheduleBatchTest, PostponeMovesTheGamesAndWritesTheLeague) {
  // The dry run and the real one must print the same move, so both are compared with this one text
  // and differ only in the closing line.
  const char* const move =
      "3/12/92 10:00am Lions v Hawks at South Field -> 3/19/92 10:00am South Field\n";
  const BatchRun dry = runBatchLine({"--postpone", "3/12/92", "--dry-run", "CITY"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, std::string(move) + "would move 1 game in 'CITY.LGE'\n");
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));

  // The location is given in lower case on purpose: it must match "South Field" regardless of
  // case.
  const BatchRun run = runBatchLine({"--postpone", "3/12/92", "--location", "south field", "CITY"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(move) + "moved 1 game in 'CITY.LGE'\n");
  // The expected file is the fixture with one date exchanged. Dates fill eight columns, hence the
  // leading blank in " 3/12/92", and the replacement has the same length, so nothing else in the
  // file shifts.
  std::string expected = fixture("CITY.LGE");
  expected.replace(expected.find(" 3/12/92"), 8, " 3/19/92");
  EXPECT_EQ(readFile("CITY.LGE"), expected);

  // The played game stays; a date (or a location) without unplayed games moves nothing.
  for (const Arguments& arguments :
       {Arguments{"--postpone", "3/5/92", "CITY"}, Arguments{"--postpone", "3/19/92", "--location",
                                                               "North Field", "CITY"}}) {
    // On 3/5/92 the only game is already played. On 3/19/92 there is now the game moved above, but
    // it is at South Field, so asking for North Field finds nothing. The second case therefore
    // depends on the move having been written.
    const BatchRun nothing = runBatchLine(arguments);
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.out, "");
    // The text is searched only up to "3/" so that one check fits both dates.
    EXPECT_NE(nothing.err.find("has no unplayed game on 3/"), std::string::npos) << nothing.err;
  }
  EXPECT_EQ(readFile("CITY.LGE"), expected);
}

// Two games of 12/19/99 and one free slot left on the last Saturday: neither moves.
TEST_F(RescheduleBatchTest, PostponeRefusesAllWhenOneGameCannotMove) {
  // Two games stand on 12/19/99. On 12/26/99 North is taken by Foxes v Stags, which leaves South
  // for one of them. Hawks v Lions could take it, and then Owls v Bears has nowhere to go.
  const std::string league =
      "T 1 Hawks||||\r\nT 2 Lions||||\r\nT 3 Owls||||\r\nT 4 Bears||||\r\nT 5 Foxes||||\r\n"
      "T 6 Stags||||\r\n"
      "G N 12/19/99  6:00pm 1 2 North||\r\nG N 12/19/99  6:00pm 3 4 South||\r\n"
      "G N 12/26/99  6:00pm 5 6 North||\r\nL Last League|\r\nE";
  writeFile("LAST.LGE", league);
  // The dry run must refuse with the same status and messages as the real run, and neither may
  // touch the file.
  for (const bool dryRun : {false, true}) {
    Arguments arguments = {"--postpone", "12/19/99", "LAST"};
    // Put in front of the action, which also checks that an option may come before it.
    if (dryRun) arguments.insert(arguments.begin(), "--dry-run");
    const BatchRun run = runBatchLine(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tabulon: no free slot for 12/19/99 6:00pm Owls v Bears at South\n"
              "tabulon: nothing moved; 'LAST.LGE' is unchanged\n");
    EXPECT_EQ(readFile("LAST.LGE"), league);
  }
  // The same league, still unchanged after the refusals. With only the game at North to move, the
  // one free slot is enough.
  const BatchRun one = runBatchLine({"--postpone", "12/19/99", "--location", "north", "LAST"});
  EXPECT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.out,
            "12/19/99 6:00pm Hawks v Lions at North -> 12/26/99 6:00pm South\n"
            "moved 1 game in 'LAST.LGE'\n");
}

TEST_F(RescheduleBatchTest, DeleteGamesTakesTheChosenGames) {
  // An unknown division is reported as such and not as a choice that matches no game, the case
  // that follows.
  const BatchRun wrong = runBatchLine({"--delete-games", "--division", "East/South", "CITY"});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_EQ(wrong.err, "tabulon: 'CITY.LGE' has no division 'East/South'\n");
  // Both games lie in March, so a range starting on 4/1/92 is empty. That is a failure with status
  // 1, not a deletion of zero games.
  const BatchRun none = runBatchLine({"--delete-games", "--from", "4/1/92", "CITY"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "tabulon: no game of 'CITY.LGE' is chosen; nothing deleted\n");
  // With no filter both games are chosen, the played one included, and the closing line counts it
  // separately: 2 games, 1 played.
  const BatchRun dry = runBatchLine({"--delete-games", "--dry-run", "CITY"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(dry.out,
            "3/05/92 7:30pm Hawks v Lions at North Field\n"
            "3/12/92 10:00am Lions v Hawks at South Field\n"
            "would delete 2 games (1 played) from 'CITY.LGE'\n");
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));

  // The filters combine: a game must be in the division and unplayed, which leaves only the one of
  // 3/12/92.
  const BatchRun unplayed =
      runBatchLine({"--delete-games", "--unplayed", "--division", "East/North", "CITY"});
  EXPECT_EQ(unplayed.status, 0) << unplayed.err;
  EXPECT_EQ(unplayed.out,
            "3/12/92 10:00am Lions v Hawks at South Field\n"
            "deleted 1 game (0 played) from 'CITY.LGE'\n");
  // The unplayed game is the last record before the league name, so cutting from its "G N" up to
  // "L City" removes exactly that line.
  std::string expected = fixture("CITY.LGE");
  expected.erase(expected.find("G N"), expected.find("L City") - expected.find("G N"));
  EXPECT_EQ(readFile("CITY.LGE"), expected);

  // The end of the range is inclusive: --to 3/5/92 still takes the game of that day. Without
  // --unplayed a played game goes as well.
  const BatchRun played = runBatchLine({"--delete-games", "--to", "3/5/92", "CITY"});
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out, "3/05/92 7:30pm Hawks v Lions at North Field\n"
                        "deleted 1 game (1 played) from 'CITY.LGE'\n");
  // Read back from the file: both games are gone, while the teams and the division stay.
  EXPECT_EQ(runBatchLine({"--check", "CITY"}).out, "CITY.LGE: 2 teams, 0 games, 0 played, 1 divisions\n");
}

}  // namespace
