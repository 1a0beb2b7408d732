// Command-line actions that write a league, against a second writer of the same file.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/batch_internal.h"
#include "app/testsupport.h"
#include "leaguefile/leaguelock.h"
#include "leaguefile/safefilewriter.h"

namespace {

using Arguments = std::vector<std::string_view>;

// Teams 11 to 15 without a division, and one game of 1991 between the league's two teams.
const Arguments kImportTeams = {"--import-teams", "teams.csv", "CITY"};
const Arguments kImportGames = {"--import-games", "games.csv", "CITY"};
const Arguments kGenerate = {"--generate", "--first", "1/2/27", "--days", "sat", "--times", "6pm",
                             "CITY"};
const Arguments kPostpone = {"--postpone", "3/12/92", "CITY"};
const Arguments kDeleteGames = {"--delete-games", "CITY"};
// CITY with the two imports (its 2 teams and 2 games, 1 played, 1 division, and theirs).
const char* const kBothImported = "CITY.LGE: 7 teams, 3 games, 1 played, 1 divisions\n";

class BatchWritersTest : public ::testing::Test {
 protected:
  ScratchFolder folder;

  void SetUp() override {
    folder.copyFixture("CITY.LGE");
    writeFile("teams.csv",
              "number,name,conference,division\n11,Owls,East,North\n12,Bears,East,North\n"
              "13,Wolves,East,North\n14,Foxes,East,North\n15,Stags,East,North\n");
    writeFile("games.csv", "date,time,home,visitor\n5/4/91,7:30pm,1,2\n");
  }
  void TearDown() override { beforeLeagueWrite = nullptr; }

  static std::string check() { return runBatchLine({"--check", "CITY"}).out; }
};

// A command line run in a child process whose streams go nowhere; it starts once `start` has a
// byte to read (when it is not -1).
pid_t runInChild(const Arguments& arguments, int start = -1) {
  const pid_t child = fork();
  if (child != 0) return child;
  char go = 0;
  if (start >= 0 && read(start, &go, 1) != 1) _exit(100);
  _exit(runBatchLine(arguments).status);
}

int exitStatus(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Whether the lock of CITY.LGE is held now (by another open of the lock file, in this process too).
bool leagueLocked() {
  const int fd = open(LeagueLock::lockPath("CITY.LGE").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return locked;
}

// Two imports started at once, round after round: both always land, one after the other.
TEST_F(BatchWritersTest, TwoImportsAtOnceBothLand) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    folder.copyFixture("CITY.LGE");
    const pid_t teams = runInChild(kImportTeams);
    const pid_t games = runInChild(kImportGames);
    EXPECT_EQ(exitStatus(teams), 0);
    EXPECT_EQ(exitStatus(games), 0);
    EXPECT_EQ(check(), kBothImported);
  }
}

// A second import that starts while the first holds the league (read and changed, not yet
// written) waits for the lock, then reads what the first wrote.
TEST_F(BatchWritersTest, AWriterWaitsForTheOneThatHoldsTheLeague) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t games = runInChild(kImportGames, pipeEnds[0]);
  bool waited = false;
  beforeLeagueWrite = [&] {
    ASSERT_EQ(write(pipeEnds[1], "g", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    waited = waitpid(games, nullptr, WNOHANG) == 0;
  };
  const BatchRun teams = runBatchLine(kImportTeams);
  beforeLeagueWrite = nullptr;
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  EXPECT_EQ(teams.status, 0) << teams.err;
  EXPECT_TRUE(waited);
  EXPECT_EQ(exitStatus(games), 0);
  EXPECT_EQ(check(), kBothImported);
}

// A program that takes no lock writes the file while an action holds the league: every writing
// action then writes nothing, says so and fails, and the other program's file stays.
TEST_F(BatchWritersTest, AFileChangedWhileItWasReadIsNotOverwritten) {
  const std::string theirs = [] {
    std::string bytes = fixture("CITY.LGE");
    return bytes.replace(bytes.find("L City League|"), 14, "L Theirs|");
  }();
  for (const Arguments& arguments :
       {kImportTeams, kImportGames, kGenerate, kPostpone, kDeleteGames}) {
    SCOPED_TRACE(std::string(arguments[0]));
    folder.copyFixture("CITY.LGE");
    bool lockHeld = false;
    beforeLeagueWrite = [&] {
      lockHeld = leagueLocked();
      writeFile("CITY.LGE.new", theirs);
      std::filesystem::rename("CITY.LGE.new", "CITY.LGE");
    };
    const BatchRun run = runBatchLine(arguments);
    EXPECT_TRUE(lockHeld);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tabulon: 'CITY.LGE' was changed by another program while it was read; nothing "
              "written\n");
    EXPECT_EQ(readFile("CITY.LGE"), theirs);
  }
}

// An import that adds nothing (a header-only file) does not write the league file at all.
TEST_F(BatchWritersTest, AnImportThatAddsNothingLeavesTheFileAlone) {
  writeFile("teams.csv", "number,name\n");
  struct stat before {};
  ASSERT_EQ(stat("CITY.LGE", &before), 0);
  bool written = false;
  beforeLeagueWrite = [&written] { written = true; };
  const BatchRun run = runBatchLine(kImportTeams);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "added 0 teams to 'CITY.LGE'\n");
  EXPECT_FALSE(written);
  struct stat after {};
  ASSERT_EQ(stat("CITY.LGE", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(readFile("CITY.LGE"), fixture("CITY.LGE"));
}

// A writer killed part way leaves its temporary file beside the league; the next action of any
// kind on the league removes it, and leaves the league as it was.
TEST_F(BatchWritersTest, AKilledWritersTemporaryFileGoesAtTheNextAction) {
  const std::vector<Arguments> actions = {
      {"--check", "CITY"},
      {"--report", "standings", "CITY"},
      {"--export", "json", "CITY"},
      {"--dry-run", "--import-teams", "teams.csv", "CITY"},
      kImportGames,
  };
  auto temporaries = [] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      count += entry.path().filename().string().ends_with(".tmp") ? 1 : 0;
    }
    return count;
  };
  for (const Arguments& arguments : actions) {
    SCOPED_TRACE(std::string(arguments[0]));
    folder.copyFixture("CITY.LGE");
    const pid_t killed = fork();
    if (killed == 0) {
      SafeFileWriter writer("CITY.LGE");
      if (writer.open() == 0) writer.write(std::string(100000, 'x'));
      raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(temporaries(), 1);
    EXPECT_EQ(runBatchLine(arguments).status, 0);
    EXPECT_EQ(temporaries(), 0);
  }
}

}  // namespace
