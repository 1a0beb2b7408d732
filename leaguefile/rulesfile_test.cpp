/*
 * Checks the rules reader, the rules writer and the single-key setter on plain text first, then on
 * files, and last through LeagueFile, which keeps the rules beside a saved league. The constant
 * kEveryKey and the function everyKey() give the same rules as text and as a value, so many tests
 * compare a result with one or the other. The fixture tests save a league in a temporary folder,
 * then load it, change the rules in memory or the file on disk, and save again. What LeagueFile
 * remembers from its last load or save decides whether a save writes the rules and whether an edit
 * made elsewhere is reported, so the order of these steps is what each test is about.
 */
#include "leaguefile/rulesfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "leaguefile/leaguefile.h"
#include "leaguefile/testfilesystem.h"
#include "model/rulebreaks.h"

namespace {

// The year is passed with two digits, as the rules write it: date(7, 4, 26) stands for "7/04/26".
Date date(std::int16_t month, std::int16_t day, std::int16_t year) {
  Date result;
  setCalendar(result, month, day, year);
  return result;
}

// Must say the same rules as everyKey(); a change to one needs the same change in the other. The
// comment on its first line is no part of the rules, so a file that still equals this text after a
// write shows that it was not rewritten.
constexpr std::string_view kEveryKey = R"(# a soccer league
[standings]
rank-by = "points"
win = 3
tie = 1
loss = 0
tiebreakers = ["head-to-head", "head-to-head-difference", "difference", "points-for", "wins"]

[schedule]
once-a-week = true
timezone = "Europe/Berlin"
game-minutes = 90
holidays = ["7/04/26"]

[[unavailable]]
team = 7
dates = ["5/16/26", "5/17/26"]

[[closed]]
location = "North Fld"
dates = ["6/06/26"]
)";

// The standings are filled by position: ranking, win, tie, loss, tie-breakers. The neighbouring 3,
// 1, 0 match win, tie and loss in kEveryKey, and reordering those fields in the struct would mix
// them up here without an obvious error.
LeagueRules everyKey() {
  LeagueRules rules;
  rules.standings = {RankBy::points,
                     3,
                     1,
                     0,
                     {TieBreaker::headToHead, TieBreaker::headToHeadDifference,
                      TieBreaker::difference, TieBreaker::pointsFor, TieBreaker::wins}};
  rules.schedule = {true, "Europe/Berlin", 90, {date(7, 4, 26)}};
  rules.unavailable = {{7, {date(5, 16, 26), date(5, 17, 26)}}};
  rules.closed = {{"North Fld", {date(6, 6, 26)}}};
  return rules;
}

TEST(RulesFileTest, ReadsEveryKeyAndDefaultsWhatIsLeftOut) {
  const RulesReading full = parseRules(kEveryKey, "CITY.toml");
  ASSERT_EQ(full.status, RulesReading::Status::read) << full.problem;
  EXPECT_EQ(full.rules, everyKey());

  // An empty text counts as read, with default rules. The status none is kept for a path where no
  // file exists.
  const RulesReading empty = parseRules("", "CITY.toml");
  ASSERT_EQ(empty.status, RulesReading::Status::read);
  EXPECT_EQ(empty.rules, LeagueRules{});
  EXPECT_EQ(empty.rules.standings.rankBy, RankBy::percentage);
  EXPECT_EQ(empty.rules.standings.tieBreakers, std::vector{TieBreaker::difference});

  // An empty list is not the same as a key left out: leaving out tiebreakers gives the one
  // default, difference, while [] means no tie-breaker at all.
  const RulesReading none = parseRules("[standings]\ntiebreakers = []\n", "CITY.toml");
  ASSERT_EQ(none.status, RulesReading::Status::read);
  EXPECT_TRUE(none.rules.standings.tieBreakers.empty());
}

