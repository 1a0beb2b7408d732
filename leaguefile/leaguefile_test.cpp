#include "leaguefile/leaguefile.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "leaguefile/leaguedescription.h"
#include "leaguefile/leaguereader.h"
#include "leaguefile/leaguewriter.h"
#include "leaguefile/safefilewriter.h"
#include "leaguefile/testfilesystem.h"
#include "model/datetime.h"
#include "model/division.h"

namespace {

std::string written(League& parts) {
  std::string text;
  EXPECT_EQ(writeLeague(parts, [&text](std::string_view piece) { text += piece; }), 0);
  return text;
}

// An unplayed game with year 92, minute 30 and pm fixed: game(3, 5, 7, 12, -3) is written with the
// date " 3/05/92", the time " 7:30pm" and the teams 12 and -3. Tests that need a played game call
// setScore on the result.
Game game(std::int16_t month, std::int16_t day, std::int16_t hour, std::int16_t home,
          std::int16_t visitor) {
  Date date;
  setCalendar(date, month, day, 92);
  Time time;
  setTime(time, hour, 30, DayHalf::pm);
  return Game(date, time, home, visitor, "Field", "note");
}

class LeagueFileTest : public ::testing::Test {
 protected:
  TemporaryFolder folder_;
  // Built from folder_, and path_ from this, so the three members must stay declared in this
  // order. LeagueFile is given the name without its extension and adds ".LGE" itself, which is why
  // base_ goes to fileFor and path_ to the helpers that read and write whole files.
  std::string base_ = folder_.path() + "/LEAGUE";
  std::string path_ = base_ + ".LGE";

  // The file system is taken by reference so that a test can pass its own, let a save run through
  // it and then read from it what happened.
  LeagueFile fileFor(const std::string& base, FileSystem& fileSystem = systemFileSystem()) {
    LeagueFile file(fileSystem);
    file.setFileName(base);
    return file;
  }

