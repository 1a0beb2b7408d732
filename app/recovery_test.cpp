#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/apptest_internal.h"
#include "app/commands.h"

namespace {

// CITY.LGE of the fixtures in the scratch folder, opened at the start; rename() changes the league
// as a command would.
class RecoveryTest : public AppTest, public ::testing::Test {
 protected:
  void SetUp() override { folder.copyFixture("CITY.LGE"); }

  void openCity() {
    app.openAtStart("CITY");
    closeVersionBox();
  }
  void rename(const std::string& name) {
    screen.pushAction([this, name] {
      setLeagueName(app.league(), name);
      app.leagueFile().setModified(true);
    });
  }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }
  // For a death test: opens CITY, renames its league and ends the program by SIGTERM. Only the
  // process of the death test plays it, so the test's own program is still at its start.
  void rescueRenamed(const std::string& name) {
    openCity();
    rename(name);
    screen.pushSignal(SIGTERM);
    play();
  }
  // A recovery file of CITY holding the league under another name, a second newer than CITY.LGE
  // (or older).
  static void plantRecovery(const std::string& name, int secondsAfterLeague = 1) {
    std::string bytes = fixture("CITY.LGE");
    bytes.replace(bytes.find("L City League|"), 14, "L " + name + "|");
    writeFile("CITY.LGE.recovered", bytes);
    const auto league = std::filesystem::last_write_time("CITY.LGE");
    std::filesystem::last_write_time("CITY.LGE.recovered",
                                     league + std::chrono::seconds(secondsAfterLeague));
  }
};

// Each termination signal in a program of its own.
class RecoverySignalTest : public RecoveryTest, public testing::WithParamInterface<int> {};

TEST_P(RecoverySignalTest, ASignalWritesTheModifiedLeagueBesideItsFileAndExits) {
  // The fast style forks at EXPECT_EXIT, so the child has the application and the script queued so
  // far, and the parent can check the scratch folder afterwards.
  GTEST_FLAG_SET(death_test_style, "fast");
  const int signal = GetParam();
  openCity();
  rename("Rescued League");
  screen.pushSignal(signal);
  // The exit status is 128 plus the signal number, 143 for SIGTERM (15). The anchors in the
  // pattern allow no other text on the error stream.
  EXPECT_EXIT(play(), testing::ExitedWithCode(128 + signal),
              "^tabulon: the changes to 'CITY.LGE' are kept in 'CITY.LGE.recovered'\n$");
  // The rescue must leave the league file itself alone; the changes go only into the file beside
  // it.
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
  const std::string recovered = readFile("CITY.LGE.recovered");
  EXPECT_NE(recovered.find("L Rescued League|"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(HangupTerminateQuit, RecoverySignalTest,
                         testing::Values(SIGHUP, SIGTERM, SIGQUIT));

TEST_F(RecoveryTest, AnUnchangedLeagueLeavesNoRecoveryFile) {
  GTEST_FLAG_SET(death_test_style, "fast");
  openCity();
  screen.pushSignal(SIGTERM);
  // The exit status is the same without changes, but rescue() returns an empty text, so nothing is
  // printed.
  EXPECT_EXIT(play(), testing::ExitedWithCode(128 + SIGTERM), "^$");
  EXPECT_FALSE(exists("CITY.LGE.recovered"));
}

TEST_F(RecoveryTest, ARecoveryThatCannotBeWrittenIsSaid) {
  openCity();
  rename("Lost League");
  play();
  // The name is changed after play() has opened and renamed the league, so that only the recovery
  // write meets the missing folder. rescue() is called directly and no child process is needed.
  app.leagueFile().setFileName("no-such-folder/CITY");
  EXPECT_EQ(app.rescue(SIGTERM),
            "tabulon: the changes to 'no-such-folder/CITY.LGE' could not be kept in "
            "'no-such-folder/CITY.LGE.recovered'\n");
}

TEST_F(RecoveryTest, OpeningAskWhetherToTakeTheNewerRecoveredVersion) {
  struct Row {
    ushort answer;
    bool open;
    const char* name;
    bool modified;
  };
  // Yes leaves the league modified, because its contents are not yet in CITY.LGE. No opens the
  // file as saved, and Esc opens nothing and leaves the league name empty.
  const Row rows[] = {
      {'y', true, "Recovered League", true},
      {'n', true, "City League", false},
      {kbEsc, false, "", false},
  };
  plantRecovery("Recovered League");
  const std::string recovery = readFile("CITY.LGE.recovered");
  closeVersionBox();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    // The first row ends with a modified league; clearing the flag lets the next row start with
    // nothing to save.
    app.leagueFile().setModified(false);
    app.closeLeague();
    command(cmOpen);
    typeName("CITY");
    snap(TRect(20, 8, 60, 17));
    screen.pushKey(row.answer);
    play();
    ASSERT_FALSE(shots.empty());
    expectPicture(shots.back(),
                  "╔═[■]══════════ Confirm ═══════════════╗\n"
                  "║                                      ║\n"
                  "║       'CITY' Was Recovered ...       ║\n"
                  "║                                      ║\n"
                  "║     Open The Recovered Version?      ║\n"
                  "║                                      ║\n"
                  "║     Yes   ▄      No   ▄    Cancel ▄  ║\n"
                  "║   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀  ║\n"
                  "╚══════════════════════════════════════╝\n");
    EXPECT_EQ(app.leagueFile().isOpen(), row.open);
    EXPECT_EQ(app.league().leagueName, row.name);
    EXPECT_EQ(app.leagueFile().isModified(), row.modified);
    // Either answer leaves both files as they were.
    EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
    EXPECT_EQ(readFile("CITY.LGE.recovered"), recovery);
  }
}

// A recovery older than the league file may still hold changes the league file lacks: it is
// offered in other words. No opens the league file, and the Save after it removes the recovery
// the user was asked about.
TEST_F(RecoveryTest, AnOlderRecoveryIsOfferedAndASaveAfterNoRemovesIt) {
  plantRecovery("Old League", -10);
  openCity();
  snap(TRect(12, 8, 68, 17));
  screen.pushKey('n');
  play();
  ASSERT_FALSE(shots.empty());
  expectPicture(shots.back(),
                "╔═[■]══════════════════ Confirm ═══════════════════════╗\n"
                "║                                                      ║\n"
                "║  'CITY' Was Recovered, The League File Is Newer ...  ║\n"
                "║                                                      ║\n"
                "║             Open The Recovered Version?              ║\n"
                "║                                                      ║\n"
                "║             Yes   ▄      No   ▄    Cancel ▄          ║\n"
                "║           ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀          ║\n"
                "╚══════════════════════════════════════════════════════╝\n");
  EXPECT_EQ(app.league().leagueName, "City League");
  EXPECT_TRUE(exists("CITY.LGE.recovered"));
  screen.pushAction([this] { app.leagueFile().setModified(true); });
  screen.pushKey(kbF2);
  play();
  EXPECT_FALSE(exists("CITY.LGE.recovered"));
}

// A recovery the user was never asked about (written while the league was open) outlives a Save.
TEST_F(RecoveryTest, ASaveNeverRemovesARecoveryNotSeen) {
  openCity();
  play();
  plantRecovery("Written Meanwhile");
  rename("Ours");
  screen.pushKey(kbF2);
  play();
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE.recovered").find("L Written Meanwhile|"), std::string::npos);
}

// The recovered league knows the league file it came from: a league file another program changed
// after the signal (an import) is asked about when the recovered league is saved.
TEST_F(RecoveryTest, ARecoveredLeagueAsksBeforeOverwritingALeagueFileChangedSince) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(rescueRenamed("Rescued League"), testing::ExitedWithCode(128 + SIGTERM),
              "kept in 'CITY.LGE.recovered'");
  writeFile("teams.csv", "number,name\n11,Owls\n");
  ASSERT_EQ(runBatchLine({"--import-teams", "teams.csv", "CITY"}).status, 0);
  std::filesystem::last_write_time(
      "CITY.LGE.recovered", std::filesystem::last_write_time("CITY.LGE") - std::chrono::seconds(1));
  openCity();
  screen.pushKey('y');
  screen.pushKey(kbF2);
  snap();
  screen.pushKey(kbEsc);
  play();
  EXPECT_EQ(app.league().leagueName, "Rescued League");
  ASSERT_FALSE(shots.empty());
  EXPECT_TRUE(shows(shots.back(), "'CITY' Was Changed By Another Program ..."));
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("T 11 Owls|"), std::string::npos);
  EXPECT_TRUE(exists("CITY.LGE.recovered"));
}

