/*
 * Runs SafeFileWriter against real files in a temporary folder and checks the status, the reason,
 * the bytes and the names left in the folder. The writer's calls go either to the system or
 * through a TestFileSystem set to fail, shorten or refuse a chosen call. Saves pass through one
 * helper that opens, writes, commits and copies the outcome out of the writer. Two sweeps move the
 * failing call forward by one each turn until a save meets no failure, so the steps of replacing
 * by rename and of writing in place are tried in order. Tests that need other owners run as the
 * superuser and are skipped otherwise.
 */
#include "leaguefile/safefilewriter.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "leaguefile/testfilesystem.h"

namespace {

// Holds its own copies, because backupPath() refers to a string inside the writer, which is gone
// once the helper returns.
struct Saved {
  int status;
  int error;
  std::string backup;
};

Saved saveAndTell(const std::string& path, const std::vector<std::string>& pieces,
                  FileSystem& fileSystem) {
  SafeFileWriter writer(path, fileSystem);
  // After a failed open() the writer has already closed and removed what it made, so there is
  // nothing to write or commit.
  if (writer.open() != 0) return {1, writer.error(), writer.backupPath()};
  // write() returns nothing; a failure in here shows only in the status of commit().
  for (const std::string& piece : pieces) writer.write(piece);
  const int status = writer.commit();
  return {status, writer.error(), writer.backupPath()};
}

int save(const std::string& path, const std::vector<std::string>& pieces, FileSystem& fileSystem) {
  return saveAndTell(path, pieces, fileSystem).status;
}

// Looks at the name itself, so a link is reported as a link. The check is an EXPECT because an
// ASSERT returns without a value and cannot stand in a function that gives one back; after a
// failure the caller gets a zeroed status.
struct stat statusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

// The user and group the tests become to see the writer as an ordinary user.
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process that has become user and group kNobody,
// and gives its exit status (-1 when it did not exit).
int asNobody(const std::function<int()>& body) {
  // The change of user cannot be undone, so it happens in a child and the test process keeps its
  // rights. A failed EXPECT inside the child would not reach the parent; only the exit status
  // comes back, so `body` must put its verdict there.
  const pid_t child = fork();
  if (child == 0) {
    // The order matters: once setuid() has given up the superuser's rights, the groups can no
    // longer be changed. Dropping the extra groups keeps the child from gaining access through a
    // group of the parent. Status 99 marks a change that failed.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(99);
    // _exit() ends the child without running exit handlers or flushing output buffers inherited
    // from the test process, which would otherwise be printed twice.
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A process number that no process has any more.
class SafeFileWriterTest : public ::testing::Test {
 protected:
  // Declared before path_, whose initializer asks it for the folder's name; members are
  // initialized in the order they are declared.
  TemporaryFolder folder_;
  std::string path_ = folder_.path() + "/CITY.LGE";
  // The two contents differ in their first byte and in length, 13 against 30 bytes, so neither can
  // pass for the other or for a mixture.
  const std::string oldBytes_ = "old league\r\nE";
  const std::string newBytes_ = "new league\r\nwith more lines\r\nE";

  // The folder holds the league file with these bytes and nothing else.
  void expectOnlyFile(const std::string& bytes) {
    EXPECT_EQ(readWholeFile(path_), bytes);
    // Comparing the whole set of names makes a forgotten temporary or backup file fail the test as
    // well.
    EXPECT_EQ(folderEntries(folder_.path()), std::set<std::string>{"CITY.LGE"});
  }
};

TEST_F(SafeFileWriterTest, CreatesANewFileWithTheUsualPermissions) {
  // The mask can only be read by setting it, so it is set to some value and put back at once.
  const mode_t mask = umask(022);
  umask(mask);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  expectOnlyFile(newBytes_);
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  // With a mask of 022 the new file must have 0666 & ~022 = 0644; the 0600 used when replacing a
  // file would show here.
  EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
}

TEST_F(SafeFileWriterTest, ReplacesAnOldFileAndLeavesNothingElse) {
  writeWholeFile(path_, oldBytes_);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  expectOnlyFile(newBytes_);
}

TEST_F(SafeFileWriterTest, TakesTheTextInPiecesOfAnySize) {
  // The sizes sit around the writer's 65536-byte buffer. After 0, 1 and 7 the buffer holds 8
  // bytes; 65535 more would pass the limit, so the 8 are flushed and the 65535 kept. The next
  // single byte makes exactly 65536 and forces another flush. The pieces of 65536, 200000 and
  // 70000 are too big to buffer and go straight to the file, after whatever was waiting before
  // them.
  const std::vector<std::size_t> sizes = {0, 1, 7, 65535, 1, 65536, 200000, 3, 70000};
  std::vector<std::string> pieces;
  std::string whole;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::string piece(sizes[i], '\0');
    // Each piece starts one letter later than the one before, so pieces swapped, lost or written
    // twice change the result.
    for (std::size_t k = 0; k < piece.size(); ++k) piece[k] = static_cast<char>('a' + (i + k) % 26);
    whole += piece;
    pieces.push_back(piece);
  }
  ASSERT_EQ(save(path_, pieces, systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(path_), whole);
}

TEST_F(SafeFileWriterTest, CompletesShortAndInterruptedWrites) {
  const std::string big(300000, 'x');
  TestFileSystem fileSystem;
  // At no more than 4093 bytes a call, the 300000-byte piece takes at least 74 writes, so
  // writeAll() must move its pointer and count on correctly each time. The interruptions take its
  // EINTR branch, which must repeat the call without moving on.
  fileSystem.maxWrite = 4093;
  fileSystem.interruptEveryOtherWrite = true;
  ASSERT_EQ(save(path_, {newBytes_, big, newBytes_}, fileSystem), 0);
  EXPECT_EQ(readWholeFile(path_), newBytes_ + big + newBytes_);
}

TEST_F(SafeFileWriterTest, AFailureTellsTheSystemsReason) {
  // EPERM is left out on purpose of this list's check: from fchown() it does not fail the save but
  // turns it into writing in place.
  for (const int failure : {EIO, ENOSPC, EACCES, EDQUOT}) {
    // For an existing file open() makes six calls through the file system: lstat, open of the
    // folder, access, open of the temporary file, fchown and fchmod.
    for (int step = 1; step <= 6; ++step) {
      SCOPED_TRACE("errno " + std::to_string(failure) + ", operation " + std::to_string(step));
      writeWholeFile(path_, oldBytes_);
      TestFileSystem fileSystem;
      fileSystem.failAt = step;
      fileSystem.failure = failure;
      const Saved saved = saveAndTell(path_, {newBytes_}, fileSystem);
      EXPECT_EQ(saved.status, 1);
      // A refused access names the file as read-only rather than as a failed call.
      EXPECT_EQ(saved.error,
                fileSystem.failedCall == "access" && failure == EACCES ? kReadOnlyFile : failure)
          << fileSystem.failedCall;
    }
  }
  // A write that takes 0 bytes sets no errno; writeAll() itself turns it into ENOSPC, as otherwise
  // it would loop for ever.
  TestFileSystem full;
  full.maxWrite = 0;
  EXPECT_EQ(saveAndTell(path_, {newBytes_}, full).error, ENOSPC);
}

TEST_F(SafeFileWriterTest, RetriesWhenTheTemporaryNameIsTaken) {
  TestFileSystem fileSystem;
  // Three taken names stay well below the 100 that createUnique() tries before it gives up with
  // EEXIST.
  fileSystem.takenTemporaryNames = 3;
  ASSERT_EQ(save(path_, {newBytes_}, fileSystem), 0);
  expectOnlyFile(newBytes_);
}

TEST_F(SafeFileWriterTest, WriterDroppedBeforeCommitKeepsTheOldFile) {
  writeWholeFile(path_, oldBytes_);
  {
    // The inner block ends the writer's life before the folder is checked; its destructor abandons
    // the temporary file because commit() never finished it.
    SafeFileWriter writer(path_);
    ASSERT_EQ(writer.open(), 0);
    writer.write(newBytes_);
  }
  expectOnlyFile(oldBytes_);
}

// Fails the 1st, 2nd, 3rd ... file operation of a save in turn until a save
// runs through without meeting its failure. Every failure must be reported;
// up to the rename the old file must be untouched, after it the new file
// must be complete; no temporary file may stay behind.
void sweepFailures(const std::string& folder, const std::string& path, const std::string& oldBytes,
                   const std::string& newBytes, int failure) {
  // Empty old bytes stand for no old file at all.
  const bool hadOldFile = !oldBytes.empty();
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing operation " + std::to_string(step));
    // The turn before may have got past the rename and left the new bytes, so the old file is
    // written afresh.
    if (hadOldFile) writeWholeFile(path, oldBytes);
    TestFileSystem fileSystem;
    fileSystem.failAt = step;
    fileSystem.failure = failure;
    // Both pieces fit in the buffer, so they reach the file in one write during commit().
    const int status = save(path, {newBytes.substr(0, 5), newBytes.substr(5)}, fileSystem);
    const std::string name = path.substr(path.rfind('/') + 1);
    if (!fileSystem.failed) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(readWholeFile(path), newBytes);
      // Guards against a sweep that ends early because the failure never struck. The shorter path,
      // with no old file, makes ten calls: lstat, two opens, write, fsync, rename, fstat, close,
      // then fsync and close of the folder.
      EXPECT_GT(step, 8);
      break;
    }
    EXPECT_EQ(status, 1) << "after " << fileSystem.failedCall;
    // A failure after the rename still gives status 1, though the new file is already complete
    // under its name.
    if (fileSystem.renamed) {
      EXPECT_EQ(readWholeFile(path), newBytes);
    } else if (hadOldFile) {
      EXPECT_EQ(readWholeFile(path), oldBytes);
    }
    const std::set<std::string> expected =
        hadOldFile || fileSystem.renamed ? std::set<std::string>{name} : std::set<std::string>{};
    EXPECT_EQ(folderEntries(folder), expected);
    // Removes a file that a late failure left in place, so that the next turn again starts without
    // one.
    if (!hadOldFile) unlink(path.c_str());
  }
}

TEST_F(SafeFileWriterTest, EveryFailedOperationKeepsTheOldFile) {
  for (const int failure : {EIO, ENOSPC, EACCES}) {
    SCOPED_TRACE("errno " + std::to_string(failure));
    sweepFailures(folder_.path(), path_, oldBytes_, newBytes_, failure);
  }
}

TEST_F(SafeFileWriterTest, EveryFailedOperationLeavesNoNewFileBehind) {
  // Without an old file the writer skips access, fchown and fchmod, and a failure before the
  // rename must leave the folder empty.
  sweepFailures(folder_.path(), path_, "", newBytes_, EIO);
}

TEST_F(SafeFileWriterTest, AFullDiskIsAWriteThatTakesNothing) {
  writeWholeFile(path_, oldBytes_);
  TestFileSystem fileSystem;
  fileSystem.maxWrite = 0;
  EXPECT_EQ(save(path_, {newBytes_}, fileSystem), 1);
  expectOnlyFile(oldBytes_);
}

TEST_F(SafeFileWriterTest, ReplacesTheFinalTargetOfALinkAndKeepsTheLink) {
  ASSERT_EQ(mkdir((folder_.path() + "/data").c_str(), 0755), 0);
  const std::string target = folder_.path() + "/data/REAL.LGE";
  writeWholeFile(target, oldBytes_);
  // The chain is CITY.LGE to MIDDLE.LGE to data/REAL.LGE. Both links are relative, so each is
  // resolved against the folder of the link that holds it, not against the working folder.
  ASSERT_EQ(symlink("data/REAL.LGE", (folder_.path() + "/MIDDLE.LGE").c_str()), 0);
  ASSERT_EQ(symlink("MIDDLE.LGE", path_.c_str()), 0);

  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);

