/*
 * Drives the program's file commands as a user would, with scripted menu commands, names and keys,
 * and checks what is left on the screen, in the open league and on disk. A test mostly queues its
 * steps first: keys, commands, pictures and actions wait in one script, and play() runs them in
 * order and fills shots. Code written directly in a test body therefore takes effect before steps
 * queued earlier but not yet played, so changes that must follow an open or a New go through
 * pushAction. The later tests add a second writer on the same files, either a forked process or a
 * batch command, to check that no change is lost unasked.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "app/apptest_internal.h"
#include "app/batch_internal.h"
#include "app/commands.h"
#include "leaguefile/leaguelock.h"
#include "leaguefile/rulesfile.h"

namespace {

// gtest builds a new object of this class for each test, so its members do not carry over from one
// test to the next. The rounds of a loop inside one test do share them, which is why such loops
// clear shots, and some also close the league or reset its modified mark.
class FileCommandsTest : public AppTest, public ::testing::Test {
 protected:
  // Counts by walking the teams until next() gives something other than 0. The reset starts the
  // walk at the first team, so the result does not depend on where an earlier walk stopped.
  int teamCount() {
    int count = 0;
    Team team;
    app.teams().reset();
    while (app.teams().next(team) == 0) ++count;
    return count;
  }
  // Opens a league file of the scratch folder through File > Open.
  void openThroughMenu(const std::string& name) {
    command(cmOpen);
    typeName(name);
  }
  // Follows symbolic links, so a link whose target is missing counts as not existing here.
  // Relative names are looked up in the current folder.
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }
  // Marks the league modified and saves it as `name`, answering the first box with Enter: the
  // only pictures in `shots` are then that box's and the screen's after it.
  void saveModifiedAs(const std::string& name) {
    shots.clear();
    // Queued, not called at once: an open queued by the caller may not have run yet, and opening a
    // league of its own accord leaves it unmodified, which would undo the mark.
    screen.pushAction([&] { app.leagueFile().setModified(true); });
    command(cmSaveAs);
    typeName(name);
    snap();
    // Enter closes an error box or takes OK in the overwrite question, so the helper serves both
    // outcomes. The picture after it shows whether a second box followed.
    screen.pushKey(kbEnter);
    snap();
    play();
  }
};

// New only takes the name: the league is open and Save is enabled, but no file exists until F2 is
// pressed.
TEST_F(FileCommandsTest, NewTakesAFreshNameWithoutWritingAFile) {
  closeVersionBox();
  command(cmNew);
  snap(TRect(23, 8, 57, 16));
  typeName("CITY");
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "╔═[■]═══ File Information ═══════╗"));
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_EQ(app.leagueFile().fileName(), "CITY");
  EXPECT_EQ(titleShown(), "[ CITY ]     \n");
  EXPECT_TRUE(TView::commandEnabled(cmSave));
  EXPECT_FALSE(exists("CITY.LGE"));

  screen.pushKey(kbF2);
  play();
  // Save writes although the league is not marked modified. An empty league is two records, the
  // league line with an empty name and the end record, parted by CR LF and with no line end after
  // the last.
  EXPECT_EQ(readFile("CITY.LGE"), "L |\r\nE");
}

// Names are typed in the screen's code page but are UTF-8 on disk, so a file named in the program
// is the file the shell knows by that name, and back.
TEST_F(FileCommandsTest, AnAccentedNameIsTheFileOfThatNameOnDisk) {
  closeVersionBox();
  command(cmNew);
  // In the screen's code page byte 0x82 is é, and 0x90 further down is É. A hex escape runs on for
  // as long as hex digits follow, so one placed before a letter from a to f would swallow that
  // letter; here the string ends, and below a 't' follows.
  typeName("Caf\x82");
  screen.pushKey(kbF2);
  play();
  EXPECT_EQ(titleShown(), "[ Café ]     \n");
  EXPECT_EQ(readFile("Café.LGE"), "L |\r\nE");

  folder.copyFixture("CITY.LGE");
  // The fixture is copied under its plain name and then renamed to the UTF-8 name, so the open
  // that follows has to turn the typed bytes into that very name to find it.
  std::filesystem::rename("CITY.LGE", "Été.LGE");
  openThroughMenu("\x90t\x82");
  play();
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_EQ(titleShown(), "[ Été ]      \n");
  EXPECT_EQ(teamCount(), 2);
}

TEST_F(FileCommandsTest, NewOnAnExistingNameAsksToOverwrite) {
  struct Row {
    ushort answer;
    bool open;
  };
  // Enter agrees to the overwrite and leaves a new league open, Esc gives up and leaves none open.
  for (const Row row : {Row{kbEnter, true}, Row{kbEsc, false}}) {
    SCOPED_TRACE(row.open);
    folder.copyFixture("CITY.LGE");
    shots.clear();
    if (screen.scriptEmpty() && !app.leagueFile().isOpen() && shots.empty()) closeVersionBox();
    command(cmNew);
    typeName("CITY");
    snap();
    screen.pushKey(row.answer);
    play();
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_TRUE(shows(shots[0], "'CITY' Already Exists ..."));
    EXPECT_TRUE(shows(shots[0], "Overwrite?"));
    EXPECT_EQ(app.leagueFile().isOpen(), row.open);
    // Holds for both answers: agreeing only lets New take the name, and the old file keeps its
    // bytes until a save.
    EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
    // Closes the first round's league, so that the second round's check for no open league cannot
    // be met or missed because of it.
    app.setLeagueOpen(false);
  }
}

// The empty name would make the hidden file ".LGE": the dialog refuses it and stays for a name.
TEST_F(FileCommandsTest, AnEmptyNameIsRefused) {
  closeVersionBox();
  command(cmNew);
  typeName("");
  screen.pushKey(kbEnter);
  typeName("CITY");
  play();
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_EQ(titleShown(), "[ CITY ]     \n");
}

// Esc in the name dialog ends New before a league exists, so Save stays disabled as well.
TEST_F(FileCommandsTest, CancelledNewLeavesNoLeagueOpen) {
  closeVersionBox();
  command(cmNew);
  screen.pushKey(kbEsc);
  play();
  EXPECT_FALSE(app.leagueFile().isOpen());
  EXPECT_FALSE(TView::commandEnabled(cmSave));
}

TEST_F(FileCommandsTest, OpenReadsTheLeague) {
  folder.copyFixture("RIVER.LGE");
  closeVersionBox();
  openThroughMenu("RIVER");
  play();
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_EQ(titleShown(), "[ RIVER ]    \n");
  EXPECT_EQ(teamCount(), 16);
  EXPECT_EQ(app.league().leagueName, "Riverside Youth League");
}

// CITY is opened first so that the failing open has a league to replace. The old league is not
// kept: its teams are gone, the standings command is disabled and the title is blank, while the
// file name is already the one that failed. A later open works as usual.
TEST_F(FileCommandsTest, OpenOfAMissingFileSaysNoSuchFile) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  openThroughMenu("NOFILE");
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "Error"));
  EXPECT_TRUE(shows(shots[0], "No Such File ..."));
  EXPECT_FALSE(app.leagueFile().isOpen());
  EXPECT_EQ(app.leagueFile().fileName(), "NOFILE");
  EXPECT_EQ(teamCount(), 0);
  EXPECT_FALSE(TView::commandEnabled(cmShowStandings));
  EXPECT_EQ(titleShown(), "             \n");

  openThroughMenu("CITY");
  play();
  EXPECT_TRUE(app.leagueFile().isOpen());
}

TEST_F(FileCommandsTest, ADamagedFileOpensNothingAndNamesItsLine) {
  folder.copyFixture("CUTOFF.LGE");
  closeVersionBox();
  openThroughMenu("CUTOFF");
  // The rectangle is cut to the box, right and bottom edges excluded: 65 - 15 gives 50 columns and
  // 17 - 8 gives 9 rows, the size of the picture expected below. A longer message widens the box,
  // and then the rectangle must change with the text.
  snap(TRect(15, 8, 65, 17));
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  expectPicture(shots[0],
                "╔═[■]════════════════ Error ═════════════════════╗\n"
                "║                                                ║\n"
                "║            'CUTOFF' Is Damaged ...             ║\n"
                "║                                                ║\n"
                "║  Line 25: the file ends before its end record  ║\n"
                "║                                                ║\n"
                "║                       OK   ▄                   ║\n"
                "║                    ▀▀▀▀▀▀▀▀▀                   ║\n"
                "╚════════════════════════════════════════════════╝\n");
  EXPECT_FALSE(app.leagueFile().isOpen());
  EXPECT_EQ(teamCount(), 0);
}

// A refused rules file beside the league is named with its line; Yes opens the league without
// the rules (the file left as it was), No opens nothing.
TEST_F(FileCommandsTest, ARefusedRulesFileAsksWhetherToOpenWithoutIt) {
  folder.copyFixture("CITY.LGE");
  // The text value stands on the second line of the file, after the section header, hence the
  // 'CITY.toml:2' in the warning. The same file serves both answers, so it must come through the
  // first one unchanged.
  writeFile("CITY.toml", "[standings]\nwin = \"three\"\n");
  closeVersionBox();
  openThroughMenu("CITY");
  snap(TRect(16, 7, 63, 18));
  screen.pushKey('n');
  play();
  ASSERT_EQ(shots.size(), 1U);
  expectPicture(shots[0],
                "╔═[■]══════════════ Warning ══════════════════╗\n"
                "║                                             ║\n"
                "║       'CITY' Rules Cannot Be Used ...       ║\n"
                "║                                             ║\n"
                "║  CITY.toml:2: 'win' must be a whole number  ║\n"
                "║                                             ║\n"
                "║     Open The League Without Its Rules?      ║\n"
                "║                                             ║\n"
                "║              Yes   ▄      No   ▄            ║\n"
                "║            ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀            ║\n"
                "╚═════════════════════════════════════════════╝\n");
  EXPECT_FALSE(app.leagueFile().isOpen());
  EXPECT_EQ(teamCount(), 0);

  shots.clear();
  openThroughMenu("CITY");
  screen.pushKey('y');
  play();
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_EQ(teamCount(), 2);
  // The refused file gives no rules at all, not even a partly read set, and the league does not
  // count as modified for having been opened without them.
  EXPECT_FALSE(app.league().rules.has_value());
  EXPECT_EQ(readFile("CITY.toml"), "[standings]\nwin = \"three\"\n");
}

// Fields longer than the file keeps are cut: the league opens whole, marked modified, and one
// warning lists the first five cuts and how many more there are.
TEST_F(FileCommandsTest, AFileWithLongFieldsOpensModifiedWithOneWarning) {
  folder.copyFixture("LONG.LGE");
  closeVersionBox();
  openThroughMenu("LONG");
  snap(TRect(17, 5, 62, 19));
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  expectPicture(shots[0],
                "╔═[■]═════════════ Warning ═════════════════╗\n"
                "║                                           ║\n"
                "║  'LONG' Fields Cut To 254 Characters ...  ║\n"
                "║                                           ║\n"
                "║           Line 2: team comment            ║\n"
                "║           Line 3: team comment            ║\n"
                "║           Line 4: team comment            ║\n"
                "║           Line 5: team comment            ║\n"
                "║           Line 6: team comment            ║\n"
                "║                And 2 More                 ║\n"
                "║                                           ║\n"
                "║                    OK   ▄                 ║\n"
                "║                 ▀▀▀▀▀▀▀▀▀                 ║\n"
                "╚═══════════════════════════════════════════╝\n");
  EXPECT_TRUE(app.leagueFile().isOpen());
  // What is in memory is now shorter than what is on disk, so the league counts as modified
  // although nobody edited it.
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_EQ(teamCount(), 16);
  // A team built from a number alone serves as the search key; find() gives 0 when it is there and
  // fills in the rest of the record.
  Team lions(2);
  ASSERT_EQ(app.teams().find(lions, compareTeams), 0);
  EXPECT_EQ(lions.comment.size(), 254U);
  EXPECT_EQ(lions.phone, "555-8676");
}

// Texts holding control bytes are kept as the file has them and named in one warning; the league
// is as its file.
TEST_F(FileCommandsTest, AFileWithControlBytesOpensWithOneWarning) {
  // The first record has an escape sequence inside its name. In the second the parts between the
  // bars are 'Lions', an empty one, byte 0x07 and another empty one, and the third is the phone,
  // as the warning says.
  writeFile("CTL.LGE", "T 1 Ha\x1B[2Jwks||||\r\nT 2 Lions||\x07||\r\nL Small|\r\nE");
  closeVersionBox();
  openThroughMenu("CTL");
  snap(TRect(17, 7, 62, 17));
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  expectPicture(shots[0],
                "╔═[■]═════════════ Warning ═════════════════╗\n"
                "║                                           ║\n"
                "║  'CTL' Texts With Control Characters ...  ║\n"
                "║                                           ║\n"
                "║             Line 1: team name             ║\n"
                "║            Line 2: team phone             ║\n"
                "║                                           ║\n"
                "║                    OK   ▄                 ║\n"
                "║                 ▀▀▀▀▀▀▀▀▀                 ║\n"
                "╚═══════════════════════════════════════════╝\n");
  EXPECT_TRUE(app.leagueFile().isOpen());
  // Unlike a cut field, a control byte is kept, so the league in memory still equals its file and
  // there is nothing to save.
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_EQ(teamCount(), 2);
}

TEST_F(FileCommandsTest, SaveAsWritesTheSameBytesUnderTheNewName) {
  folder.copyFixture("RIVER.LGE");
  closeVersionBox();
  openThroughMenu("RIVER");
  // The mark lets the test see Save As clear it. No COPY.LGE exists yet, so no question comes
  // between the name and the write.
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  command(cmSaveAs);
  typeName("COPY");
  play();
  EXPECT_EQ(readFile("COPY.LGE"), fixture("RIVER.LGE"));
  EXPECT_EQ(titleShown(), "[ COPY ]     \n");
  EXPECT_FALSE(app.leagueFile().isModified());
}

TEST_F(FileCommandsTest, SaveAsOntoItsOwnFileAsksAndOKWritesAgain) {
  folder.copyFixture("CITY.LGE");
  // The extra line end after the end record does not stop the file from loading, but a save does
  // not write it. Finding the plain fixture bytes afterwards thus proves that the file was written
  // again; with an exact copy the check would pass even if nothing had been written.
  writeFile("CITY.LGE", fixture("CITY.LGE") + "\r\n");
  closeVersionBox();
  openThroughMenu("CITY");
  command(cmSaveAs);
  typeName("CITY");
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "'CITY' Already Exists ..."));
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
}

// Save As onto a name no save could write is refused at once with its reason, before any
// question, and the league keeps its name.
TEST_F(FileCommandsTest, SaveAsOntoWhatNoSaveCouldWriteIsRefusedAtOnce) {
  // One obstacle: the name typed, the code that puts the obstacle in the folder, and the reason
  // the error box must give.
  struct Row {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  // The three cases are a folder, a named pipe and a file without write permission. A plain open
  // of a named pipe waits until another process opens its other end, so a Save As that tried one
  // could hang instead of reporting an error.
  const Row rows[] = {
      {"DIRX", [] { std::filesystem::create_directory("DIRX.LGE"); }, "'DIRX.LGE' is a folder"},
      {"FIFO", [] { ASSERT_EQ(mkfifo("FIFO.LGE", 0600), 0); }, "'FIFO.LGE' is not a regular file"},
      {"RO",
       [] {
         writeFile("RO.LGE", fixture("CITY.LGE"));
         std::filesystem::permissions("RO.LGE", std::filesystem::perms::owner_read);
       },
       "'RO.LGE' is read-only"},
  };
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.make();
    saveModifiedAs(row.name);
    ASSERT_EQ(shots.size(), 2U);
    EXPECT_TRUE(shows(shots[0], "Error Closing File ..."));
    EXPECT_TRUE(shows(shots[0], row.reason));
    EXPECT_FALSE(shows(shots[1], "Already Exists"));
    EXPECT_FALSE(shows(shots[1], "Another Program"));
    // The league is still CITY and still modified, so the next row starts from the same state
    // without opening it again.
    EXPECT_EQ(app.leagueFile().fileName(), "CITY");
    EXPECT_TRUE(app.leagueFile().isModified());
  }
}

// Once the user agreed to overwrite a name, the second-writer question does not follow for it:
// a file there, or a link to nothing (the save creates the file it points to).
TEST_F(FileCommandsTest, SaveAsAsksOnlyOnceAboutAName) {
  folder.copyFixture("CITY.LGE");
  folder.copyFixture("RIVER.LGE");
  std::filesystem::create_symlink("ELSEWHERE.LGE", "LINK.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  // The rounds build on each other: after the first the league is called RIVER, and the second
  // saves that same league as LINK. Both files must therefore hold CITY's bytes.
  for (const char* name : {"RIVER", "LINK"}) {
    SCOPED_TRACE(name);
    saveModifiedAs(name);
    ASSERT_EQ(shots.size(), 2U);
    EXPECT_TRUE(shows(shots[0], "Already Exists ..."));
    EXPECT_FALSE(shows(shots[1], "Another Program"));
    EXPECT_FALSE(shows(shots[1], "Error"));
    EXPECT_EQ(app.leagueFile().fileName(), name);
    EXPECT_FALSE(app.leagueFile().isModified());
    EXPECT_EQ(readFile(std::string(name) + ".LGE"), fixture("CITY.LGE"));
  }
  // The save went through the link and created its target. Had the link been replaced by a regular
  // file, ELSEWHERE.LGE would still be missing.
  EXPECT_EQ(readFile("ELSEWHERE.LGE"), fixture("CITY.LGE"));
}

// Gives up at both places where Save As can be cancelled: in the name dialog, and at the overwrite
// question after an existing name was typed. Neither may change the name, the modified mark or the
// other file.
TEST_F(FileCommandsTest, CancelledSaveAsChangesNothing) {
  folder.copyFixture("CITY.LGE");
  folder.copyFixture("RIVER.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  command(cmSaveAs);
  screen.pushKey(kbEsc);
  command(cmSaveAs);
  typeName("RIVER");
  screen.pushKey(kbEsc);
  play();
  EXPECT_EQ(app.leagueFile().fileName(), "CITY");
  EXPECT_EQ(titleShown(), "[ CITY ]     \n");
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_EQ(readFile("RIVER.LGE"), fixture("RIVER.LGE"));
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheLeagueOpenAndModified) {
  closeVersionBox();
  command(cmNew);
  // There is no folder 'no', so New finds no file of that name and accepts it, and the missing
  // folder only shows when F2 tries to write.
  typeName("no/dir");
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  screen.pushKey(kbF2);
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "Error Closing File ..."));
  EXPECT_TRUE(shows(shots[0], "'no/dir.LGE': No such file or directory"));
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_TRUE(app.leagueFile().isModified());
}

// Every file error box keeps its first line and names the file and what is wrong with it.
TEST_F(FileCommandsTest, FileErrorsNameTheFileAndTheReason) {
  folder.copyFixture("CITY.LGE");
  std::filesystem::create_directory("X.LGE");
  closeVersionBox();
  openThroughMenu("X");
  snap();
  screen.pushKey(kbEnter);
  openThroughMenu("NOFILE");
  snap();
  screen.pushKey(kbEnter);
  // Runs at once, before any of the steps queued above, so CITY.LGE is already read-only when it
  // is opened. Reading still works, and only the save is refused.
  std::filesystem::permissions("CITY.LGE", std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
  openThroughMenu("CITY");
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  screen.pushKey(kbF2);
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 3U);
  EXPECT_TRUE(shows(shots[0], "No Such File ..."));
  // A folder under the league's name gets the same first line as a missing file; only the reason
  // tells the two apart.
  EXPECT_TRUE(shows(shots[0], "'X.LGE' is a folder"));
  EXPECT_TRUE(shows(shots[1], "No Such File ..."));
  EXPECT_TRUE(shows(shots[1], "'NOFILE.LGE': No such file or directory"));
  EXPECT_TRUE(shows(shots[2], "Error Closing File ..."));
  EXPECT_TRUE(shows(shots[2], "'CITY.LGE' is read-only"));
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
}

// A league holding what the file cannot keep names the record and the field; a Save As that
// fails keeps the league under its old name.
TEST_F(FileCommandsTest, ARefusedLeagueNamesItsRecordAndSaveAsKeepsTheOldName) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  // Changes the record in memory directly, giving it a name of 300 characters where the file keeps
  // at most 254. A failed ASSERT in here leaves only the lambda, so the update and the mark would
  // be skipped and the checks after play() would fail.
  screen.pushAction([&] {
    Team hawks(1);
    ASSERT_EQ(app.teams().find(hawks, compareTeams), 0);
    hawks.name = std::string(300, 'h');
    app.teams().update(hawks, compareTeams);
    app.leagueFile().setModified(true);
  });
  command(cmSaveAs);
  typeName("COPY");
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "Error Closing File ..."));
  EXPECT_TRUE(shows(shots[0], "Team 1: name longer than 254 characters"));
  EXPECT_EQ(app.leagueFile().fileName(), "CITY");
  EXPECT_EQ(titleShown(), "[ CITY ]     \n");
  EXPECT_TRUE(app.leagueFile().isModified());
  // The refused save leaves no empty or half-written file under the new name.
  EXPECT_FALSE(exists("COPY.LGE"));
}

// Another Tabulon: a second process that opens the league file, renames the league and saves it.
void saveFromAnotherProgram(const std::string& baseName, const std::string& leagueName) {
  const pid_t child = fork();
  if (child == 0) {
    LeagueFile file;
    file.setFileName(baseName);
    League league;
    // _exit ends the child without running exit handlers or flushing stdio buffers copied from the
    // parent, so it cannot print test output twice or go on into the rest of the test. The exit
    // code is 1 for a failed load, otherwise the status of the save, where 0 means success.
    if (file.load(league).status != kLoaded) _exit(1);
    setLeagueName(league, leagueName);
    _exit(file.save(league).status);
  }
  // -1 does not read as a normal exit. If fork fails, child is -1 and waitpid gives -1 too, so the
  // first check can pass, but status is still -1 and the second one fails.
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A second program saved the file since it was opened: Save asks before overwriting it, Cancel
// keeps the league open and modified and the other program's file as it is, OK writes.
TEST_F(FileCommandsTest, ASecondWriterIsNeverSilentlyOverwritten) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  // Must run after the open: the other program's save then falls between this program's read and
  // its own save, which is the case to be noticed. The two names tell afterwards whose version is
  // on disk.
  screen.pushAction([&] {
    setLeagueName(app.league(), "Ours");
    app.leagueFile().setModified(true);
    saveFromAnotherProgram("CITY", "Theirs");
  });
  screen.pushKey(kbF2);
  snap(TRect(16, 8, 63, 17));
  screen.pushKey(kbEsc);
  play();
  ASSERT_EQ(shots.size(), 1U);
  expectPicture(shots[0],
                "╔═[■]══════════════ Warning ══════════════════╗\n"
                "║                                             ║\n"
                "║  'CITY' Was Changed By Another Program ...  ║\n"
                "║                                             ║\n"
                "║                 Overwrite?                  ║\n"
                "║                                             ║\n"
                "║               OK   ▄    Cancel ▄            ║\n"
                "║            ▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀            ║\n"
                "╚═════════════════════════════════════════════╝\n");
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("L Theirs|"), std::string::npos);

  // Cancel did not settle the matter, so the second F2 asks again and Enter takes OK.
  screen.pushKey(kbF2);
  screen.pushKey(kbEnter);
  play();
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("L Ours|"), std::string::npos);

  // Once written, the file is ours again: the next save asks nothing.
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  screen.pushKey(kbF2);
  snap();
  play();
  // shots was not cleared and still has the first question at its front, so the newest picture is
  // the one to look at.
  EXPECT_FALSE(shows(shots.back(), "Another Program"));
  EXPECT_FALSE(app.leagueFile().isModified());
}

// A writer that keeps the league's lock beyond the patience (stopped in a shell, or another user
// holding it for good) does not hang the program: Save says so and keeps the league modified,
// and a Save once the lock is free writes.
TEST_F(FileCommandsTest, ASaveDoesNotWaitForeverForAnotherWriter) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  // A short patience keeps the test from sitting out the usual wait for a lock that will not come
  // free.
  app.setLockPatience(std::chrono::milliseconds(50));
  // Held in an optional so that the test can release it midway with reset(). It is taken before
  // play(), so CITY is also opened while the lock is held, and that still works.
  std::optional<LeagueLock> other(std::in_place, "CITY.LGE");
  ASSERT_TRUE(other->held());
  screen.pushAction([&] {
    setLeagueName(app.league(), "Ours");
    app.leagueFile().setModified(true);
  });
  screen.pushKey(kbF2);
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "Error Closing File ..."));
  EXPECT_TRUE(shows(shots[0], "'CITY.LGE' is being written by another program"));
  EXPECT_TRUE(app.leagueFile().isModified());
  // The save gave up before touching the file, so it still has its old bytes.
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));

  other.reset();
  screen.pushKey(kbF2);
  play();
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("L Ours|"), std::string::npos);
}

// An import and the program on one file. An import run after the program's Save reads what it
// saved; a Save made while an import holds the league waits for the import's write, then asks
// about it, so neither loses the other's change.
TEST_F(FileCommandsTest, AnImportAndTheProgramsSaveOnOneFileLoseNothing) {
  folder.copyFixture("CITY.LGE");
  writeFile("teams.csv", "number,name\n11,Owls\n");
  closeVersionBox();
  openThroughMenu("CITY");
  screen.pushAction([&] {
    setLeagueName(app.league(), "Ours");
    app.leagueFile().setModified(true);
  });
  screen.pushKey(kbF2);
  play();
  // The batch command runs in this process but works on the file: it must keep the league name
  // just saved and add its own team. The league open in the program does not have that team.
  EXPECT_EQ(runBatchLine({"--import-teams", "teams.csv", "CITY"}).status, 0);
  EXPECT_NE(readFile("CITY.LGE").find("L Ours|"), std::string::npos);
  EXPECT_NE(readFile("CITY.LGE").find("T 11 Owls|"), std::string::npos);

  writeFile("teams.csv", "number,name\n12,Bears\n");
  // The pipe tells the test when the import has reached its write. Without it the program's save
  // could run before the import had even started, and nothing would be tested.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t import = fork();
  if (import == 0) {
    // Set after the fork, so the hook exists in the child's memory only and the program's own save
    // does not run it. It reports over the pipe and then holds the import up for 200 ms, time for
    // the F2 below to run into it.
    beforeLeagueWrite = [&pipeEnds] {
      if (write(pipeEnds[1], "i", 1) != 1) _exit(100);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    };
    _exit(runBatchLine({"--import-teams", "teams.csv", "CITY"}).status);
  }
  char holding = 0;
  // Blocks until the import's byte arrives, so the steps below are played while the import is
  // still under way.
  ASSERT_EQ(read(pipeEnds[0], &holding, 1), 1);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  screen.pushAction([&] {
    setLeagueName(app.league(), "Ours Again");
    app.leagueFile().setModified(true);
  });
  // This test sets no lock patience of its own. The one in force must outlast the import's 200 ms,
  // or the box would say that the file is being written by another program instead of asking about
  // the change.
  screen.pushKey(kbF2);
  snap();
  screen.pushKey(kbEsc);
  play();
  int status = -1;
  ASSERT_EQ(waitpid(import, &status, 0), import);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "'CITY' Was Changed By Another Program ..."));
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("T 12 Bears|"), std::string::npos);
}

// Rules changed in the program and a rules file another program (here --rules-set) changed since
// it was read: Save asks by the rules file's name, Cancel writes neither file and keeps the league
// modified, OK writes both. Rules left as read are never written, and so never asked about.
TEST_F(FileCommandsTest, ASecondWriterOfTheRulesIsNeverSilentlyOverwritten) {
  folder.copyFixture("CITY.LGE");
  writeFile("CITY.toml", "[standings]\nwin = 2\n");
  closeVersionBox();
  openThroughMenu("CITY");
  // Each writer uses a value of its own, 2 as read, 4 set here and 5 set by the batch command, so
  // the rules file shows who wrote it last. As in the league test, the other writer runs after the
  // open.
  screen.pushAction([&] {
    setLeagueName(app.league(), "Ours");
    app.league().rules->standings.win = 4;
    app.leagueFile().setModified(true);
    EXPECT_EQ(runBatchLine({"--rules-set", "standings.win=5", "CITY"}).status, 0);
  });
  screen.pushKey(kbF2);
  snap();
  screen.pushKey(kbEsc);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "'CITY.toml' Was Changed By Another Program ..."));
  EXPECT_TRUE(shows(shots[0], "Overwrite?"));
  EXPECT_TRUE(app.leagueFile().isModified());
  // The league file itself was not changed by anyone else, yet it is not written either: a
  // question about one of the two files holds back both.
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
  EXPECT_NE(readFile("CITY.toml").find("win = 5"), std::string::npos);

  screen.pushKey(kbF2);
  screen.pushKey(kbEnter);
  play();
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("L Ours|"), std::string::npos);
  // OK puts this program's rules, with win = 4, over the other's 5, and the file is exactly the
  // text rulesText() gives for them.
  EXPECT_EQ(readFile("CITY.toml"), rulesText(*app.league().rules));

  // Now only the league name changes here, while the rules file is changed from outside to 6. The
  // save writes the league, asks nothing and leaves the 6 alone, although the rules in memory
  // still say 4.
  screen.pushAction([&] {
    setLeagueName(app.league(), "Ours Again");
    app.leagueFile().setModified(true);
    writeFile("CITY.toml", "[standings]\nwin = 6\n");
  });
  screen.pushKey(kbF2);
  snap();
  play();
  EXPECT_FALSE(shows(shots.back(), "Another Program"));
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("L Ours Again|"), std::string::npos);
  EXPECT_EQ(readFile("CITY.toml"), "[standings]\nwin = 6\n");
}

// A link to nothing is a name that exists: saving would create a file wherever it points.
TEST_F(FileCommandsTest, NewAsksAboutALinkToNothing) {
  // A check that follows the link, as std::filesystem::exists does, would find nothing here, so
  // New has to look at the link itself to know that the name is taken.
  std::filesystem::create_symlink("ELSEWHERE.LGE", "LINK.LGE");
  closeVersionBox();
  command(cmNew);
  typeName("LINK");
  snap();
  screen.pushKey(kbEsc);
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "'LINK' Already Exists ..."));
  EXPECT_FALSE(app.leagueFile().isOpen());
}

TEST_F(FileCommandsTest, SaveChangesQuestionAnswers) {
  struct Row {
    const char* label;
    ushort answer;
    bool stillCity;  // the old league is still open afterwards
    bool fileWritten;
  };
  const std::vector<Row> rows = {
      {"Cancel", kbEsc, true, false},
      {"No", 'n', false, false},
      {"Yes", 'y', false, true},
  };
  closeVersionBox();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // The extra line end marks the file as not yet saved: only a save brings back the exact
    // fixture bytes, which is how the rows tell a written file from an untouched one.
    writeFile("CITY.LGE", fixture("CITY.LGE") + "\r\n");
    shots.clear();
    openThroughMenu("CITY");
    screen.pushAction([&] { app.leagueFile().setModified(true); });
    command(cmNew);
    snap();
    screen.pushKey(row.answer);
    // New asks for the name only after a question that was not cancelled.
    if (!row.stillCity) typeName("FRESH");
    play();
    ASSERT_FALSE(shots.empty());
    EXPECT_TRUE(shows(shots[0], "'CITY' Has Been Modified ..."));
    EXPECT_TRUE(shows(shots[0], "Save?"));
    EXPECT_EQ(app.leagueFile().fileName(), row.stillCity ? "CITY" : "FRESH");
    EXPECT_EQ(app.leagueFile().isModified(), row.stillCity);
    // Compares two truths: the file equals the fixture exactly when the row expects a save. For
    // 'Yes' both sides are true, for 'No' and 'Cancel' the extra line end is still there and both
    // are false.
    EXPECT_EQ(readFile("CITY.LGE") == fixture("CITY.LGE"), row.fileWritten);
    // After 'Cancel' CITY is still open and modified. Without clearing the mark, the open in the
    // next round would ask its own question and take the keys meant for later steps.
    app.leagueFile().setModified(false);
  }
}

// Answering Yes must not lose the changes when the save fails: the Open is given up, its name
// dialog does not appear, and the league stays as it was. The name is accepted but cannot be
// written, for want of the folder 'no'.
TEST_F(FileCommandsTest, YesWithAFailedSaveKeepsTheChanges) {
  closeVersionBox();
  command(cmNew);
  typeName("no/dir");
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  command(cmOpen);
  screen.pushKey('y');
  snap();
  screen.pushKey(kbEnter);
  snap();
  play();
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_TRUE(shows(shots[0], "Error Closing File ..."));
  EXPECT_FALSE(shows(shots[1], "File Information"));
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_EQ(app.leagueFile().fileName(), "no/dir");
}

// Here the modified mark comes from the edit itself, not from the test as in most others.
TEST_F(FileCommandsTest, AnEditMarksTheLeagueModifiedAndSaveWritesIt) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  command(cmLeagueName);
  typeName("Town League");
  play();
  EXPECT_EQ(app.league().leagueName, "Town League");
  EXPECT_TRUE(app.leagueFile().isModified());

  screen.pushKey(kbF2);
  play();
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.LGE").find("L Town League|\r\n"), std::string::npos);
}

// League > Rules... changes the league's rules; Save writes them beside the league file, which
// holds the same bytes as before.
TEST_F(FileCommandsTest, RulesTypedInTheProgramAreSavedBesideTheLeague) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  command(cmLeagueRules);
  // One step down in the dialog moves the ranking to points, and Enter accepts it. The league had
  // no rules file, so these are its first rules.
  screen.pushKey(kbDown);
  screen.pushKey(kbEnter);
  play();
  ASSERT_TRUE(app.league().rules.has_value());
  EXPECT_EQ(app.league().rules->standings.rankBy, RankBy::points);
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_FALSE(exists("CITY.toml"));

  screen.pushKey(kbF2);
  play();
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("CITY.toml").find("rank-by = 'points'"), std::string::npos);
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
}

// Team > Availability... gives the picked team its dates; Save writes them into the rules file,
// which a league without rules gets only then.
TEST_F(FileCommandsTest, AvailabilityTypedInTheProgramIsSavedBesideTheLeague) {
  folder.copyFixture("CITY.LGE");
  closeVersionBox();
  openThroughMenu("CITY");
  ASSERT_FALSE(app.league().rules.has_value());
  command(cmTeamAvailability);
  // The first Enter picks the team the list starts on, which is the league's first. The dates are
  // then typed in one field, parted by a blank, and become two entries in the file.
  screen.pushKey(kbEnter);
  screen.pushText("5/16/26 5/17/26");
  screen.pushKey(kbEnter);
  play();
  ASSERT_TRUE(app.league().rules.has_value());
  ASSERT_EQ(app.league().rules->unavailable.size(), 1U);
  const std::int16_t team = app.league().rules->unavailable[0].team;
  EXPECT_EQ(team, app.league().teams.begin()->number);
  // rfind with position 0 looks at the start of the text only, so this checks that the undo name
  // begins with 'Availability' and the team's number, whatever follows.
  EXPECT_EQ(app.leagueFile().history().undoName().rfind("Availability " + std::to_string(team), 0),
            0U);
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_FALSE(exists("CITY.toml"));

  screen.pushKey(kbF2);
  play();
  EXPECT_FALSE(app.leagueFile().isModified());
  const std::string rules = readFile("CITY.toml");
  EXPECT_NE(rules.find("[[unavailable]]"), std::string::npos);
  EXPECT_NE(rules.find("team = " + std::to_string(team)), std::string::npos);
  EXPECT_NE(rules.find("dates = [ '5/16/26', '5/17/26' ]"), std::string::npos) << rules;
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
}

TEST_F(FileCommandsTest, F2DoesNothingWithoutALeague) {
  closeVersionBox();
  screen.pushKey(kbF2);
  snap();
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_FALSE(shows(shots[0], "Error"));
  // With no league there is no name, and a save that went ahead regardless would create a file
  // made of the extension alone.
  EXPECT_FALSE(std::filesystem::exists(".LGE"));
}

TEST_F(FileCommandsTest, QuitAsksOnlyForAModifiedLeague) {
  closeVersionBox();
  command(cmNew);
  typeName("CITY");
  play();
  // Asks the program directly whether it may quit, without play(). For an unmodified league no
  // question comes up, so no key is queued, and saying yes also closes the league.
  EXPECT_TRUE(app.valid(cmQuit));
  EXPECT_FALSE(app.leagueFile().isOpen());

  command(cmNew);
  typeName("CITY");
  play();
  app.leagueFile().setModified(true);
  // Queued before the call, because valid() does not return until its question is answered. Esc
  // refuses the quit and leaves the league open and modified.
  screen.pushKey(kbEsc);
  EXPECT_FALSE(app.valid(cmQuit));
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_TRUE(app.leagueFile().isModified());
  EXPECT_EQ(titleShown(), "[ CITY ]     \n");
  snap();
  screen.pushKey(kbEsc);
  EXPECT_FALSE(app.valid(cmQuit));
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], "'CITY' Has Been Modified ..."));
}

TEST_F(FileCommandsTest, AltXEndsTheRunUnlessCancelled) {
  bool reached = false;
  closeVersionBox();
  command(cmNew);
  typeName("CITY");
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  screen.pushKey(kbAltX);
  screen.pushKey(kbEsc);
  screen.pushAction([&] { EXPECT_TRUE(app.leagueFile().isOpen()); });
  screen.pushKey(kbAltX);
  screen.pushKey('n');
  // Stands behind the second Alt-X as a tripwire: it would run only if the program went on taking
  // input after No. The action before it checks the opposite, that Esc kept the program running
  // with its league.
  screen.pushAction([&] { reached = true; });
  // Uses run() where other tests use play(), because here the program has to end by its own
  // command.
  app.run();
  EXPECT_FALSE(reached);
  EXPECT_FALSE(app.leagueFile().isOpen());
}

TEST_F(FileCommandsTest, TheCommandLineLeagueOpensAfterTheVersionBox) {
  // The file put on disk, empty for none, the name given on the command line, and the title
  // expected for it.
  struct Row {
    std::string file;
    std::string given;
    std::string title;
  };
  // The title shows the file's own name without its extension, whatever was typed: 'spring24'
  // finds SPRING24.LGE and shows SPRING24, while 'town.lge' stays in lower case. Each title fills
  // 13 columns, so '[ CITY ]' is followed by 5 blanks.
  const std::vector<Row> rows = {
      {"CITY.LGE", "CITY", "[ CITY ]     \n"},
      {"CITY.LGE", "CITY.LGE", "[ CITY ]     \n"},
      {"town.lge", "town.lge", "[ town ]     \n"},
      {"SPRING24.LGE", "spring24", "[ SPRING24 ] \n"},
      // No such file: a new, empty league of that name.
      {"", "NOFILE", "[ NOFILE ]   \n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.given);
    if (!row.file.empty()) writeFile(row.file, fixture("CITY.LGE"));
    shots.clear();
    app.setLeagueOpen(false);
    // Only notes the league for later; it must come before the version box is closed, since that
    // is when the league opens.
    app.openAtStart(row.given);
    command(cmVersion);
    snap(TRect(67, 0, 80, 1));
    closeVersionBox();
    snap();
    screen.pushKey(kbEnter);
    play();
    ASSERT_EQ(shots.size(), 2U);
    // Taken while the version box is still up: the title's columns 67 to 79 are blank, so the
    // league is not open yet.
    EXPECT_EQ(shots[0], "             \n");
    EXPECT_FALSE(shows(shots[1], "No Such File ..."));
    EXPECT_EQ(titleShown(), row.title);
    EXPECT_EQ(teamCount(), row.file.empty() ? 0 : 2);
  }
}

// A league named with its own extension in another case is saved back into that very file.
TEST_F(FileCommandsTest, TheCommandLineLeagueIsSavedBackUnderItsOwnName) {
  writeFile("town.lge", fixture("CITY.LGE"));
  app.openAtStart("town.lge");
  command(cmVersion);
  closeVersionBox();
  // Queued behind the closing of the version box, since the league is read only then and a name
  // set earlier would be replaced by the one in the file.
  screen.pushAction([&] { setLeagueName(app.league(), "Town League"); });
  screen.pushAction([&] { app.leagueFile().setModified(true); });
  screen.pushKey(kbF2);
  play();
  EXPECT_NE(readFile("town.lge").find("L Town League|"), std::string::npos);
  // On a file system that tells case apart, a save that put its own extension on the name would
  // have left this second file beside the first.
  EXPECT_FALSE(exists("town.LGE"));
  EXPECT_FALSE(app.leagueFile().isModified());
}

TEST_F(FileCommandsTest, TheShellHandsTheTerminalOverAndTakesItBack) {
  // The first interpreter starts and ends at once, the second cannot be started at all. Either way
  // the terminal must be taken back, or the program would be left without its screen.
  for (const char* interpreter : {"/bin/true", "/no/such/interpreter"}) {
    SCOPED_TRACE(interpreter);
    const ScopedVariable comspec("COMSPEC", interpreter);
    // The counts add up over both rounds, so each round compares with the values from just before
    // its own call.
    const int suspends = screen.suspendCount();
    const int resumes = screen.resumeCount();
    app.dosShell();
    EXPECT_EQ(screen.suspendCount(), suspends + 1);
    EXPECT_EQ(screen.resumeCount(), resumes + 1);
  }
}

}  // namespace