  // Loads a fixture through a LeagueFile and saves it again under a new
  // name: the bytes of the saved file.
  std::string loadAndSave(const std::string& fixture, League& parts) {
    writeWholeFile(path_, readWholeFile("testdata/" + fixture));
    LeagueFile file = fileFor(base_);
    EXPECT_EQ(file.load(parts), LoadResult{});
    LeagueFile copy = fileFor(folder_.path() + "/COPY");
    EXPECT_EQ(copy.save(parts).status, 0);
    return readWholeFile(folder_.path() + "/COPY.LGE");
  }
};

TEST_F(LeagueFileTest, FilesInTheSavedLayoutSaveBackByteForByte) {
  for (const char* fixture : {"CITY.LGE", "RIVER.LGE"}) {
    SCOPED_TRACE(fixture);
    League parts;
    EXPECT_EQ(loadAndSave(fixture, parts), readWholeFile(std::string("testdata/") + fixture));
  }
}

TEST_F(LeagueFileTest, WriteReadWriteGivesTheSameBytesAndReadGivesTheSameLeague) {
  for (const char* fixture : {"CITY.LGE", "RIVER.LGE", "WEEKS.LGE", "ORDER.LGE"}) {
    SCOPED_TRACE(fixture);
    League first;
    const std::string bytes = loadAndSave(fixture, first);
    writeWholeFile(path_, bytes);
    League second;
    ASSERT_EQ(fileFor(base_).load(second), LoadResult{});
    EXPECT_EQ(describeLeague(second), describeLeague(first));
    EXPECT_EQ(written(second), bytes);
  }
}

TEST_F(LeagueFileTest, HandMadeOdditiesSaveInTheCanonicalLayout) {
  League parts;
  EXPECT_EQ(loadAndSave("WEEKS.LGE", parts),
            "T 3 Owls|Pat Lee|555-0303||\r\n"
            "T 4 Lions|Sam Roe|555-0404|late entry|\r\n"
            "G P Week 01   7:00pm 3 4 10 7 Gym|first|\r\n"
            "G P Week 02   7:00pm 4 3 3 3 Gym||\r\n"
            "G N Week 03   7:00pm 3 4 Park||\r\n"
            "L Weekly League|\r\n"
            "D |Open| 3 4 0\r\n"
            "E");
}

TEST_F(LeagueFileTest, LoadAndSaveLeaveTheFlagsAlone) {
  writeWholeFile(path_, readWholeFile("testdata/CITY.LGE"));
  LeagueFile file = fileFor(base_);
  file.setOpen(true);
  file.setModified(true);
  League parts;
  EXPECT_EQ(file.load(parts), LoadResult{});
  EXPECT_EQ(file.save(parts).status, 0);
  EXPECT_TRUE(file.isOpen());
  EXPECT_TRUE(file.isModified());
  EXPECT_EQ(file.fileName(), base_);
}

// A name that is no regular file cannot be opened: a FIFO in particular must
// not make the load wait for a writer.
TEST_F(LeagueFileTest, ANameThatIsNoRegularFileCannotBeOpenedAndChangesNothing) {
  ASSERT_EQ(mkdir((folder_.path() + "/FOLDER.LGE").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo((folder_.path() + "/PIPE.LGE").c_str(), 0644), 0);
  struct Case {
    const char* name;
    int error;
  };
  for (const Case c :
       {Case{"NOSUCH", ENOENT}, Case{"FOLDER", EISDIR}, Case{"PIPE", kNotARegularFile}}) {
    SCOPED_TRACE(c.name);
    League parts;
    parts.teams.insert(Team(4, "Kept", "", "", ""), compareTeams);
    setLeagueName(parts, "Kept League");
    const std::string before = describeLeague(parts);
    EXPECT_EQ(fileFor(folder_.path() + "/" + c.name).load(parts),
              (LoadResult{kCannotOpen, Damage::none, 0, {}, c.error}));
    EXPECT_EQ(describeLeague(parts), before);
  }
}

TEST_F(LeagueFileTest, ADamagedFileReportsItsLineAndLeavesTheLeagueEmpty) {
  writeWholeFile(path_, readWholeFile("testdata/CUTOFF.LGE"));
  League parts;
  parts.teams.insert(Team(4, "Gone", "", "", ""), compareTeams);
  EXPECT_EQ(fileFor(base_).load(parts), (LoadResult{kDamaged, Damage::endMissing, 25}));
  EXPECT_EQ(describeLeague(parts), "league |\n");
}

// Fails each file operation of a save in turn, through the seam: the save
// reports it, the old league file stays as it was, nothing else is left.
TEST_F(LeagueFileTest, ASaveThatFailsAnywhereKeepsTheOldFile) {
  const std::string old = readWholeFile("testdata/CITY.LGE");
  League parts;
  loadAndSave("RIVER.LGE", parts);
  std::filesystem::remove(folder_.path() + "/COPY.LGE");
  const std::string river = readWholeFile("testdata/RIVER.LGE");
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing operation " + std::to_string(step));
    writeWholeFile(path_, old);
    TestFileSystem fileSystem;
    fileSystem.failAt = step;
    fileSystem.failure = ENOSPC;
    const std::int16_t status = fileFor(base_, fileSystem).save(parts).status;
    if (!fileSystem.failed) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(readWholeFile(path_), river);
      break;
    }
    // Once the new file is in place, what fails is either reported or was only the look at the
    // written file that the check for a second writer keeps.
    EXPECT_TRUE(status == 1 || fileSystem.renamed);
    EXPECT_EQ(readWholeFile(path_), fileSystem.renamed ? river : old);
    EXPECT_EQ(folderEntries(folder_.path()), std::set<std::string>{"LEAGUE.LGE"});
  }
}