TEST(RulesFileTest, RefusesUnknownKeysAndBadValuesWithTheFileAndLine) {
  const struct {
    std::string_view text;
    std::string_view problem;
  } cases[] = {
      {"[standings]\nwin = 3\ncolour = 1\n", "CITY.toml:3: unknown key 'colour' in [standings]"},
      {"colour = 1\n", "CITY.toml:1: unknown key 'colour' in the file"},
      {"[scores]\n", "CITY.toml:1: unknown key 'scores' in the file"},
      {"standings = 3\n", "CITY.toml:1: 'standings' must be a table: [standings]"},
      {"[unavailable]\nteam = 1\n", "CITY.toml:1: 'unavailable' must be tables: [[unavailable]]"},
      {"[standings]\nrank-by = \"goals\"\n",
       "CITY.toml:2: 'rank-by' must be \"points\" or \"percentage\""},
      {"[standings]\nwin = \"3\"\n", "CITY.toml:2: 'win' must be a whole number"},
      {"[standings]\nwin = 2.5\n", "CITY.toml:2: 'win' must be a whole number"},
      {"[standings]\n\nloss = -100\n", "CITY.toml:3: 'loss' must be from -99 to 99"},
      {"[standings]\ntiebreakers = \"wins\"\n",
       "CITY.toml:2: 'tiebreakers' must be a list in brackets, such as [\"head-to-head\"]"},
      {"[standings]\ntiebreakers = [\"wins\",\n  \"goals\"]\n",
       "CITY.toml:3: unknown tie-breaker 'goals'; the tie-breakers are head-to-head, "
       "head-to-head-difference, difference, points-for, wins"},
      {"[standings]\ntiebreakers = [\"wins\", \"wins\"]\n",
       "CITY.toml:2: 'wins' is named twice in 'tiebreakers'"},
      {"[schedule]\nonce-a-week = 1\n", "CITY.toml:2: 'once-a-week' must be true or false"},
      {"[schedule]\ngame-minutes = 0\n", "CITY.toml:2: 'game-minutes' must be from 1 to 1440"},
      {"[schedule]\ntimezone = \"../../etc/passwd\"\n",
       "CITY.toml:2: 'timezone' must name a time zone, such as \"Europe/Berlin\""},
      {"[schedule]\nholidays = [\"2/30/26\"]\n",
       "CITY.toml:2: '2/30/26' is not a date such as \"7/04/26\""},
      {"[schedule]\nholidays = [\"7/4/2026\"]\n",
       "CITY.toml:2: '7/4/2026' is not a date such as \"7/04/26\""},
      {"[schedule]\nholidays = [7]\n", "CITY.toml:2: 'holidays' must be a text in quotes"},
      {"[[unavailable]]\ndates = []\n", "CITY.toml:1: [[unavailable]] needs 'team'"},
      {"[[unavailable]]\nteam = 0\ndates = []\n", "CITY.toml:2: 'team' must be from 1 to 32767"},
      {"[[closed]]\nlocation = \"\"\ndates = []\n",
       "CITY.toml:2: 'location' must have 1 to 254 characters"},
      {"[[closed]]\nlocation = \"North\"\n", "CITY.toml:1: [[closed]] needs 'dates'"},
      {"[[closed]]\nlocation = \"North\\nField\"\ndates = []\n",
       "CITY.toml:2: 'location' must hold no control character"},
      {"[[closed]]\nlocation = \"\\u266a Field\"\ndates = []\n",
       "CITY.toml:2: 'location' holds '\u266a', which a league cannot keep"},
      {"[[closed]]\nlocation = \"\\u200b\"\ndates = []\n",
       "CITY.toml:2: 'location' must have 1 to 254 characters"},
      {"[schedule]\ntimezone = \"Europe/Berlin\\u001b\"\n",
       "CITY.toml:2: 'timezone' must hold no control character"},
      {"[standings]\n\"a\\u0007b\" = 1\n", "CITY.toml:2: unknown key 'a?b' in [standings]"},
      {"[standings]\nwin = 3\nwin = 4\n",
       "CITY.toml:3: Error while parsing key-value pair: cannot redefine existing integer 'win'"},
  };
  for (const auto& [text, problem] : cases) {
    const RulesReading reading = parseRules(text, "CITY.toml");
    EXPECT_EQ(reading.status, RulesReading::Status::refused) << text;
    EXPECT_EQ(reading.problem, problem) << text;
    // A refusal hands back default rules even when good lines came before the bad one, so a caller
    // cannot pick up half a file.
    EXPECT_EQ(reading.rules, LeagueRules{}) << text;
  }
}

