/*
 * Checks that unsaved changes survive a termination signal and are offered when the league is
 * opened again. The signal tests run the application in a child process and then read the files it
 * left. The other tests plant a recovery file with a chosen age, answer the question by key and
 * check the open league and both files. Commands, keys, actions and signals are queued first and
 * take effect in play(), in the order they were pushed.
 */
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

  // The league is opened only during play(), so a key pushed after this call can answer the
  // recovery question.
  void openCity() {
    app.openAtStart("CITY");
    closeVersionBox();
  }
  // The change is queued so that it comes after the opening. It captures the name by value because
  // the caller's string may be gone by then, and it sets the modified flag because rescue() keeps
  // nothing of an unmodified league.
  void rename(const std::string& name) {
    screen.pushAction([this, name] {
      setLeagueName(app.league(), name);
      app.leagueFile().setModified(true);
    });
  }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }
  // A recovery file of CITY holding the league under another name, a second newer than CITY.LGE
  // (or older).
  static void plantRecovery(const std::string& name, int secondsAfterLeague = 1) {
    std::string bytes = fixture("CITY.LGE");
    // 14 is the length of "L City League|"; the rest of the league stays as in the fixture.
    bytes.replace(bytes.find("L City League|"), 14, "L " + name + "|");
    writeFile("CITY.LGE.recovered", bytes);
    // The time is set relative to CITY.LGE, since two files written one right after the other
    // could have equal times. CITY.LGE must exist at this point, or last_write_time throws.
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

TEST_F(RecoveryTest, AnOlderRecoveryIsNotOfferedAndASaveRemovesIt) {
  // Ten seconds older than the league file, the recovery raises no question. Opening leaves it in
  // place, and only the successful save further down removes it.
  plantRecovery("Old League", -10);
  openCity();
  snap();
  play();
  EXPECT_EQ(app.league().leagueName, "City League");
  EXPECT_FALSE(shows(shots.back(), "Recovered"));
  EXPECT_TRUE(exists("CITY.LGE.recovered"));
  screen.pushKey(kbF2);
  play();
  EXPECT_FALSE(exists("CITY.LGE.recovered"));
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
