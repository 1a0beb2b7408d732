/*
 * Checks readLeague against expected leagues and against referenceReadLeague, a second reading of
 * the same bytes. Most tests hand a file's bytes to loadEveryWay, which loads them whole, by the
 * reference and in small chunks, and compares the LoadResult and the text from describeLeague.
 * Each of those loads starts from a league that holds old records, so anything left over shows up
 * in that text. Tables of small files pin down damage, odd input and cut texts; random files then
 * look for differences no table names.
 */
#include "leaguefile/leaguereader.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "leaguefile/leaguedescription.h"
#include "leaguefile/referencereader.h"
#include "leaguefile/testfilesystem.h"
#include "model/division.h"

// GoogleTest finds this printer by the type of its argument, so it stands in the namespace of
// LoadResult and not in the unnamed one below.
void PrintTo(const LoadResult& result, std::ostream* out) {
  *out << "{status " << result.status << ", damage " << static_cast<int>(result.damage) << ", line "
       << result.line << ", cut";
  for (const CutField& cut : result.cutFields) *out << " [" << cutFieldText(cut) << "]";
  *out << "}";
}

namespace {

struct Loaded {
  LoadResult result;
  std::string league;
};

// A league that a load must empty completely.
void fillWithOldLeague(League& league) {
  // Each part of the league gets one entry, so a part that is not emptied changes the description.
  // An old team can also do harm by keeping a new one out: the case "TT9" below reads a team 9,
  // which this one would block.
  league.teams.insert(Team(9, "Old", "", "", ""), compareTeams);
  Date date;
  setCalendar(date, 1, 1, 90);
  Time time;
  setTime(time, 1, 0, DayHalf::pm);
  league.games.insert(Game(date, time, 9, 9), compareGames);
  setLeagueName(league, "Old League");
  addDivision(league, Division("Old", "Old"));
}

Loaded loadCut(const std::string& bytes, std::size_t chunk, std::size_t piece) {
  League league;
  fillWithOldLeague(league);
  MemorySource source(bytes, piece);
  const LoadResult result = readLeague(source, league, chunk);
  return {result, describeLeague(league)};
}

Loaded loadByReference(const std::string& bytes) {
  League league;
  fillWithOldLeague(league);
  const LoadResult result = referenceReadLeague(bytes, league);
  return {result, describeLeague(league)};
}

// Loads the bytes in one piece and cut into small chunks, and holds each
// result against the plain stream reading of the same bytes.
Loaded loadEveryWay(const std::string& bytes) {
  const Loaded whole = loadCut(bytes, LeagueInput::kChunkSize, bytes.size() + 1);
  const Loaded reference = loadByReference(bytes);
  EXPECT_EQ(whole.result, reference.result);
  EXPECT_EQ(whole.league, reference.league);
  // A game is read in one pass only when at least 18 characters, its fixed part, lie ahead in the
  // chunk. Chunks of at most 16 bytes fall short of that, so these loads take games step by step,
  // while the whole load above can take them in one pass.
  for (const std::size_t chunk : {1, 2, 5, 16}) {
    SCOPED_TRACE("chunk " + std::to_string(chunk));
    const Loaded cut = loadCut(bytes, chunk, 3);
    EXPECT_EQ(cut.result, whole.result);
    EXPECT_EQ(cut.league, whole.league);
  }
  return whole;
}

const std::string kEmptyLeague = "league |\n";

TEST(LeagueReaderTest, TheWorkedExampleLoadsWithItsRecords) {
  League league;
  const std::string bytes = readWholeFile("testdata/CITY.LGE");
  MemorySource source(bytes);
  ASSERT_EQ(readLeague(source, league), LoadResult{});

  // A team made from its number alone serves as the key; find returns 0 when the list holds it and
  // fills in the rest.
  Team hawks(1);
  ASSERT_EQ(league.teams.find(hawks, compareTeams), 0);
  EXPECT_EQ(hawks.name, "Hawks");
  EXPECT_EQ(hawks.coach, "R.T.");
  EXPECT_EQ(hawks.phone, "555-0101");
  EXPECT_EQ(hawks.comment, "champions");
  EXPECT_EQ(hawks.won, 1);
  EXPECT_EQ(hawks.lost, 0);
  EXPECT_EQ(hawks.tied, 0);
  EXPECT_EQ(hawks.pointsFor, 21);
  EXPECT_EQ(hawks.pointsAgainst, 14);
  EXPECT_EQ(hawks.percentage, 1.0F);
  Team lions(2);
  ASSERT_EQ(league.teams.find(lions, compareTeams), 0);
  EXPECT_EQ(lions.won, 0);
  EXPECT_EQ(lions.lost, 1);
  EXPECT_EQ(lions.pointsFor, 14);
  EXPECT_EQ(lions.pointsAgainst, 21);
  EXPECT_EQ(lions.percentage, 0.0F);

  // In a described game the first number is the kind of date (1 calendar, 2 week), w is the week,
  // the next number the half of the day (1 am, 2 pm), and the one after the teams tells whether it
  // was played. Percentages are hexadecimal, so they compare exactly: 0x1p+0 is 1.
  EXPECT_EQ(loadEveryWay(bytes).league,
            "team 1 Hawks|R.T.|555-0101|champions| 1-0-0 21:14 0x1p+0\n"
            "team 2 Lions|||new team| 0-1-0 14:21 0x0p+0\n"
            "game 1 3/5/92 w0 2 7:30 1 v 2 1 21-14 North Field|opening day|\n"
            "game 1 3/12/92 w0 1 10:0 2 v 1 0 0-0 South Field||\n"
            "league City League|\n"
            "division East|North| 1 2\n");
}

TEST(LeagueReaderTest, HandMadeOdditiesAreReadAsTheLayoutSays) {
  // Team 3 wins 10-7 at home and ties 3-3 away, so it has 13 points for, 10 against and (1 + 0.5)
  // / 2 = 0.75, printed 0x1.8p-1; team 4 gets 0.5 / 2 = 0.25, printed 0x1p-2. A week date leaves
  // month, day and year at 0.
  EXPECT_EQ(loadEveryWay(readWholeFile("testdata/WEEKS.LGE")).league,
            "team 3 Owls|Pat Lee|555-0303|| 1-0-1 13:10 0x1.8p-1\n"
            "team 4 Lions|Sam Roe|555-0404|late entry| 0-1-1 10:13 0x1p-2\n"
            "game 2 0/0/0 w1 2 7:0 3 v 4 1 10-7 Gym|first|\n"
            "game 2 0/0/0 w2 2 7:0 4 v 3 1 3-3 Gym||\n"
            "game 2 0/0/0 w3 2 7:0 3 v 4 0 0-0 Park||\n"
            "league Weekly League|\n"
            "division |Open| 3 4\n");
}

TEST(LeagueReaderTest, AGameBeforeItsTeamsCountsForThem) {
  // readLeague only collects results while it reads and adds them up after the end record, so by
  // then both teams are known wherever their records stand.
  EXPECT_EQ(loadEveryWay(readWholeFile("testdata/ORDER.LGE")).league,
            "team 1 Hawks|||| 1-0-0 21:14 0x1p+0\n"
            "team 2 Lions|||| 0-1-0 14:21 0x0p+0\n"
            "game 1 3/5/92 w0 2 7:30 1 v 2 1 21-14 North Field||\n"
            "league Order League|\n"
            "division East|North| 1 2\n");
}

TEST(LeagueReaderTest, ACutOffFileIsDamagedAndLeavesNothing) {
  const Loaded loaded = loadEveryWay(readWholeFile("testdata/CUTOFF.LGE"));
  EXPECT_EQ(loaded.result, (LoadResult{kDamaged, Damage::endMissing, 25}));
  EXPECT_EQ(loaded.league, kEmptyLeague);
}

// One damaged file per way a file can be damaged: what stops the reading
// and on which line.
TEST(LeagueReaderTest, DamageStopsTheReadingWhereItIs) {
  const std::string team = "T 1 Hawks|R.T.|555-0101|champions|\r\n";
  const std::string game = "G P  3/05/92  7:30pm 1 2 21 14 North Field|opening day|\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    Damage damage;
    int line;
  };
  const Case cases[] = {
      {"empty file", "", Damage::endMissing, 1},
      {"blank lines only", "\r\n\r\n  ", Damage::endMissing, 3},
      {"no end record", team + game, Damage::endMissing, 3},
      {"cut in a text", team + "T 2 Lions|", Damage::endMissing, 2},
      {"cut after a record letter", team + "G", Damage::endMissing, 2},
      {"cut in a date", "G P  3/0", Damage::endMissing, 1},
      {"cut in a time", "G P  3/05/92  7:3", Damage::endMissing, 1},
      {"cut before the half", "G P  3/05/92  7:30", Damage::endMissing, 1},
      {"cut after a sign", "T -", Damage::endMissing, 1},
      {"team number missing", team + "T Lions||||\r\nE", Damage::badNumber, 2},
      {"team number too large", "\r\nT 32768 Lions||||\r\nE", Damage::badNumber, 2},
      {"team number too small", "T -32769 Lions||||\r\nE", Damage::badNumber, 1},
      {"month missing", team + "G P  x/05/92  7:30pm 1 2 21 14 F||\r\nE", Damage::badDate, 2},
      {"day missing", "G P  3/xx/92  7:30pm 1 2 21 14 F||\r\nE", Damage::badDate, 1},
      {"year missing", "G P  3/05/xx  7:30pm 1 2 21 14 F||\r\nE", Damage::badDate, 1},
      {"week missing", "G N Week xx  7:30pm 1 2 F||\r\nE", Damage::badDate, 1},
      {"hour missing", "G P  3/05/92  x:30pm 1 2 21 14 F||\r\nE", Damage::badTime, 1},
      {"minute missing", "G P  3/05/92  7:xxpm 1 2 21 14 F||\r\nE", Damage::badTime, 1},
      {"home team missing", "G N  3/05/92  7:30pm x 2 F||\r\nE", Damage::badNumber, 1},
      {"visitor missing", "G N  3/05/92  7:30pm 1 F||\r\nE", Damage::badNumber, 1},
      {"score missing", team + game + "G P  3/05/92  8:30pm 1 2 21 F||\r\nE", Damage::badNumber, 3},
      {"a number over a line end", "G P  3/05/92  7:30pm 1\r\n\r\n 2 x", Damage::badNumber, 3},
      {"division list without its end", "D East|North| 1 2\r\nE", Damage::badNumber, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = loadEveryWay(c.bytes);
    EXPECT_EQ(loaded.result, (LoadResult{kDamaged, c.damage, c.line}));
    EXPECT_EQ(loaded.league, kEmptyLeague);
  }
}

// The worked example cut short after every one of its bytes: each cut file
// ends before its end record, on the line where it was cut.
TEST(LeagueReaderTest, EveryCutOfAFileIsDamagedOnItsLastLine) {
  // The file must end with the E of its end record: were there a byte after it, the longest cut
  // would still hold the E and load without damage.
  const std::string whole = readWholeFile("testdata/CITY.LGE");
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::string cut = whole.substr(0, length);
    SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
    const int lines = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1;
    EXPECT_EQ(loadEveryWay(cut).result, (LoadResult{kDamaged, Damage::endMissing, lines}));
  }
}