TEST(RulesFileTest, TheWrittenTextReadsBackAsTheSameRules) {
  LeagueRules sparse;
  // Clearing the list makes these rules differ from the defaults, which hold one tie-breaker. The
  // writer therefore has to write the empty list out; if it dropped the key, reading would bring
  // difference back.
  sparse.standings.tieBreakers.clear();
  for (const LeagueRules& rules : {everyKey(), LeagueRules{}, sparse}) {
    const RulesReading reading = parseRules(rulesText(rules), "X.toml");
    ASSERT_EQ(reading.status, RulesReading::Status::read) << reading.problem;
    EXPECT_EQ(reading.rules, rules) << rulesText(rules);
  }
}

// The league keeps its texts in code page 437 (ü is 0x81), the rules file in UTF-8: a closed
// location is held as the league's games write it, and written back as the file had it.
TEST(RulesFileTest, AClosedLocationIsHeldInTheLeaguesCodePage) {
  // The accents as TOML escapes and as the UTF-8 bytes themselves.
  const std::string escaped =
      "[[closed]]\nlocation = \"Z\\u00fcrich \\u00c9cole\"\ndates = [\"6/06/26\"]\n";
  // The literal is split after \x89 because a hex escape takes in every hex digit that follows,
  // and the c of "cole" is one. The same split is needed wherever an escape stands before that
  // word.
  const std::string text =
      "[[closed]]\nlocation = 'Z\xc3\xbcrich \xc3\x89" "cole'\ndates = ['6/06/26']\n";
  for (const std::string& written : {escaped, text}) {
    const RulesReading reading = parseRules(written, "CITY.toml");
    ASSERT_EQ(reading.status, RulesReading::Status::read) << reading.problem;
    ASSERT_EQ(reading.rules.closed.size(), 1U);
    EXPECT_EQ(reading.rules.closed[0].location, "Z\x81rich \x90" "cole");
    // The lookup is given a small z while the rules hold a capital Z, so it has to match without
    // regard to the case of that letter.
    EXPECT_TRUE(RuleCheck(reading.rules).closed("z\x81rich \x90" "cole", date(6, 6, 26)));
    EXPECT_EQ(parseRules(rulesText(reading.rules), "X.toml").rules, reading.rules);
  }
  // As the import takes it: a character the code page lacks becomes its nearest form; the length
  // counts the league's characters.
  const RulesReading nearest = parseRules(
      "[[closed]]\nlocation = \"S\u00e3o Paulo\"\ndates = []\n"
      "[[closed]]\nlocation = \"" + std::string(254, 'x').replace(0, 1, "\u00fc") +
          "\"\ndates = []\n",
      "CITY.toml");
  ASSERT_EQ(nearest.status, RulesReading::Status::read) << nearest.problem;
  EXPECT_EQ(nearest.rules.closed[0].location, "Sao Paulo");
  // The name is 254 characters in the league's code page but 255 bytes in UTF-8, since ü takes two
  // bytes there. It is accepted because the limit is applied after the conversion, not to the
  // file's bytes.
  EXPECT_EQ(nearest.rules.closed[1].location.size(), 254U);
  LeagueRules taken = nearest.rules;
  // The location in the key goes through the same conversion as one in the file: "São Paulo"
  // becomes "Sao Paulo", finds the entry held under that form, and the empty list takes it out.
  // The 254-character entry then moves up to index 0.
  EXPECT_EQ(setRule(taken, "closed.S\xc3\xa3o Paulo", "[]"), "");
  ASSERT_EQ(taken.closed.size(), 1U);
  EXPECT_EQ(taken.closed[0], nearest.rules.closed[1]);

  LeagueRules rules;
  rules.closed = {{"Z\x81rich", {date(6, 6, 26)}}};
  EXPECT_NE(rulesText(rules).find("location = 'Z\xc3\xbcrich'"), std::string::npos)
      << rulesText(rules);
  EXPECT_EQ(setRule(rules, "closed.Z\xc3\xbcrich", "[]"), "");
  EXPECT_TRUE(rules.closed.empty());

  TemporaryFolder folder;
  const std::string path = folder.path() + "/CITY.toml";
  writeWholeFile(path, text);
  const RulesReading read = readRulesFile(path, systemFileSystem());
  ASSERT_EQ(read.status, RulesReading::Status::read) << read.problem;
  // The rules equal those in the file, so the write succeeds without touching it. The text has no
  // [standings] or [schedule] table, which a rewrite would have added, so the comparison below
  // would notice one.
  ASSERT_EQ(writeRulesFile(path, read.rules, systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(path), text);
  LeagueRules changed = read.rules;
  changed.closed[0].dates.push_back(date(6, 7, 26));
  // Writing changed rules first forces a real rewrite, and the next write brings the original
  // rules back. The file then holds the writer's full layout instead of the handwritten one.
  ASSERT_EQ(writeRulesFile(path, changed, systemFileSystem()), 0);
  ASSERT_EQ(writeRulesFile(path, read.rules, systemFileSystem()), 0);
  const std::string again = readWholeFile(path);
  // The writer's text is stable: parsing it and writing it again gives the same bytes.
  EXPECT_EQ(rulesText(parseRules(again, "CITY.toml").rules), again);
  EXPECT_NE(again.find("location = 'Z\xc3\xbcrich \xc3\x89" "cole'"), std::string::npos) << again;
  EXPECT_EQ(readRulesFile(path, systemFileSystem()).rules, read.rules);
}

// One key set as the command line gives it: TOML values, bare texts and lists between commas.
TEST(RulesFileTest, SetRuleChangesOneKeyOrRefusesAndKeepsTheRules) {
  // Starts from the defaults and sets no key for tie, loss or game-minutes. The comparison with
  // everyKey() after the loop therefore also relies on the defaults being 1, 0 and 90. Team 8 is
  // given a date and then an empty list, so it must have left no entry behind by then.
  LeagueRules rules;
  const std::pair<std::string_view, std::string_view> settings[] = {
      {"standings.rank-by", "points"},
      {"standings.win", "3"},
      {"standings.tiebreakers", "head-to-head, head-to-head-difference,difference ,points-for,wins"},
      {"schedule.once-a-week", "true"},
      {"schedule.timezone", "Europe/Berlin"},
      {"schedule.holidays", "[\"7/04/26\"]"},
      {"unavailable.7", "5/16/26,5/17/26"},
      {"unavailable.8", "5/16/26"},
      {"unavailable.8", "[]"},
      {"closed.North Fld", "6/06/26"},
  };
  for (const auto& [key, value] : settings) {
    EXPECT_EQ(setRule(rules, key, value), "") << key;
  }
  EXPECT_EQ(rules, everyKey());

  const struct {
    std::string_view key;
    std::string_view value;
    std::string_view problem;
  } refusals[] = {
      {"standings.colour", "1", "unknown key 'colour' in [standings]"},
      {"standings.win", "three", "'win' must be a whole number"},
      {"standings.tiebreakers", "goals",
       "unknown tie-breaker 'goals'; the tie-breakers are head-to-head, "
       "head-to-head-difference, difference, points-for, wins"},
      {"schedule.holidays", "2/30/26", "'2/30/26' is not a date such as \"7/04/26\""},
      {"colour", "1",
       "unknown key 'colour'; the keys are standings.KEY, schedule.KEY, unavailable.TEAM and "
       "closed.LOCATION"},
      {"standings.", "1",
       "unknown key 'standings.'; the keys are standings.KEY, schedule.KEY, unavailable.TEAM and "
       "closed.LOCATION"},
      {"unavailable.Hawks", "5/16/26", "'unavailable.Hawks' needs a team number after 'unavailable.'"},
      {"unavailable.0", "5/16/26", "'team' must be from 1 to 32767"},
      {"closed.North\xea", "6/06/26", "'location' must be UTF-8 text"},
      {"closed.\nNorth", "6/06/26", "'location' must hold no control character"},
  };
  // The refusals run one after another on the same rules, which are compared after each, so a
  // setter that changed something before finding the problem would be caught at that key. The
  // value three is not TOML; it is taken as a text and then refused for not being a whole number.
  for (const auto& [key, value, problem] : refusals) {
    EXPECT_EQ(setRule(rules, key, value), problem) << key;
    EXPECT_EQ(rules, everyKey()) << key;
  }
}

TEST(RulesFileTest, AFileSayingTheSameRulesKeepsItsCommentsAndOthersAreReplacedSafely) {
  TemporaryFolder folder;
  const std::string path = folder.path() + "/CITY.toml";
  writeWholeFile(path, std::string(kEveryKey));
  EXPECT_EQ(writeRulesFile(path, everyKey(), systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(path), kEveryKey);

  // Default rules differ from what kEveryKey says, so this write has to replace the file, and the
  // handwritten comment goes with it.
  const LeagueRules changed;
  EXPECT_EQ(writeRulesFile(path, changed, systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(path), rulesText(changed));

  ::chmod(path.c_str(), 0444);
  // The file now holds the default rules, so this write cannot end early as already up to date and
  // has to meet the read-only mode. The refusal leaves the earlier content whole.
  EXPECT_EQ(writeRulesFile(path, everyKey(), systemFileSystem()), kReadOnlyFile);
  EXPECT_EQ(readWholeFile(path), rulesText(changed));
}

TEST(RulesFileTest, AFileThatCannotBeReadIsRefusedAndNoFileIsNoRules) {
  TemporaryFolder folder;
  const std::string path = folder.path() + "/CITY.toml";
  EXPECT_EQ(readRulesFile(path, systemFileSystem()).status, RulesReading::Status::none);
  ::mkdir(path.c_str(), 0755);
  // A folder under the rules file's name is refused with a reason rather than taken as no rules,
  // because the name does exist.
  const RulesReading folderReading = readRulesFile(path, systemFileSystem());
  EXPECT_EQ(folderReading.status, RulesReading::Status::refused);
  EXPECT_EQ(folderReading.problem, fileProblem(path, EISDIR));
  ::rmdir(path.c_str());
  // One byte over the limit: 1,048,577 bytes. Filled with '#', the text would be a single valid
  // TOML comment, so the size is the sole ground for refusing it.
  writeWholeFile(path, std::string((1 << 20) + 1, '#'));
  EXPECT_EQ(readRulesFile(path, systemFileSystem()).problem, "'" + path + "' is larger than 1 MiB");
  writeWholeFile(path, "[standings]\nwin = \xff\n");
  EXPECT_EQ(readRulesFile(path, systemFileSystem()).status, RulesReading::Status::refused);
}

// A league of no teams and no games saved as CITY.LGE in a folder of its own.
class SavedLeagueTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture. The name is set first because the save writes to it, and
  // the league has no rules yet, so no .toml file is made.
  void SetUp() override {
    file.setFileName(base);
    setLeagueName(league, "City League");
    ASSERT_EQ(file.save(league).status, 0);
  }

  TemporaryFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  const std::string base = folder.path() + "/CITY";
  LeagueFile file;
  League league;
};

TEST_F(SavedLeagueTest, TheLeagueFileReadsAndSavesItsRulesBesideIt) {
  EXPECT_FALSE(nameExists(systemFileSystem(), base + ".toml")) << "no rules, no rules file";

  ASSERT_EQ(file.load(league).status, kLoaded);
  EXPECT_FALSE(league.rules.has_value());

  writeWholeFile(base + ".toml", std::string(kEveryKey));
  const LoadResult withRules = file.load(league);
  EXPECT_EQ(withRules.rulesProblem, "");
  ASSERT_TRUE(league.rules.has_value());
  EXPECT_EQ(*league.rules, everyKey());

  league.rules->standings.win = 2;
  ASSERT_EQ(file.save(league).status, 0);
  EXPECT_EQ(readWholeFile(base + ".toml"), rulesText(*league.rules));

  writeWholeFile(base + ".toml", "[standings]\nwin = true\n");
  // A refused rules file does not stop the league from loading. The status is still kLoaded, the
  // reason comes back in rulesProblem, and the rules held from the earlier load are cleared rather
  // than kept.
  const LoadResult refused = file.load(league);
  EXPECT_EQ(refused.status, kLoaded);
  EXPECT_EQ(refused.rulesProblem, base + ".toml:2: 'win' must be a whole number");
  EXPECT_FALSE(league.rules.has_value());
  EXPECT_EQ(league.leagueName, "City League");
}

// A rules file edited by hand while the league is open stays as edited when the league is saved
// with the rules it was read with; rules changed in the program, or saved under another name,
// are written.
TEST_F(SavedLeagueTest, SaveWritesTheRulesOnlyWhenTheyAreNotWhatTheFileHeld) {
  writeWholeFile(base + ".toml", "[standings]\nwin = 2\n");
  ASSERT_EQ(file.load(league).rulesProblem, "");
  writeWholeFile(base + ".toml", "[standings]\nwin = 5\n");
  // The league in memory still has win = 2 while the file says 5. The save compares the rules with
  // those it read, finds them unchanged and leaves the edit alone.
  ASSERT_EQ(file.save(league).status, 0);
  EXPECT_EQ(readWholeFile(base + ".toml"), "[standings]\nwin = 5\n");

  league.rules->standings.tie = 0;
  // With tie changed, the whole file is written from memory, so win = 5 is replaced by the
  // league's win = 2.
  ASSERT_EQ(file.save(league).status, 0);
  EXPECT_EQ(readWholeFile(base + ".toml"), rulesText(*league.rules));

  // The rules are unchanged since the last save, but nothing exists under the new name yet, so
  // they have to be written there.
  file.setFileName(folder.path() + "/TOWN");
  ASSERT_EQ(file.save(league).status, 0);
  EXPECT_EQ(readWholeFile(folder.path() + "/TOWN.toml"), rulesText(*league.rules));
}

// Rules changed in the program when a signal ends it are kept beside the recovery and come back
// with the recovered league, which Save then writes; unchanged rules keep nothing there, and a
// rules file refused at the recovery's open is named as at any open.
TEST_F(SavedLeagueTest, TheRecoveryKeepsRulesChangedInTheProgram) {
  writeWholeFile(base + ".toml", "[standings]\nwin = 2\n");
  ASSERT_EQ(file.load(league).rulesProblem, "");
  const std::string kept = file.recoveryPath() + ".toml";
  ASSERT_EQ(file.saveRecovery(league), 0);
  EXPECT_FALSE(nameExists(systemFileSystem(), kept)) << "rules as on disk";

  league.rules->standings.win = 3;
  ASSERT_EQ(file.saveRecovery(league), 0);
  EXPECT_EQ(readWholeFile(base + ".toml"), "[standings]\nwin = 2\n");
  // A second LeagueFile stands in for the program started again: it shares nothing with the first
  // but the files on disk.
  LeagueFile recovered;
  recovered.setFileName(base);
  League back;
  ASSERT_EQ(recovered.loadRecovery(back).rulesProblem, "");
  ASSERT_TRUE(back.rules.has_value());
  EXPECT_EQ(*back.rules, *league.rules);
  ASSERT_EQ(recovered.save(back).status, 0);
  EXPECT_EQ(readWholeFile(base + ".toml"), rulesText(*league.rules));
  recovered.noteRecoverySeen(true);
  // Removing the recovery has to take the rules kept beside it along.
  recovered.removeRecovery();
  EXPECT_FALSE(nameExists(systemFileSystem(), kept));

  // The league still differs from the rules this LeagueFile read, so they are kept again. Even so,
  // the refused file beside the league wins at the recovery's load: its problem is reported, and
  // the rules `back` held from the load before are cleared.
  ASSERT_EQ(file.saveRecovery(league), 0);
  writeWholeFile(base + ".toml", "[standings]\nwin = true\n");
  EXPECT_EQ(recovered.loadRecovery(back).rulesProblem,
            base + ".toml:2: 'win' must be a whole number");
  EXPECT_FALSE(back.rules.has_value());
}

TEST_F(SavedLeagueTest, ARulesFileThatCannotBeWrittenKeepsTheLeagueFileAsItWas) {
  const std::string old = readWholeFile(base + ".LGE");
  // An empty file reads as default rules, which differ from everyKey(), so the save really has to
  // write it and runs into the read-only mode.
  writeWholeFile(base + ".toml", "");
  ::chmod((base + ".toml").c_str(), 0444);
  // The new name would change the bytes of the .LGE file if it were written, which lets the last
  // comparison show that it was not.
  setLeagueName(league, "New");
  league.rules = everyKey();
  const SaveResult saved = file.save(league);
  EXPECT_EQ(saved.status, 1);
  EXPECT_EQ(saved.refusal, fileProblem(base + ".toml", kReadOnlyFile));
  EXPECT_EQ(readWholeFile(base + ".LGE"), old);
}

// Rules about to be written over a rules file another program changed since the league read or
// wrote it are told, on a file system whose clock tick has not ended (so only the bytes tell an
// edit in place): an edit, a file put in its place, a file gone or one that appeared. Rules left
// as the file held them are never about to be written, and the file is left as edited.
TEST_F(SavedLeagueTest, RulesAboutToOverwriteAnotherProgramsEditAreTold) {
  const std::string rules = base + ".toml";
  // Overwrites the first 19 bytes, "[standings]" with its line end and "win = 5", without
  // truncating. The file stays the same one with the same length, and only the digit differs.
  const auto editInPlace = [&rules] {
    std::fstream(rules, std::ios::in | std::ios::out | std::ios::binary)
        .write("[standings]\nwin = 5", 19);
  };
  // `fileAtLoad` says whether a rules file exists when the league is opened, `changedInProgram`
  // whether its rules then differ from the file's, and `told` what rulesChangedOnDisk must answer
  // after `change` has run.
  struct Case {
    const char* what;
    bool fileAtLoad;
    bool changedInProgram;
    std::function<void()> change;
    bool told;
  };
  const Case cases[] = {
      {"left alone", true, true, [] {}, false},
      {"edited in place", true, true, editInPlace, true},
      {"replaced", true, true,
       [&rules] {
         writeWholeFile(rules + ".new", "[standings]\nwin = 5\n");
         ASSERT_EQ(std::rename((rules + ".new").c_str(), rules.c_str()), 0);
       },
       true},
      {"removed", true, true, [&rules] { ASSERT_EQ(::unlink(rules.c_str()), 0); }, true},
      {"appeared", false, true, [&rules] { writeWholeFile(rules, "[standings]\nwin = 5\n"); },
       true},
      {"edited, rules as read", true, false, editInPlace, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(rules.c_str());
    if (c.fileAtLoad) writeWholeFile(rules, "[standings]\nwin = 2\n");
    // A new file system and LeagueFile for each case, so that no stamp is carried over from the
    // case before.
    TestFileSystem frozen;
    frozen.freezeTimes = true;
    LeagueFile opened(frozen);
    opened.setFileName(base);
    ASSERT_EQ(opened.load(league).rulesProblem, "");
    if (c.changedInProgram) league.rules = everyKey();
    c.change();
    const std::string edited = readWholeFile(rules);
    EXPECT_EQ(opened.rulesChangedOnDisk(league), c.told);
    // Saving now would overwrite the other program's edit, so the cases that are told end here. Of
    // the others, "left alone" must end with the program's rules and "edited, rules as read" with
    // the edit.
    if (c.told) continue;
    ASSERT_EQ(opened.save(league).status, 0);
    EXPECT_EQ(readWholeFile(rules), c.changedInProgram ? rulesText(everyKey()) : edited);
  }
}

// The stamp of the rules a save wrote, or found already in the file, is of that file: an edit
// after it is told, and after the stamp of the file as it is now (the user agreed to overwrite it)
// the edit is no longer told.
TEST_F(SavedLeagueTest, TheRulesStampIsOfTheFileASaveWroteOrAgreedTo) {
  const std::string rules = base + ".toml";
  TestFileSystem frozen;
  frozen.freezeTimes = true;
  LeagueFile opened(frozen);
  opened.setFileName(base);
  ASSERT_EQ(opened.load(league).status, kLoaded);
  league.rules = everyKey();
  EXPECT_FALSE(opened.rulesChangedOnDisk(league)) << "no file at the load, none now";
  ASSERT_EQ(opened.save(league).status, 0);
  // Makes the rules differ from those just saved. Without a pending change nothing would be about
  // to be written, and the answer would be false whatever had happened to the file.
  league.rules->standings.win = 4;
  EXPECT_FALSE(opened.rulesChangedOnDisk(league));
  std::string text = readWholeFile(rules);
  // The replacement is as long as what it replaces, so size and frozen times stay the same and the
  // bytes alone reveal the edit.
  text.replace(text.find("win = 3"), 7, "win = 7");
  std::fstream(rules, std::ios::in | std::ios::out | std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  EXPECT_TRUE(opened.rulesChangedOnDisk(league));
  // Takes the file as it is now for the known state, so the save below may replace win = 7 with
  // the league's win = 4.
  opened.setRulesStamp(opened.rulesStampOnDisk());
  EXPECT_FALSE(opened.rulesChangedOnDisk(league));
  ASSERT_EQ(opened.save(league).status, 0);
  EXPECT_EQ(readWholeFile(rules), rulesText(*league.rules));
}

// Rules kept beside the recovery are to overwrite the rules file as it was before the signal:
// the recovered league's Save is told of an edit made since, and of none when it was left alone.
TEST_F(SavedLeagueTest, RecoveredRulesAreToldOfAnEditSinceTheSignal) {
  const std::string rules = base + ".toml";
  for (const bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "edited" : "left alone");
    writeWholeFile(rules, "[standings]\nwin = 2\n");
    ASSERT_EQ(file.load(league).rulesProblem, "");
    league.rules->standings.win = 3;
    ASSERT_EQ(file.saveRecovery(league), 0);
    if (edited) writeWholeFile(rules, "[standings]\nwin = 5\ntie = 0\n");
    LeagueFile recovered;
    recovered.setFileName(base);
    League back;
    // The recovery is loaded after the edit, so a stamp taken now would already match the edited
    // file and hide it. The comparison has to go back to the file as it was when the recovery was
    // saved.
    ASSERT_EQ(recovered.loadRecovery(back).rulesProblem, "");
    EXPECT_EQ(recovered.rulesChangedOnDisk(back), edited);
    // Clears the recovery and its kept rules so that the second pass starts without them.
    recovered.noteRecoverySeen(true);
    recovered.removeRecovery();
  }
}

}  // namespace