// The stamp of a load is of the bytes it read: another program that replaces the file, or writes
// it in place within one tick of the clock, while a slow load runs is seen at the next save. The
// bytes after the end record count too, and a file left alone is not taken for changed.
TEST_F(LeagueFileTest, AFileChangedWhileItIsReadDiffersFromTheStamp) {
  const std::string city = readWholeFile("testdata/CITY.LGE");
  std::string renamed = city;
  renamed.replace(renamed.find("Hawks"), 5, "Hawkz");
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(const std::string& path)> change;
    bool changed;
    int atRead = 2;  // 0: after the load
  };
  const Case cases[] = {
      {"left alone", city, [](const std::string&) {}, false},
      {"bytes after the end record left alone", city + "\r\ntrailing", [](const std::string&) {},
       false},
      {"replaced by a rename", city,
       [&renamed](const std::string& path) {
         writeWholeFile(path + ".new", renamed);
         ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
       },
       true},
      {"written in place", city,
       [&renamed](const std::string& path) {
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.write(renamed.data(), static_cast<std::streamsize>(renamed.size()));
       },
       true},
      {"bytes after the end record written in place after the load", city + "\r\ntrailing",
       [&city](const std::string& path) {
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(static_cast<std::streamoff>(city.size() + 2));
         file.write("TRAILING", 8);
       },
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(path_, c.bytes);
    TestFileSystem slow;
    slow.freezeTimes = true;
    slow.maxRead = 16;
    slow.beforeRead = [&c, this](int read) {
      if (read == c.atRead) c.change(path_);
    };
    LeagueFile file = fileFor(base_, slow);
    League parts;
    ASSERT_EQ(file.load(parts), LoadResult{});
    EXPECT_TRUE(file.stamp().hashed);
    if (c.atRead == 0) c.change(path_);
    EXPECT_EQ(file.changedOnDisk(), c.changed);
  }
}

// A save's stamp is of the file it wrote: unchanged until another program writes, even within one
// tick of the clock.
TEST_F(LeagueFileTest, ASavesStampIsOfTheFileItWrote) {
  League parts;
  loadAndSave("CITY.LGE", parts);
  TestFileSystem frozen;
  frozen.freezeTimes = true;
  LeagueFile file = fileFor(base_, frozen);
  ASSERT_EQ(file.save(parts).status, 0);
  EXPECT_FALSE(file.changedOnDisk());
  std::string bytes = readWholeFile(path_);
  bytes.replace(bytes.find("Hawks"), 5, "Hawkz");
  std::fstream(path_, std::ios::in | std::ios::out | std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(file.changedOnDisk());
}

TEST(LeagueWriterTest, WritesTheLayoutOfEveryRecord) {
  League empty;
  EXPECT_EQ(written(empty), "L |\r\nE");

  League parts;
  parts.teams.insert(Team(12, "", "", "", ""), compareTeams);
  parts.teams.insert(Team(-3, "Minus", "C", "P", "x"), compareTeams);
  Game played = game(3, 5, 7, 12, -3);
  setScore(played, -1, 0);
  parts.games.insert(played, compareGames);
  parts.games.insert(game(11, 30, 12, 1, 2), compareGames);
  setLeagueName(parts, "Name");
  addDivision(parts, Division("Conf", "Empty"));
  Division full("Conf", "Full");
  for (const std::int16_t number : {60, -2, 7}) addTeamNumber(full, number);
  addDivision(parts, full);
  EXPECT_EQ(written(parts),
            "T -3 Minus|C|P|x|\r\n"
            "T 12 ||||\r\n"
            "G P  3/05/92  7:30pm 12 -3 -1 0 Field|note|\r\n"
            "G N 11/30/92 12:30pm 1 2 Field|note|\r\n"
            "L Name|\r\n"
            "D Conf|Empty| 0\r\n"
            "D Conf|Full| -2 7 60 0\r\n"
            "E");
}

TEST(LeagueWriterTest, DatesAndTimesTakeTheFormsOfTheModel) {
  struct Case {
    Date date;
    Time time;
  };
  const Case cases[] = {
      {{3, 5, 92, 0, DateKind::calendar}, {7, 5, DayHalf::pm}},
      {{12, 25, 0, 0, DateKind::calendar}, {12, 0, DayHalf::am}},
      {{0, 0, 9, 0, DateKind::calendar}, {0, 9, DayHalf::am}},
      {{-5, -5, -5, 0, DateKind::calendar}, {-5, -5, DayHalf::pm}},
      {{100, 100, 100, 0, DateKind::calendar}, {100, 100, DayHalf::am}},
      {{32767, -32768, 10, 0, DateKind::calendar}, {-32768, 32767, DayHalf::pm}},
      {{0, 0, 0, 3, DateKind::week}, {10, 10, DayHalf::am}},
      {{0, 0, 0, -3, DateKind::week}, {1, 1, DayHalf::am}},
      {{0, 0, 0, 1000, DateKind::week}, {1, 1, DayHalf::am}},
  };
  for (const Case& c : cases) {
    std::ostringstream expected;
    expected << "G N ";
    writeDate(expected, c.date);
    expected << ' ';
    writeTime(expected, c.time);
    expected << " 1 2 ||\r\n";
    SCOPED_TRACE(expected.str());
    League parts;
    Game scheduled(c.date, c.time, 1, 2);
    parts.games.insert(scheduled, compareGames);
    const std::string text = written(parts);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), expected.str());
    League reread;
    MemorySource source(text);
    ASSERT_EQ(readLeague(source, reread), LoadResult{});
    EXPECT_EQ(describeLeague(reread), describeLeague(parts));
  }
}