// The worked example with one character of a number changed: the damage
// names the field and its line.
TEST(LeagueReaderTest, ASpoiledNumberIsDamageOfItsField) {
  const std::string whole = readWholeFile("testdata/CITY.LGE");
  struct Case {
    const char* spoiled;  // the text in the file whose first character is spoiled
    Damage damage;
    int line;
  };
  // The first match in the file is the one spoiled, so each text must be long enough not to match
  // earlier. "0\r\nE" picks the 0 that ends the division's team list.
  const Case cases[] = {
      {"1 Hawks", Damage::badNumber, 1},   {"2 Lions", Damage::badNumber, 2},
      {"3/05/92", Damage::badDate, 3},     {"05/92", Damage::badDate, 3},
      {"92  7", Damage::badDate, 3},       {"7:30pm", Damage::badTime, 3},
      {"30pm", Damage::badTime, 3},        {"1 2 21", Damage::badNumber, 3},
      {"2 21 14", Damage::badNumber, 3},   {"21 14", Damage::badNumber, 3},
      {"14 North", Damage::badNumber, 3},  {"10:00am", Damage::badTime, 4},
      {"2 1 South", Damage::badNumber, 4}, {"1 South", Damage::badNumber, 4},
      {"1 2 0", Damage::badNumber, 6},     {"0\r\nE", Damage::badNumber, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoiled);
    std::string spoiled = whole;
    const std::size_t at = spoiled.find(c.spoiled);
    ASSERT_NE(at, std::string::npos);
    // An x is no digit, sign or white space, and input remains after it, so the reader reports the
    // damage of the field and not a missing end.
    spoiled[at] = 'x';
    const Loaded loaded = loadEveryWay(spoiled);
    EXPECT_EQ(loaded.result, (LoadResult{kDamaged, c.damage, c.line}));
    EXPECT_EQ(loaded.league, kEmptyLeague);
  }
}