  EXPECT_EQ(readWholeFile(target), newBytes_);
  struct stat status {};
  ASSERT_EQ(lstat(path_.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(lstat((folder_.path() + "/MIDDLE.LGE").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  // The temporary file is made beside the final target, so this folder too must be free of
  // leftovers.
  EXPECT_EQ(folderEntries(folder_.path() + "/data"), std::set<std::string>{"REAL.LGE"});
  EXPECT_EQ(folderEntries(folder_.path()),
            (std::set<std::string>{"CITY.LGE", "MIDDLE.LGE", "data"}));
}

TEST_F(SafeFileWriterTest, ALinkToNothingCreatesItsTarget) {
  // The link is followed first and only then is NEW.LGE found missing, so the file is created
  // under that name and the link is not replaced.
  ASSERT_EQ(symlink("NEW.LGE", path_.c_str()), 0);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(folder_.path() + "/NEW.LGE"), newBytes_);
  struct stat status {};
  ASSERT_EQ(lstat(path_.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST_F(SafeFileWriterTest, ALoopOfLinksIsRefused) {
  // The link names itself. resolveTarget() looks at it 41 times, the first look and 40 links
  // followed, and then gives ELOOP before any file is created.
  ASSERT_EQ(symlink("CITY.LGE", path_.c_str()), 0);
  EXPECT_EQ(save(path_, {newBytes_}, systemFileSystem()), 1);
  EXPECT_EQ(folderEntries(folder_.path()), std::set<std::string>{"CITY.LGE"});
}

TEST_F(SafeFileWriterTest, RefusesANameThatIsNotARegularFile) {
  struct Case {
    const char* what;
    int (*make)(const char*);
    int error;
  };
  const Case cases[] = {
      {"folder", [](const char* path) { return mkdir(path, 0755); }, EISDIR},
      {"named pipe", [](const char* path) { return mkfifo(path, 0644); }, kNotARegularFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.make(path_.c_str()), 0);
    const Saved saved = saveAndTell(path_, {newBytes_}, systemFileSystem());
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(saved.error, c.error);
    struct stat status {};
    ASSERT_EQ(lstat(path_.c_str(), &status), 0);
    EXPECT_FALSE(S_ISREG(status.st_mode));
    EXPECT_EQ(folderEntries(folder_.path()), std::set<std::string>{"CITY.LGE"});
    // remove() deletes an empty folder as well as a file, so one call clears the name for the next
    // case.
    ASSERT_EQ(remove(path_.c_str()), 0);
  }
}

TEST_F(SafeFileWriterTest, KeepsThePermissionBitsOfTheOldFile) {
  // 0200 is a file its owner may write but not read: replacing by rename never reads the old file,
  // while writing in place would. 02750 adds the set-group bit, which must survive the change of
  // owner.
  for (const mode_t mode : {0600, 0640, 0200, 02750}) {
    // to_string() prints the mode in decimal, so 0600 shows as 384.
    SCOPED_TRACE("mode " + std::to_string(mode));
    writeWholeFile(path_, oldBytes_);
    ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
    struct stat status {};
    ASSERT_EQ(stat(path_.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, mode);
    ASSERT_EQ(unlink(path_.c_str()), 0);
  }
}

TEST_F(SafeFileWriterTest, GivesTheOwnerBeforeThePermissionBits) {
  writeWholeFile(path_, oldBytes_);
  ASSERT_EQ(chmod(path_.c_str(), 02640), 0);
  TestFileSystem fileSystem;
  ASSERT_EQ(save(path_, {newBytes_}, fileSystem), 0);
  const std::vector<std::string>& calls = fileSystem.calls;
  const auto owner = std::find(calls.begin(), calls.end(), "fchown");
  const auto mode = std::find(calls.begin(), calls.end(), "fchmod");
  // Both must be found before they are compared: if fchmod were missing, its iterator would be the
  // end and the order check would pass.
  ASSERT_NE(owner, calls.end());
  ASSERT_NE(mode, calls.end());
  EXPECT_LT(owner, mode);
}

// Write permission decides, and for the superuser, whom the permission bits
// do not stop, a file without any write bit counts as read-only too.
TEST_F(SafeFileWriterTest, AReadOnlyFileIsRefusedAndNothingIsWritten) {
  // None of these has a write bit; 0555 & 0222 is 0, for example. An ordinary user is stopped by
  // access(), the superuser by the writer's own look at the bits.
  for (const mode_t mode : {0444, 0400, 0555, 0}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    writeWholeFile(path_, oldBytes_);
    ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    const Saved saved = saveAndTell(path_, {newBytes_}, systemFileSystem());
    EXPECT_EQ(saved.status, 1);
    EXPECT_EQ(saved.error, kReadOnlyFile);
    expectOnlyFile(oldBytes_);
    ASSERT_EQ(unlink(path_.c_str()), 0);
  }
}

// An ordinary user may replace a file in a folder they may write, but not a
// file they may not write themselves.
TEST_F(SafeFileWriterTest, AnOrdinaryUserMayNotReplaceAFileTheyMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can become another user";
  // The folder is opened to everyone so that the refusal can only come from the file's own
  // permissions.
  ASSERT_EQ(chmod(folder_.path().c_str(), 0777), 0);
  writeWholeFile(path_, oldBytes_);
  ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
  const std::string path = path_;
  const std::string bytes = newBytes_;
  EXPECT_EQ(asNobody([&] {
              const Saved saved = saveAndTell(path, {bytes}, systemFileSystem());
              // Both conditions are folded into the exit status, where 0 means that the refusal
              // came with the expected reason.
              return saved.status == 1 && saved.error == kReadOnlyFile ? 0 : 1;
            }),
            0);
  expectOnlyFile(oldBytes_);
}

// A group-writable file of another owner cannot be given to its owner again
// after a rename: it is written in place, and keeps owner, group, mode and
// inode.
TEST_F(SafeFileWriterTest, AFileOfAnotherOwnerIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can become another user";
  ASSERT_EQ(chmod(folder_.path().c_str(), 0777), 0);
  writeWholeFile(path_, oldBytes_);
  // The child reaches the file through its group and 0664, so access() passes, but it cannot give
  // a file to user 0. fchown() then fails with EPERM and the writer switches to writing in place.
  ASSERT_EQ(chown(path_.c_str(), 0, kNobody), 0);
  ASSERT_EQ(chmod(path_.c_str(), 0664), 0);
  const struct stat before = statusOf(path_);
  const std::string path = path_;
  const std::string bytes = newBytes_;
  EXPECT_EQ(asNobody([&] { return save(path, {bytes}, systemFileSystem()); }), 0);
  expectOnlyFile(newBytes_);
  const struct stat after = statusOf(path_);
  // A rename would have put a new inode under the name; the same number shows that the old file
  // itself was written.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 0U);
  EXPECT_EQ(after.st_gid, kNobody);
  EXPECT_EQ(after.st_mode & 07777, 0664U);
}

TEST_F(SafeFileWriterTest, AnOwnerThatCannotBeGivenMakesTheWriterWriteInPlace) {
  writeWholeFile(path_, oldBytes_);
  const struct stat before = statusOf(path_);
  TestFileSystem fileSystem;
  // Forces the same EPERM without a second user, so this path is also tested when the tests do not
  // run as the superuser.
  fileSystem.fchownFailure = EPERM;
  ASSERT_EQ(save(path_, {newBytes_}, fileSystem), 0);
  expectOnlyFile(newBytes_);
  EXPECT_EQ(statusOf(path_).st_ino, before.st_ino);
  EXPECT_FALSE(fileSystem.renamed);
}

TEST_F(SafeFileWriterTest, AHardLinkedFileIsWrittenInPlaceAndKeepsItsLinks) {
  writeWholeFile(path_, oldBytes_);
  const std::string other = folder_.path() + "/OTHER.LGE";
  // The second name raises the link count to 2, and open() chooses writing in place for a count
  // above 1. A rename would leave OTHER.LGE with the old bytes.
  ASSERT_EQ(link(path_.c_str(), other.c_str()), 0);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  EXPECT_EQ(readWholeFile(path_), newBytes_);
  EXPECT_EQ(readWholeFile(other), newBytes_);
  EXPECT_EQ(statusOf(path_).st_ino, statusOf(other).st_ino);
  EXPECT_EQ(statusOf(path_).st_nlink, 2U);
  EXPECT_EQ(folderEntries(folder_.path()), (std::set<std::string>{"CITY.LGE", "OTHER.LGE"}));
}

// Writing in place, every failure is reported. The file holds the old or
// the new bytes, never anything else, unless the backup named holds the
// old file. No temporary file stays unless removing it was what failed.
TEST_F(SafeFileWriterTest, AFailureWritingInPlaceKeepsTheOldFileOrItsBackup) {
  const std::string other = folder_.path() + "/OTHER.LGE";
  for (int step = 1;; ++step) {
    SCOPED_TRACE("failing operation " + std::to_string(step));
    // The second name must go first, since link() fails on a name that exists; the old bytes are
    // then restored, as the last turn may have cut or replaced them.
    unlink(other.c_str());
    writeWholeFile(path_, oldBytes_);
    ASSERT_EQ(link(path_.c_str(), other.c_str()), 0);
    TestFileSystem fileSystem;
    fileSystem.failAt = step;
    fileSystem.failure = ENOSPC;
    const Saved saved = saveAndTell(path_, {newBytes_}, fileSystem);
    std::set<std::string> names = {"CITY.LGE", "OTHER.LGE"};
    if (!fileSystem.failed) {
      EXPECT_EQ(saved.status, 0);
      EXPECT_EQ(readWholeFile(other), newBytes_);
      EXPECT_EQ(folderEntries(folder_.path()), names);
      // With full reads and writes, the first 15 calls of such a save end with the folder flush
      // that puts the backup on disk, and the old file is cut by the 18th. A sweep that stopped
      // sooner would not have reached the part that matters.
      EXPECT_GT(step, 15);
      break;
    }
    EXPECT_EQ(saved.status, 1) << fileSystem.failedCall;
    EXPECT_EQ(saved.error, ENOSPC);
    // No backup is named in two cases: the failure came before the old file was cut, or after the
    // new bytes were in place and the backup removed. Reading through the other name shows the
    // shared inode.
    if (saved.backup.empty()) {
      const std::string now = readWholeFile(other);
      EXPECT_TRUE(now == oldBytes_ || now == newBytes_) << now;
    } else {
      // A backup is named when copying the new bytes over the old file failed, or when the backup
      // could not be unlinked afterwards; in both it must be a complete old file.
      EXPECT_EQ(readWholeFile(saved.backup), oldBytes_);
      names.insert(saved.backup.substr(saved.backup.rfind('/') + 1));
    }
    std::set<std::string> left = folderEntries(folder_.path());
    if (fileSystem.failedCall == "unlink") {
      std::erase_if(left, [](const std::string& name) { return name.ends_with(".tmp"); });
    }
    EXPECT_EQ(left, names);
    // Clears backups and stray temporary files so that the next turn compares against a clean list
    // of names; the two league names are reset at the top of the loop.
    for (const std::string& name : folderEntries(folder_.path())) {
      if (names.count(name) == 0 || name.ends_with(".backup")) {
        unlink((folder_.path() + "/" + name).c_str());
      }
    }
  }
}

// The kernel's protected-links rule: in a sticky folder that everyone may
// write, a link is followed only when it belongs to the user or to the
// folder's owner.
TEST_F(SafeFileWriterTest, ALinkOfAnotherUserInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a link to another owner";
  const std::string shared = folder_.path() + "/shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  // mkdir() takes its mode through the umask, so the sticky and world-writable bits that
  // checkLink() tests are set here outright.
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  const std::string secret = folder_.path() + "/SECRET";
  const std::string link = shared + "/EVIL.LGE";
  struct Case {
    const char* what;
    uid_t linkOwner;
    uid_t folderOwner;
    bool followed;
  };
  // The writer runs as user 0. In the first row the link's owner 4321 matches neither the user nor
  // the folder's owner 0; in the last it matches the folder's owner, which is enough.
  const Case cases[] = {
      {"another user's link", 4321, 0, false},
      {"the user's own link", 0, 0, true},
      {"the folder owner's link", 4321, 4321, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A refused link must neither change an existing target nor create a missing one.
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(dangling ? "to nothing" : "to a file");
      unlink(secret.c_str());
      if (!dangling) writeWholeFile(secret, oldBytes_);
      unlink(link.c_str());
      ASSERT_EQ(symlink(secret.c_str(), link.c_str()), 0);
      // lchown() changes the link itself; chown() would follow it to the target, or fail when
      // there is none.
      ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
      ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
      const Saved saved = saveAndTell(link, {newBytes_}, systemFileSystem());
      EXPECT_EQ(saved.status, c.followed ? 0 : 1);
      EXPECT_EQ(saved.error, c.followed ? 0 : kUntrustedLink);
      if (c.followed) {
        EXPECT_EQ(readWholeFile(secret), newBytes_);
      } else if (dangling) {
        EXPECT_FALSE(nameExists(systemFileSystem(), secret));
      } else {
        EXPECT_EQ(readWholeFile(secret), oldBytes_);
      }
      EXPECT_EQ(folderEntries(shared), std::set<std::string>{"EVIL.LGE"});
    }
  }
}

TEST_F(SafeFileWriterTest, ALinkToNothingExists) {
  ASSERT_EQ(symlink("NOWHERE.LGE", path_.c_str()), 0);
  // The link counts as an existing name although its target does not exist.
  EXPECT_TRUE(nameExists(systemFileSystem(), path_));
  EXPECT_FALSE(nameExists(systemFileSystem(), folder_.path() + "/NOWHERE.LGE"));
}

// Past the file-size limit a write fails as on a full disk; the program
// lives on and the old file stays.
TEST_F(SafeFileWriterTest, AWriteBeyondTheFileSizeLimitFailsWithoutEndingTheProgram) {
  writeWholeFile(path_, oldBytes_);
  systemFileSystem();
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit limited = before;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
  // without special rights. By default the signal sent at this limit, SIGXFSZ, ends the process,
  // and write() reports EFBIG only when it does not.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // 200000 bytes exceed the buffer and are written at once, so the 4096-byte limit is met inside
  // write(); commit() then reports the remembered error.
  const Saved saved = saveAndTell(path_, {std::string(200000, 'x')}, systemFileSystem());
  // Restored before any check, so that a failed one cannot leave the limit on the rest of the
  // tests.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_EQ(saved.status, 1);
  EXPECT_EQ(saved.error, EFBIG);
  expectOnlyFile(oldBytes_);
}

// Temporary files of this writer's naming beside the target, left by a
// process that no longer exists, go; everything else stays.
TEST_F(SafeFileWriterTest, StaleTemporaryFilesOfDeadProcessesAreRemoved) {
  const std::string dead = std::to_string(deadProcess());
  const std::string alive = std::to_string(getppid());
  const std::vector<std::string> gone = {".CITY.LGE." + dead + "-1.tmp",
                                         ".CITY.LGE." + dead + "-17.tmp"};
  // Each name misses in one way: a process still alive, another target, a backup instead of a
  // temporary file, a counter that is no number, and no counter at all. CITY.LGE is the target and
  // is replaced by the save below.
  const std::set<std::string> kept = {
      "CITY.LGE",
      ".CITY.LGE." + alive + "-1.tmp",
      ".OTHER.LGE." + dead + "-1.tmp",
      "CITY.LGE." + dead + "-1.backup",
      ".CITY.LGE." + dead + "-x.tmp",
      ".CITY.LGE." + dead + ".tmp",
  };
  for (const std::string& name : gone) writeWholeFile(folder_.path() + "/" + name, "stale");
  for (const std::string& name : kept) writeWholeFile(folder_.path() + "/" + name, "kept");
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  EXPECT_EQ(folderEntries(folder_.path()), kept);
  EXPECT_EQ(readWholeFile(path_), newBytes_);
}

TEST(FileProblemTest, NamesTheFileAndTheReason) {
  struct Row {
    int error;
    const char* text;
  };
  // Plain errno values give the system's text after a colon, while EISDIR and the program's own
  // reasons are worded as a sentence about the file.
  const Row rows[] = {
      {EACCES, "'CITY.LGE': Permission denied"},
      {ENOSPC, "'CITY.LGE': No space left on device"},
      {EISDIR, "'CITY.LGE' is a folder"},
      {kNotARegularFile, "'CITY.LGE' is not a regular file"},
      {kReadOnlyFile, "'CITY.LGE' is read-only"},
      {kUntrustedLink, "'CITY.LGE' is another user's link in a shared folder"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(fileProblem("CITY.LGE", row.error), row.text);
  }
}

TEST_F(SafeFileWriterTest, KeepsTheOwnerOfTheOldFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another owner";
  writeWholeFile(path_, oldBytes_);
  // User and group get different numbers, so the writer cannot pass by swapping them or by copying
  // only one.
  ASSERT_EQ(chown(path_.c_str(), 4321, 8765), 0);
  // Set after the owner, because chown() can clear the set-group bit that is expected at the end.
  ASSERT_EQ(chmod(path_.c_str(), 02664), 0);
  ASSERT_EQ(save(path_, {newBytes_}, systemFileSystem()), 0);
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
  EXPECT_EQ(status.st_mode & 07777, 02664u);
}

}  // namespace