// What the file cannot keep as it is stops the save, and the old file stays.
TEST_F(LeagueFileTest, RefusesToSaveWhatWouldReadBackDifferently) {
  struct Case {
    const char* what;
    void (*spoil)(League&);
    const char* refusal;
  };
  const Case cases[] = {
      {"a bar in a team name",
       [](League& p) { p.teams.insert(Team(1, "A|B", "", "", ""), compareTeams); },
       "Team 1: name holds the bar character"},
      {"a bar in a comment",
       [](League& p) {
         Game g = game(1, 1, 1, 1, 2);
         g.comment = "|";
         p.games.insert(g, compareGames);
       },
       "Game 1 v 2 1/01/92 1:30pm: comment holds the bar character"},
      {"a bar in the league name", [](League& p) { setLeagueName(p, "a|b"); },
       "League: name holds the bar character"},
      {"a bar in a division name", [](League& p) { addDivision(p, Division("C", "|")); },
       "Division C/|: division name holds the bar character"},
      {"a text of 255 characters",
       [](League& p) { p.teams.insert(Team(1, "", std::string(255, 'c'), "", ""), compareTeams); },
       "Team 1: coach longer than 254 characters"},
      {"a game without a date",
       [](League& p) {
         Game g = game(1, 1, 1, 1, 2);
         g.date = Date();
         p.games.insert(g, compareGames);
       },
       "Game 1 v 2 1:30pm: no date"},
      {"a game without a time",
       [](League& p) {
         Game g = game(1, 1, 1, 1, 2);
         g.time = Time();
         p.games.insert(g, compareGames);
       },
       "Game 1 v 2 1/01/92: no time"},
      {"scores without a played flag",
       [](League& p) {
         Game g = game(1, 1, 1, 1, 2);
         g.homeScore = 3;
         p.games.insert(g, compareGames);
       },
       "Game 1 v 2 1/01/92 1:30pm: scores without being played"},
      {"a played flag other than 0 and 1",
       [](League& p) {
         Game g = game(1, 1, 1, 1, 2);
         g.played = 2;
         p.games.insert(g, compareGames);
       },
       "Game 1 v 2 1/01/92 1:30pm: scores without being played"},
      {"games that would read back in another order",
       [](League& p) {
         Game week = game(1, 1, 1, 1, 2);
         week.date = {0, 0, 0, -3, DateKind::week};
         Game calendar = game(1, 1, 1, 3, 4);
         calendar.date.year = -5;
         p.games.insert(week, compareGames);
         p.games.insert(calendar, compareGames);
       },
       "Games: an order the file cannot keep"},
      {"team number 0 in a division",
       [](League& p) {
         Division d("C", "D");
         addTeamNumber(d, 0);
         addDivision(p, d);
       },
       "Division C/D: holds team number 0"},
  };
  const std::string old = readWholeFile("testdata/CITY.LGE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(path_, old);
    League parts;
    c.spoil(parts);
    const SaveResult result = fileFor(base_).save(parts);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.refusal, c.refusal);
    EXPECT_EQ(readWholeFile(path_), old);
  }
  League longest;
  longest.teams.insert(Team(1, std::string(254, 'n'), "", "", "line\r\nend"), compareTeams);
  Game week = game(1, 1, 1, 1, 2);
  week.date = {0, 0, 0, 3, DateKind::week};
  longest.games.insert(week, compareGames);
  longest.games.insert(game(3, 5, 7, 1, 2), compareGames);
  EXPECT_EQ(fileFor(base_).save(longest).status, 0);
  League reread;
  LoadResult expected;
  expected.controlFields = {{1, TextField::teamComment}};
  ASSERT_EQ(fileFor(base_).load(reread), expected);
  EXPECT_EQ(describeLeague(reread), describeLeague(longest));
}

