/*
 * Checks how a typed league name is matched with the files on disk, first through findLeagueFile
 * alone and then through the running application. The first test fills a scratch folder with names
 * that differ in case and compares each outcome and returned name with a table. The application
 * tests queue commands and keys, let play() work through them, and then look at the screen, the
 * league file's state and the bytes on disk.
 */
#include "app/leaguelookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/apptest_internal.h"
#include "app/commands.h"

namespace {

TEST(LeagueLookupTest, TheCaseCountsOnlyWhenNoFileHasTheNameAsGiven) {
  const ScratchFolder folder;
  std::filesystem::create_directory("sub");
  // The pairs CITY/city and Twin/TWIN need a file system that tells case apart; elsewhere each
  // pair would be one file. A trailing slash asks for a folder instead of a file.
  for (const char* name : {"CITY.LGE", "city.lge", "SPRING24.LGE", "Twin.LGE", "TWIN.LGE",
                           "Café.LGE", "sub/Deep.LGE", "dir.LGE/"}) {
    if (std::string(name).back() == '/') {
      std::filesystem::create_directory(name);
    } else {
      writeFile(name, "E");
    }
  }
  // The link has no target, yet the table expects an exact match: the directory entry counts, not
  // what it leads to. A check that follows links would not find it.
  ASSERT_EQ(::symlink("nowhere", "dangling.LGE"), 0);
  struct Row {
    LeagueFileName wanted;
    LeagueLookup found;
    LeagueFileName name;
  };
  // Only otherCase changes the name, to the spelling on disk. So spring24.LGE gives SPRING24.LGE,
  // while twin.LGE fits both Twin.LGE and TWIN.LGE and comes back as asked.
  const std::vector<Row> rows = {
      {{"CITY", ".LGE"}, LeagueLookup::exact, {"CITY", ".LGE"}},
      {{"city", ".lge"}, LeagueLookup::exact, {"city", ".lge"}},
      {{"spring24", ".LGE"}, LeagueLookup::otherCase, {"SPRING24", ".LGE"}},
      {{"Spring24", ".lge"}, LeagueLookup::otherCase, {"SPRING24", ".LGE"}},
      {{"twin", ".LGE"}, LeagueLookup::several, {"twin", ".LGE"}},
      {{"CAFÉ", ".LGE"}, LeagueLookup::none, {"CAFÉ", ".LGE"}},  // only ASCII letters fold
      {{"café", ".lge"}, LeagueLookup::otherCase, {"Café", ".LGE"}},
      {{"sub/deep", ".LGE"}, LeagueLookup::otherCase, {"sub/Deep", ".LGE"}},
      {{"SUB/deep", ".LGE"}, LeagueLookup::none, {"SUB/deep", ".LGE"}},  // the folder as given
      {{"DIR", ".LGE"}, LeagueLookup::otherCase, {"dir", ".LGE"}},       // Open then says why
      {{"dangling", ".LGE"}, LeagueLookup::exact, {"dangling", ".LGE"}},
      {{"NEW", ".LGE"}, LeagueLookup::none, {"NEW", ".LGE"}},
      {{"nowhere/NEW", ".LGE"}, LeagueLookup::none, {"nowhere/NEW", ".LGE"}},
      {{"", ".LGE"}, LeagueLookup::none, {"", ".LGE"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wanted.baseName + row.wanted.extension);
    const LeagueLookupResult result = findLeagueFile(row.wanted);
    EXPECT_EQ(result.found, row.found);
    EXPECT_EQ(result.name.baseName, row.name.baseName);
    EXPECT_EQ(result.name.extension, row.name.extension);
  }
}

class LeagueLookupAppTest : public AppTest, public ::testing::Test {};

TEST_F(LeagueLookupAppTest, OpenFindsTheFileInAnotherCaseAndSaveWritesItBack) {
  writeFile("SPRING24.LGE", fixture("CITY.LGE"));
  closeVersionBox();
  command(cmOpen);
  typeName("spring24");
  command(cmLeagueName);
  typeName("Spring League");
  screen.pushKey(kbF2);
  play();
  EXPECT_EQ(titleShown(), "[ SPRING24 ] \n");
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_NE(readFile("SPRING24.LGE").find("L Spring League|"), std::string::npos);
  // The save has to go to the spelling found on disk; writing under the typed one would leave two
  // files.
  EXPECT_FALSE(std::filesystem::exists("spring24.LGE"));
}

TEST_F(LeagueLookupAppTest, TwoFilesOfTheNameInOtherCasesAreNotGuessedBetween) {
  writeFile("Twin.LGE", fixture("CITY.LGE"));
  writeFile("TWIN.LGE", fixture("CITY.LGE"));
  app.openAtStart("twin");
  closeVersionBox();
  snap();
  screen.pushKey(kbEnter);
  command(cmOpen);
  typeName("twin");
  snap();
  screen.pushKey(kbEnter);
  play();
  ASSERT_EQ(shots.size(), 2U);
  for (const std::string& shot : shots) EXPECT_TRUE(shows(shot, "No Such File ..."));
  EXPECT_FALSE(app.leagueFile().isOpen());
}

TEST_F(LeagueLookupAppTest, ACommandLineNameWithoutAFileStartsANewLeagueWrittenAtTheFirstSave) {
  app.openAtStart("NEW");
  closeVersionBox();
  snap();
  play();
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_FALSE(shows(shots[0], "No league is open."));
  EXPECT_EQ(titleShown(), "[ NEW ]      \n");
  EXPECT_TRUE(app.leagueFile().isOpen());
  EXPECT_FALSE(app.leagueFile().isModified());
  EXPECT_TRUE(TView::commandEnabled(cmAddTeam));
  // Naming the league must not create its file; the F2 below does.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  screen.pushKey(kbF2);
  play();
  EXPECT_EQ(readFile("NEW.LGE"), "L |\r\nE");
}

}  // namespace