// Gives its bytes on the first read and fails with -1 on each later one. Only what fits the first
// buffer is served, so the bytes must be no longer than a chunk.
class FailingSource final : public ByteSource {
 public:
  explicit FailingSource(std::string bytes) : bytes_(std::move(bytes)) {}
  long read(char* buffer, std::size_t size) override {
    if (served_) return -1;
    served_ = true;
    MemorySource source(bytes_);
    return source.read(buffer, size);
  }

 private:
  std::string bytes_;
  bool served_ = false;
};

TEST(LeagueReaderTest, AnInputThatCannotBeReadIsDamaged) {
  League league;
  fillWithOldLeague(league);
  FailingSource source("T 1 Hawks||||\r\nT 2 Li");
  EXPECT_EQ(readLeague(source, league), (LoadResult{kDamaged, Damage::unreadable, 2}));
  EXPECT_EQ(describeLeague(league), kEmptyLeague);
}

// What the reading makes of records that the lists refuse, of odd spacing
// and of fields the layout does not expect.
TEST(LeagueReaderTest, ReadsEachRecordAsTheStreamStepsGo) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string league;
    std::vector<CutField> control{};  // the texts that hold a control byte
  };
  const Case cases[] = {
      {"the empty league", "L |\r\nE", kEmptyLeague},
      {"line feeds alone end lines", "T 1 A||||\nL N|\nE",
       "team 1 A|||| 0-0-0 0:0 0x1p-1\nleague N|\n"},
      {"the first team of a number wins", "T 1 A||||\r\nT 1 B||||\r\nE",
       "team 1 A|||| 0-0-0 0:0 0x1p-1\n" + kEmptyLeague},
      {"the last league name wins", "L One|\r\nL Two|\r\nE", "league Two|\n"},
      {"a repeated division is dropped", "D C|D| 1 0\r\nD C|D| 2 0\r\nE",
       kEmptyLeague + "division C|D| 1\n"},
      {"a repeated team number is dropped", "D C|D| 5 3 5 -2 0\r\nE",
       kEmptyLeague + "division C|D| -2 3 5\n"},
      {"a division without teams", "D C|D| 0\r\nE", kEmptyLeague + "division C|D|\n"},
      {"a repeated game counts for nobody",
       "T 1 A||||\r\nT 2 B||||\r\nG P  3/05/92  7:30pm 1 2 21 14 X||\r\n"
       "G P  3/05/92  7:30pm 1 2 3 40 Y||\r\nE",
       "team 1 A|||| 1-0-0 21:14 0x1p+0\nteam 2 B|||| 0-1-0 14:21 0x0p+0\n"
       "game 1 3/5/92 w0 2 7:30 1 v 2 1 21-14 X||\n" +
           kEmptyLeague},
      {"a game with a missing team counts for nobody",
       "T 1 A||||\r\nG P  3/05/92  7:30pm 1 7 21 14 X||\r\nE",
       "team 1 A|||| 0-0-0 0:0 0x1p-1\ngame 1 3/5/92 w0 2 7:30 1 v 7 1 21-14 X||\n" + kEmptyLeague},
      {"a team playing itself keeps the visiting side",
       "T 1 A||||\r\nG P  3/05/92  7:30pm 1 1 21 14 X||\r\nE",
       "team 1 A|||| 0-1-0 14:21 0x0p+0\ngame 1 3/5/92 w0 2 7:30 1 v 1 1 21-14 X||\n" +
           kEmptyLeague},
      {"unknown letters are skipped with the character after them",
       "x T 1 A||||\r\n?? ZZ L N|\r\nE", "team 1 A|||| 0-0-0 0:0 0x1p-1\nleague N|\n"},
      {"everything after the end record is ignored", "L N|\r\nE\r\nT 1 A||||\r\n garbage 7",
       "league N|\n"},
      {"the end record needs no blank after it", "EL N|", kEmptyLeague},
      {"leading zeros, signs and tabs", "T\t+007 A||||\r\nT -0 B||||\r\nE",
       "team 0 B|||| 0-0-0 0:0 0x1p-1\nteam 7 A|||| 0-0-0 0:0 0x1p-1\n" + kEmptyLeague},
      {"the character after the letter is skipped whatever it is", "TT9 A||||\r\nE",
       "team 9 A|||| 0-0-0 0:0 0x1p-1\n" + kEmptyLeague},
      {"any half but a is pm", "G N  3/05/92  7:30xx 1 2 F||\r\nE",
       "game 1 3/5/92 w0 2 7:30 1 v 2 0 0-0 F||\n" + kEmptyLeague},
      {"a state other than P is not played", "G Q  3/05/92  7:30am 1 2 F||\r\nE",
       "game 1 3/5/92 w0 1 7:30 1 v 2 0 0-0 F||\n" + kEmptyLeague},
      {"line ends inside a text are part of it",
       "L Two\r\nLines|\r\nE",
       "league Two\r\nLines|\n",
       {{1, TextField::leagueName}}},
      {"a control byte is kept and named with the line its text starts on",
       "T 1 A||||\r\nG N  3/05/92  7:30pm 1 2 F\x1B[2J|ok|\r\nT 2 B|x\ry|\x7F||\r\nE",
       "team 1 A|||| 0-0-0 0:0 0x1p-1\nteam 2 B|x\ry|\x7F|| 0-0-0 0:0 0x1p-1\n"
       "game 1 3/5/92 w0 2 7:30 1 v 2 0 0-0 F\x1B[2J|ok|\n" +
           kEmptyLeague,
       {{2, TextField::gameLocation}, {3, TextField::teamCoach}, {3, TextField::teamPhone}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = loadEveryWay(c.bytes);
    LoadResult expected;
    expected.controlFields = c.control;
    EXPECT_EQ(loaded.result, expected);
    EXPECT_EQ(loaded.league, c.league);
  }
}

// A text field longer than the file keeps is cut to 254 characters and the
// reading goes on after the field's own bar: no field or record after it
// moves. Each cut is listed with the line the field starts on.
TEST(LeagueReaderTest, ALongFieldIsCutAndShiftsNothing) {
  // The repeating alphabet shows where a text was cut: the last character kept has index 253, and
  // 253 % 26 is 19, so the kept part ends in t.
  const std::string letters300 = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
    return text;
  }();
  const std::string kept = letters300.substr(0, 254);
  // E is the letter of the end record, so if the 446 characters past the limit were read as
  // records, the file would end there and team 2 would be missing.
  const std::string long700(700, 'E');
  struct Case {
    const char* what;
    std::string bytes;
    std::string league;
    std::vector<CutField> cuts;
    std::vector<CutField> control{};
  };
  const Case cases[] = {
      {"a name of 300 characters",
       "T 1 " + letters300 + "|c|p|x|\r\nE",
       "team 1 " + kept + "|c|p|x| 0-0-0 0:0 0x1p-1\n" + kEmptyLeague,
       {{1, TextField::teamName}}},
      {"a field of 255 characters is one too many",
       "L " + letters300.substr(0, 255) + "|\r\nE",
       "league " + kept + "|\n",
       {{1, TextField::leagueName}}},
      {"a field of 254 characters is kept whole",
       "L " + kept + "|\r\nE",
       "league " + kept + "|\n",
       {}},
      {"a comment of 700 end letters ends no file",
       "T 1 A|||" + long700 + "|\r\nT 2 B||||\r\nL N|\r\nE",
       "team 1 A|||" + std::string(254, 'E') +
           "| 0-0-0 0:0 0x1p-1\nteam 2 B|||| 0-0-0 0:0 0x1p-1\n" + "league N|\n",
       {{1, TextField::teamComment}}},
      {"every text field of every record",
       "T 1 " + letters300 + "|" + letters300 + "|" + letters300 + "|" + letters300 +
           "|\r\nG N  3/05/92  7:30pm 1 2 " + letters300 + "|" + letters300 + "|\r\nL " +
           letters300 + "|\r\nD " + letters300 + "|" + letters300 + "| 1 0\r\nE",
       "team 1 " + kept + "|" + kept + "|" + kept + "|" + kept + "| 0-0-0 0:0 0x1p-1\n" +
           "game 1 3/5/92 w0 2 7:30 1 v 2 0 0-0 " + kept + "|" + kept + "|\nleague " + kept +
           "|\ndivision " + kept + "|" + kept + "| 1\n",
       {{1, TextField::teamName},
        {1, TextField::teamCoach},
        {1, TextField::teamPhone},
        {1, TextField::teamComment},
        {2, TextField::gameLocation},
        {2, TextField::gameComment},
        {3, TextField::leagueName},
        {4, TextField::conferenceName},
        {4, TextField::divisionName}}},
      {"a field names the line it starts on",
       "L Two\r\nLines" + letters300 + "|\r\nE",
       "league " + ("Two\r\nLines" + letters300).substr(0, 254) + "|\n",
       {{1, TextField::leagueName}},
       {{1, TextField::leagueName}}},
      {"the rest of a line is skipped however long",
       "T 1 A||||" + letters300 + letters300 + "\r\nL N|\r\nE",
       "team 1 A|||| 0-0-0 0:0 0x1p-1\nleague N|\n",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = loadEveryWay(c.bytes);
    EXPECT_EQ(loaded.result, (LoadResult{kLoaded, Damage::none, 0, c.cuts, 0, c.control}));
    EXPECT_EQ(loaded.league, c.league);
  }
}

TEST(LeagueReaderTest, ADamagedFileListsNoCutFields) {
  const std::string bytes = "T 1 " + std::string(300, 'n') + "||||\r\nT x";
  EXPECT_EQ(loadEveryWay(bytes).result, (LoadResult{kDamaged, Damage::badNumber, 2, {}}));
}

// Random files, some of them damaged, read by the fast reader and by the
// plain stream reading must give the same league and the same result.
std::string randomLeagueText(std::mt19937& random) {
  // `n` must be above zero, or the remainder is undefined; the picks from the size of `bytes`
  // below therefore check first that it is not empty.
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto number = [&]() -> std::string {
    // 40000 does not fit 16 bits and x is no number, so these damage the file. 32767 and -32768
    // are the ends of the range, a 0 ends a division's list early, and a plus sign sends a game to
    // the steps. The usual numbers run only from 1 to 6, so that teams repeat and games often find
    // theirs.
    const char* odd[] = {"0", "-3", "007", "32767", "-32768", "40000", "+2", "x"};
    return pick(8) == 0 ? odd[pick(8)] : std::to_string(1 + pick(6));
  };
  auto text = [&]() -> std::string {
    const char* texts[] = {
        "", "Hawks", "a b", "line\r\nend", "tab\t", std::string(260, 'q').c_str()};
    const int which = pick(6);
    // The long text has 250 to 261 characters, on both sides of the limit: 254 stays whole, 255 is
    // cut.
    return which == 5 ? std::string(250 + pick(12), 'q') : texts[which];
  };
  auto form = [](const char* format, int a, int b, int c) {
    char formed[64];
    std::snprintf(formed, sizeof formed, format, a, b, c);
    return std::string(formed);
  };
  // Mostly the written forms, some of them odd.
  auto date = [&]() -> std::string {
    switch (pick(6)) {
      case 0:
        return form("Week %02d ", pick(120) - 10, 0, 0);
      case 1:
        // After the W the reader skips past the next blank, so this number is not the one it
        // takes: "W3 12:30pm" gives week 12 and then fails at the colon, where the hour should be.
        return "W" + number();
      case 2:
        return " " + std::to_string(1 + pick(3)) + "/" + std::to_string(pick(3)) + "/9";
      default:
        // Month 13, day 0 and year 100 can come up. The reader does not hold them against a
        // calendar, but a year of three digits breaks the fixed columns of the one-pass reading.
        return form("%2d/%02d/%02d", pick(14), pick(32), pick(101));
    }
  };
  auto time = [&]() -> std::string {
    // An a without its m makes the reader skip two characters in search of one: the blank and the
    // first character of the home team's number.
    const char* halves[] = {"am", "pm", "xm", "a"};
    if (pick(4) == 0)
      return " " + std::to_string(pick(13)) + ":" + std::to_string(pick(61)) + halves[pick(4)];
    return form("%2d:%02d", pick(14), pick(61), 0) + halves[pick(3) == 0 ? pick(4) : pick(2)];
  };
  std::string bytes;
  const int records = pick(14);
  for (int i = 0; i < records; ++i) {
    // One record in eight gets a line end here, which the steps skip as white space but the
    // one-pass reading refuses, and which moves the line that later damage is reported on.
    const char* space = pick(8) == 0 ? "\r\n \t" : " ";
    switch (pick(7)) {
      case 0:
      case 1:
        bytes += "T " + number() + " " + text() + "|" + text() + "|" + text() + "|" + text() + "|";
        break;
      case 2:
      case 3: {
        const bool played = pick(3) != 0;
        bytes += std::string("G ") + (played ? "P " : "N ") + date() +
                 (pick(6) == 0 ? space : " ") + time() + " " + number() + " " + number() + " ";
        if (played) bytes += number() + space + number() + " ";
        bytes += text() + "|" + text() + "|";
        break;
      }
      case 4:
        bytes += "L " + text() + "|";
        break;
      case 5: {
        bytes += "D " + text() + "|" + text() + "|";
        const int numbers = pick(4);
        for (int k = 0; k < numbers; ++k) bytes += " " + number();
        bytes += " 0";
        break;
      }
      default:
        // The X takes the blank with it, then j takes u and n takes k, so the junk is used up in
        // pairs and makes no record.
        bytes += pick(2) == 0 ? "X junk" : "\r\n";
    }
    bytes += pick(5) == 0 ? "\n" : "\r\n";
  }
  if (pick(6) != 0) bytes += "E";
  if (!bytes.empty() && pick(4) == 0) {
    bytes[static_cast<std::size_t>(pick(static_cast<int>(bytes.size())))] =
        static_cast<char>(pick(256));
  }
  // The new length is at most the old one less 1, so the last byte, where the end record stands if
  // there is one, is lost each time.
  if (!bytes.empty() && pick(5) == 0)
    bytes.resize(static_cast<std::size_t>(pick(static_cast<int>(bytes.size()))));
  return bytes;
}

TEST(LeagueReaderTest, ReadsRandomFilesAsThePlainStreamReadingDoes) {
  // The fixed seed gives the same numbers on each run, so a failing round comes up again.
  std::mt19937 random(20260105);
  for (int round = 0; round < 4000; ++round) {
    const std::string bytes = randomLeagueText(random);
    SCOPED_TRACE("file \"" + bytes + "\"");
    // Whole chunks let the records that lie in one chunk be read in one
    // pass; small ones cut them apart.
    const std::size_t chunk = round % 2 == 0 ? bytes.size() + 1 : 1 + random() % 40;
    const Loaded fast = loadCut(bytes, chunk, 1 + random() % 50);
    const Loaded reference = loadByReference(bytes);
    ASSERT_EQ(fast.result, reference.result);
    ASSERT_EQ(fast.league, reference.league);
  }
}

}  // namespace