// Leagues built through the model, saved and loaded again, are the same
// league: the same teams with the same records, games, name and divisions.
TEST_F(LeagueFileTest, ALoadAfterASaveGivesTheSameLeague) {
  std::mt19937 random(7);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* texts[] = {"", "Hawks", "  lead", "trail  ", "line\r\nbreak", "\t", "x"};
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    League parts;
    const bool weeks = pick(4) == 0;
    for (int i = 0; i < pick(20); ++i) {
      parts.teams.insert(Team(static_cast<std::int16_t>(pick(30) - 5), texts[pick(7)],
                              texts[pick(7)], texts[pick(7)], texts[pick(7)]),
                         compareTeams);
    }
    for (int i = 0; i < pick(60); ++i) {
      Date date;
      if (weeks) {
        date.kind = DateKind::week;
        date.week = static_cast<std::int16_t>(pick(30));
      } else {
        setCalendar(date, static_cast<std::int16_t>(1 + pick(12)),
                    static_cast<std::int16_t>(1 + pick(28)), static_cast<std::int16_t>(pick(100)));
      }
      Time time;
      setTime(time, static_cast<std::int16_t>(1 + pick(12)), static_cast<std::int16_t>(pick(60)),
              pick(2) == 0 ? DayHalf::am : DayHalf::pm);
      Game g(date, time, static_cast<std::int16_t>(pick(30) - 5),
             static_cast<std::int16_t>(pick(30) - 5), texts[pick(7)], texts[pick(7)]);
      if (pick(2) == 0) {
        setScore(g, static_cast<std::int16_t>(pick(50) - 2), static_cast<std::int16_t>(pick(50)));
        if (parts.games.insert(g, compareGames) == 0) {
          applyResult(parts.teams, g.home, g.visitor, g.homeScore, g.visitorScore);
        }
      } else {
        parts.games.insert(g, compareGames);
      }
    }
    setLeagueName(parts, texts[pick(7)]);
    for (int i = 0; i < pick(5); ++i) {
      Division d(texts[pick(7)], texts[pick(7)]);
      for (int k = 0; k < pick(6); ++k) addTeamNumber(d, static_cast<std::int16_t>(1 + pick(60)));
      addDivision(parts, d);
    }
    ASSERT_EQ(fileFor(base_).save(parts).status, 0);
    League reread;
    const LoadResult loaded = fileFor(base_).load(reread);
    ASSERT_EQ(loaded.status, kLoaded);
    EXPECT_TRUE(loaded.cutFields.empty());
    // Of the texts only "line\r\nbreak" and "\t" hold control bytes, and they are named.
    const std::string description = describeLeague(parts);
    EXPECT_EQ(loaded.controlFields.empty(), description.find_first_of("\r\t") == std::string::npos);
    EXPECT_EQ(describeLeague(reread), description);
  }
}

}  // namespace