// A link planted under the recovery file's name is never written through: the signal writes the
// next free name and says so, and that recovery is offered at the next open.
TEST_F(RecoveryTest, ASignalNeverWritesThroughAPlantedLink) {
  GTEST_FLAG_SET(death_test_style, "fast");
  writeFile("victim.txt", "the victim's bytes");
  std::filesystem::create_symlink("victim.txt", "CITY.LGE.recovered");
  EXPECT_EXIT(rescueRenamed("Rescued League"), testing::ExitedWithCode(128 + SIGTERM),
              "^tabulon: 'CITY.LGE.recovered' is a symbolic link; it is left alone\n"
              "tabulon: the changes to 'CITY.LGE' are kept in 'CITY.LGE.recovered-2'\n$");
  EXPECT_EQ(readFile("victim.txt"), "the victim's bytes");
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
  EXPECT_NE(readFile("CITY.LGE.recovered-2").find("L Rescued League|"), std::string::npos);

  std::filesystem::last_write_time(
      "CITY.LGE.recovered-2",
      std::filesystem::last_write_time("CITY.LGE") + std::chrono::seconds(1));
  openCity();
  screen.pushKey('y');
  play();
  EXPECT_EQ(app.league().leagueName, "Rescued League");
}

TEST_F(RecoveryTest, ARecoveryOfALeagueNeverSavedIsOffered) {
  plantRecovery("Recovered League");
  // The file is removed only now because plantRecovery needs its time. A recovery without a league
  // file counts as newer.
  std::filesystem::remove("CITY.LGE");
  openCity();
  screen.pushKey('y');
  play();
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_EQ(app.league().leagueName, "Recovered League");
  screen.pushKey(kbF2);
  play();
  EXPECT_NE(readFile("CITY.LGE").find("L Recovered League|"), std::string::npos);
  EXPECT_FALSE(exists("CITY.LGE.recovered"));
}

// No to the recovery of a league named at the start that has no file starts the new, empty
// league, as the name alone would; Cancel opens nothing.
TEST_F(RecoveryTest, NoToTheRecoveryOfALeagueNeverSavedStartsItNew) {
  plantRecovery("Recovered League");
  std::filesystem::remove("CITY.LGE");
  openCity();
  snap();
  screen.pushKey('n');
  play();
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_EQ(app.league().leagueName, "");
  // No must lead to a new league and not to an attempt to open the missing file, which would bring
  // up this error.
  EXPECT_FALSE(shows(shots.back(), "No Such File"));
  EXPECT_FALSE(exists("CITY.LGE"));
  EXPECT_TRUE(exists("CITY.LGE.recovered"));

  // The No above left the recovery file in place, so the same question comes up again for the
  // Cancel case.
  app.closeLeague();
  openCity();
  screen.pushKey(kbEsc);
  play();
  EXPECT_FALSE(app.leagueFile().isOpen());
}

}  // namespace