namespace {

// The recovery file beside a league file: written and read without touching the league file,
// newer when written later than the league file (or the league file is gone), older otherwise;
// removed only once seen, with the stamp kept beside it.
TEST_F(LeagueFileTest, TheRecoveryFileIsBesideTheLeagueFileAndNewerOnlyWhenWrittenLater) {
  using Recovery = LeagueFile::Recovery;
  const std::string city = readWholeFile("testdata/CITY.LGE");
  writeWholeFile(path_, city);
  LeagueFile file = fileFor(base_);
  EXPECT_EQ(file.recoveryPath(), path_ + ".recovered");
  EXPECT_EQ(file.firstRecoveryNameProblem(), 0);
  EXPECT_EQ(file.recovery(), Recovery::none);

  League parts;
  ASSERT_EQ(file.load(parts), LoadResult{});
  setLeagueName(parts, "Recovered");
  ASSERT_EQ(file.saveRecovery(parts), 0);
  EXPECT_EQ(readWholeFile(path_), city);
  EXPECT_TRUE(std::filesystem::exists(path_ + ".recovered.stamp"));
  League back;
  LeagueFile reopened = fileFor(base_);
  ASSERT_EQ(reopened.loadRecovery(back), LoadResult{});
  EXPECT_EQ(describeLeague(back), describeLeague(parts));

  const auto leagueTime = std::filesystem::last_write_time(path_);
  struct Row {
    const char* name;
    std::chrono::seconds recoveryAfterLeague;
    Recovery recovery;
  };
  const Row rows[] = {{"written later", std::chrono::seconds(1), Recovery::newer},
                      {"at the same time", std::chrono::seconds(0), Recovery::older},
                      {"written before", std::chrono::seconds(-1), Recovery::older}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::last_write_time(file.recoveryPath(), leagueTime + row.recoveryAfterLeague);
    EXPECT_EQ(file.recovery(), row.recovery);
  }
  std::filesystem::remove(path_);
  EXPECT_EQ(file.recovery(), Recovery::newer);
  // Not seen, not removed; seen, removed with its stamp.
  file.removeRecovery();
  EXPECT_TRUE(std::filesystem::exists(file.recoveryPath()));
  file.noteRecoverySeen(true);
  file.removeRecovery();
  EXPECT_FALSE(std::filesystem::exists(file.recoveryPath()));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".recovered.stamp"));
  EXPECT_EQ(file.recovery(), Recovery::none);
}

// A recovery file written after the user was asked about the one there is not removed unseen.
TEST_F(LeagueFileTest, ARecoveryWrittenSinceItWasSeenIsKept) {
  League parts;
  loadAndSave("CITY.LGE", parts);
  LeagueFile file = fileFor(base_);
  ASSERT_EQ(file.saveRecovery(parts), 0);
  file.noteRecoverySeen(true);
  setLeagueName(parts, "Written Since");
  ASSERT_EQ(fileFor(base_).saveRecovery(parts), 0);
  file.removeRecovery();
  EXPECT_NE(readWholeFile(file.recoveryPath()).find("L Written Since|"), std::string::npos);
}

// The recovered league's stamp is the one of the league file its league was read from: a league
// file changed since, even before the signal, differs from it; without a stamp beside the
// recovery, any league file there differs.
TEST_F(LeagueFileTest, ARecoveredLeagueKeepsTheStampOfTheLeagueItCameFrom) {
  League parts;
  loadAndSave("CITY.LGE", parts);
  writeWholeFile(path_, readWholeFile("testdata/CITY.LGE"));
  LeagueFile file = fileFor(base_);
  ASSERT_EQ(file.load(parts), LoadResult{});
  ASSERT_EQ(file.saveRecovery(parts), 0);
  League back;
  LeagueFile recovered = fileFor(base_);
  ASSERT_EQ(recovered.loadRecovery(back), LoadResult{});
  EXPECT_FALSE(recovered.changedOnDisk());
  writeWholeFile(path_ + ".new", readWholeFile("testdata/RIVER.LGE"));
  std::filesystem::rename(path_ + ".new", path_);
  EXPECT_TRUE(recovered.changedOnDisk());

  std::filesystem::remove(path_ + ".recovered.stamp");
  writeWholeFile(path_, readWholeFile("testdata/CITY.LGE"));
  ASSERT_EQ(recovered.loadRecovery(back), LoadResult{});
  EXPECT_TRUE(recovered.changedOnDisk());
  std::filesystem::remove(path_);
  EXPECT_FALSE(recovered.changedOnDisk());
}

// What another program put under the recovery file's name is never read or written: not through
// a link, not into a folder, a FIFO or a file with another hard link; the next free name is used
// and the first name's problem told. A name that holds the user's earlier recovery is used again.
TEST_F(LeagueFileTest, TheRecoveryIsWrittenOnlyToAFileOfTheUsersAlone) {
  const std::string victim = folder_.path() + "/victim.txt";
  const std::string first = path_ + ".recovered";
  struct Case {
    const char* what;
    std::function<void()> plant;
    int problem;
  };
  const Case cases[] = {
      {"a link to a file", [&] { std::filesystem::create_symlink(victim, first); }, kLinkRefused},
      {"a link to nothing",
       [&] { std::filesystem::create_symlink(folder_.path() + "/nothing", first); }, kLinkRefused},
      {"a folder", [&] { std::filesystem::create_directory(first); }, EISDIR},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(first.c_str(), 0600), 0); }, kNotARegularFile},
      {"another name of a file", [&] { std::filesystem::create_hard_link(victim, first); },
       kNotOwnFile},
  };
  League parts;
  loadAndSave("CITY.LGE", parts);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(victim, "the victim's bytes");
    c.plant();
    LeagueFile file = fileFor(base_);
    EXPECT_EQ(file.firstRecoveryNameProblem(), c.problem);
    EXPECT_EQ(file.recovery(), LeagueFile::Recovery::none);
    ASSERT_EQ(file.saveRecovery(parts), 0);
    EXPECT_EQ(file.recoveryPath(), first + "-2");
    EXPECT_EQ(file.recovery(), LeagueFile::Recovery::newer);
    EXPECT_EQ(readWholeFile(victim), "the victim's bytes");
    EXPECT_EQ(readWholeFile(first + "-2"), readWholeFile(path_));
    // Written again, the same name is used; a link at the second name moves it on once more.
    ASSERT_EQ(file.saveRecovery(parts), 0);
    EXPECT_EQ(file.recoveryPath(), first + "-2");
    std::filesystem::remove(first + "-2");
    std::filesystem::create_symlink(victim, first + "-2");
    ASSERT_EQ(file.saveRecovery(parts), 0);
    EXPECT_EQ(file.recoveryPath(), first + "-3");
    EXPECT_EQ(readWholeFile(victim), "the victim's bytes");
    for (const std::string& name : folderEntries(folder_.path())) {
      if (name.starts_with("LEAGUE.LGE.recovered"))
        std::filesystem::remove_all(folder_.path() + "/" + name);
    }
  }
}

// The writer for a file of the user's alone refuses what another program put there, writing
// nothing, and writes a regular file of the user's as any writer does.
TEST_F(LeagueFileTest, AWriterForTheUsersFileAloneRefusesLinks) {
  const std::string victim = folder_.path() + "/victim.txt";
  writeWholeFile(victim, "the victim's bytes");
  std::filesystem::create_symlink(victim, path_);
  SafeFileWriter writer(path_);
  writer.onlyOwnFile();
  EXPECT_EQ(writer.open(), 1);
  EXPECT_EQ(writer.error(), kLinkRefused);
  EXPECT_EQ(fileProblem("X", kLinkRefused), "'X' is a symbolic link");
  EXPECT_EQ(fileProblem("X", kNotOwnFile), "'X' is not a file of yours alone");
  EXPECT_EQ(readWholeFile(victim), "the victim's bytes");
  std::filesystem::remove(path_);
  writeWholeFile(path_, "old");
  SafeFileWriter own(path_);
  own.onlyOwnFile();
  ASSERT_EQ(own.open(), 0);
  own.write("new");
  ASSERT_EQ(own.commit(), 0);
  EXPECT_EQ(readWholeFile(path_), "new");
}

}  // namespace
