/*
 * Tests AtomicFile, which writes an export into a hidden temporary beside the target and puts it
 * in place only on commit. Each test drives the same order of calls: open, then one or more
 * writes, then commit, discard or destruction. Each then checks with ReadBytes and Entries that
 * the target holds either all the new bytes or exactly the old ones, with no temporary left
 * behind. Further tests cover clean-up of stale temporaries, many exports into one folder at once,
 * symbolic links, a missing directory and a write failure forced in a forked child.
 */
#include "control/export/atomic_file.h"

#include "export_test_support.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace control {
namespace {

using namespace control::testing;

TEST(AtomicFileTest, CommitPutsTheWholeFileInPlaceAndKeepsThePermissions) {
  testsupport::TempDir dir;
  const auto target = dir.WriteFile("report.csv", "old contents");
  // An unusual mode on the old file lets the test see that commit carries it over to the
  // replacement instead of the temporary's own mode.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  AtomicFile file(PathOf(target));
  ExportError error;
  ASSERT_TRUE(file.open(&error)) << error.message.english().toStdString();
  // The temporary sits in the target's own directory under a hidden name made of a dot, the
  // target's name and a dot; what follows is not checked here.
  EXPECT_TRUE(file.temporaryPath().startsWith(PathOf(dir.path() / ".report.csv.")));
  ASSERT_TRUE(file.write("new ", 4, &error));
  // Writes reach only the temporary, so until commit the target still reads as before.
  EXPECT_EQ(ReadBytes(target), "old contents");  // not yet
  ASSERT_TRUE(file.write("contents", 8, &error));
  ASSERT_TRUE(file.commit(&error)) << error.message.english().toStdString();
  EXPECT_EQ(ReadBytes(target), "new contents");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask 07777 drops the file-type bits, so only permission, setuid, setgid and sticky bits
  // are compared.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // A single entry shows that commit left no temporary beside the target.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"report.csv"});
}

// Temporaries of exports killed midway are removed by the next export to the
// folder; those of exports still running, and other files, are left alone.
TEST(AtomicFileTest, TheNextExportRemovesWhatAKilledExportLeft) {
  testsupport::TempDir dir;
  // Names of the form dot, target name, dot, six characters, ".part" are what the clean-up treats
  // as left by a killed export; the next two files each break one part of that form and must
  // survive.
  dir.WriteFile(".old-report.csv.Ab12Cd.part", "half of a killed export");
  dir.WriteFile(".report.xlsx.zzzzzz.part", "another");
  dir.WriteFile(".notes.part", "not ours: no six-letter tag");
  dir.WriteFile("draft.Ab12Cd.part", "not ours: not hidden");
  AtomicFile running(PathOf(dir.path() / "running.csv"));  // another export, still at work
  // This temporary matches the stale form but is held open and written to, so the clean-up must
  // skip it.
  ASSERT_TRUE(running.open(nullptr));
  ASSERT_TRUE(running.write("x", 1, nullptr));
  AtomicFile external(PathOf(dir.path() / "external.xlsx"));  // one whose library writes by name
  ASSERT_TRUE(external.open(nullptr));
  // After release the temporary stays in the folder for another library to write by path, and the
  // clean-up must keep it as well.
  external.releaseForExternalWriter();
  const std::string runningName = std::filesystem::path(running.temporaryPath().toStdString()).filename();
  const std::string externalName = std::filesystem::path(external.temporaryPath().toStdString()).filename();

  AtomicFile next(PathOf(dir.path() / "next.csv"));
  ASSERT_TRUE(next.open(nullptr));
  ASSERT_TRUE(next.write("y", 1, nullptr));
  ASSERT_TRUE(next.commit(nullptr));
  // Expected after the commit: the two files of the wrong form, the new target, and both live
  // temporaries; the two stale ones are gone, and running.csv and external.xlsx do not exist
  // because neither was committed.
  std::vector<std::string> expected{".notes.part", "draft.Ab12Cd.part", "next.csv", runningName, externalName};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir.path()), expected);
}

// Exports into one folder at the same time: each one's clean-up of stale
// temporaries must never take another's, not even in the moment between
// making its temporary and locking it.
TEST(AtomicFileTest, ExportsIntoOneFolderAtOnceAllSucceed) {
  testsupport::TempDir dir;
  // Each of 8 threads runs 150 open, write and commit cycles on a target of its own (r0.csv to
  // r7.csv), 1200 cycles in all.
  constexpr int kThreads = 8, kRounds = 150;
  std::atomic<int> failures{0};
  // Each thread writes only its own slot t, so the vector needs no lock.
  std::vector<std::string> firstFailure(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        AtomicFile file(PathOf(dir.path() / ("r" + std::to_string(t) + ".csv")));
        ExportError error;
        // The chain stops at the first step that fails, so error holds that step's message.
        if (!file.open(&error) || !file.write("x", 1, &error) || !file.commit(&error)) {
          ++failures;
          if (firstFailure[t].empty()) firstFailure[t] = error.message.english().toStdString();
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::string reasons;
  for (const std::string& reason : firstFailure) reasons += reason.empty() ? "" : reason + "\n";
  EXPECT_EQ(failures.load(), 0) << reasons;
  std::vector<std::string> expected;
  for (int t = 0; t < kThreads; ++t) expected.push_back("r" + std::to_string(t) + ".csv");
  std::sort(expected.begin(), expected.end());
  // Only the eight targets may remain: no temporary of any thread survived another's clean-up.
  EXPECT_EQ(Entries(dir.path()), expected);
}

// A symbolic link as the target: the file at the end of the chain is
// replaced beside itself and the links stay as they were; a dangling link
// gets its file where it points; a loop of links is refused.
TEST(AtomicFileTest, ALinkIsFollowedToTheFileItLeadsTo) {
  testsupport::TempDir dir;
  const auto real = dir.WriteFile("data/real.csv", "old");
  std::filesystem::create_directories(dir.path() / "links");
  // second.csv leads to first.csv, which leads through a relative path, resolved from links/, to
  // data/real.csv; dangling.csv names data/new.csv, which does not exist yet; loop-a and loop-b
  // point at each other.
  std::filesystem::create_symlink("../data/real.csv", dir.path() / "links/first.csv");
  std::filesystem::create_symlink("first.csv", dir.path() / "links/second.csv");
  std::filesystem::create_symlink(dir.path() / "data/new.csv", dir.path() / "links/dangling.csv");
  std::filesystem::create_symlink("loop-b.csv", dir.path() / "links/loop-a.csv");
  std::filesystem::create_symlink("loop-a.csv", dir.path() / "links/loop-b.csv");
  for (const char* name : {"second.csv", "dangling.csv"}) {
    AtomicFile file(PathOf(dir.path() / "links" / name));
    ExportError error;
    ASSERT_TRUE(file.open(&error)) << error.message.english().toStdString();
    // Both through the two-link chain and through the dangling link, the temporary is made in
    // data/, beside the final file, not in links/.
    EXPECT_EQ(std::filesystem::canonical(file.temporaryPath().toStdString()).parent_path(),
              std::filesystem::canonical(dir.path() / "data"));
    ASSERT_TRUE(file.write("new", 3, &error));
    ASSERT_TRUE(file.commit(&error)) << error.message.english().toStdString();
  }
  EXPECT_EQ(ReadBytes(real), "new");
  EXPECT_EQ(ReadBytes(dir.path() / "data/new.csv"), "new");
  EXPECT_EQ(std::filesystem::read_symlink(dir.path() / "links/second.csv"), "first.csv");
  EXPECT_EQ(std::filesystem::read_symlink(dir.path() / "links/first.csv"), "../data/real.csv");
  EXPECT_EQ(std::filesystem::read_symlink(dir.path() / "links/dangling.csv"), dir.path() / "data/new.csv");
  // data/ holds just the two files, so neither export left a temporary there.
  EXPECT_EQ(Entries(dir.path() / "data"), (std::vector<std::string>{"new.csv", "real.csv"}));

  AtomicFile loop(PathOf(dir.path() / "links/loop-a.csv"));
  ExportError error;
  EXPECT_FALSE(loop.open(&error));
  // The message must carry the system text for ELOOP, the error for too many levels of symbolic
  // links.
  EXPECT_TRUE(error.message.english().contains(QString::fromLocal8Bit(std::strerror(ELOOP))))
      << error.message.english().toStdString();
}

TEST(AtomicFileTest, AnUncommittedFileLeavesTheTargetAsItWas) {
  testsupport::TempDir dir;
  const auto target = dir.WriteFile("report.csv", "precious");
  {
    // Leaving scope without commit must remove the temporary and leave the target untouched.
    AtomicFile file(PathOf(target));
    ASSERT_TRUE(file.open(nullptr));
    ASSERT_TRUE(file.write("half", 4, nullptr));
  }  // dropped, as after an exception or a cancel
  EXPECT_EQ(ReadBytes(target), "precious");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"report.csv"});

  AtomicFile fresh(PathOf(dir.path() / "new.csv"));
  ASSERT_TRUE(fresh.open(nullptr));
  // discard on a target that never existed removes the temporary and creates no new.csv.
  fresh.discard();
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"report.csv"});
}

TEST(AtomicFileTest, AMissingDirectoryOrADirectoryTargetIsReported) {
  testsupport::TempDir dir;
  const QString missing = PathOf(dir.path() / "no-such-dir" / "r.csv");
  AtomicFile file(missing);
  ExportError error;
  EXPECT_FALSE(file.open(&error));
  EXPECT_EQ(error.kind, ExportErrorKind::CannotCreate);
  EXPECT_EQ(error.path, missing);
  EXPECT_TRUE(error.message.english().contains(missing)) << error.message.english().toStdString();
  // The message names the path and includes the system text for ENOENT.
  EXPECT_TRUE(error.message.english().contains(u"No such file or directory")) << error.message.english().toStdString();

  // The test directory itself as the target, which cannot be replaced by a file.
  AtomicFile onDirectory(PathOf(dir.path()));
  EXPECT_FALSE(onDirectory.open(&error));
  EXPECT_EQ(error.kind, ExportErrorKind::CannotCreate);
}

// Disk full, as far as a test run as root can make it happen: a file-size
// limit makes write() fail with EFBIG. Run in a child so the limit does not
// leak into other tests.
TEST(AtomicFileTest, AFailingWriteReportsTheReasonAndLeavesNoTrace) {
  testsupport::TempDir dir;
  const auto target = dir.WriteFile("report.csv", "precious");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, passing the size limit makes write() fail with EFBIG instead of
    // killing the child.
    std::signal(SIGXFSZ, SIG_IGN);
    // The loop below writes up to 10 × 1000 = 10000 bytes against a 4096-byte limit and stops at
    // the first write that reports failure.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    AtomicFile file(PathOf(target));
    ExportError error;
    // Each failed check exits with its own code, from 10 to 14, since the parent sees only the
    // status; _exit keeps the child from running the test framework's exit handlers.
    if (!file.open(&error)) ::_exit(10);
    const std::string block(1000, 'x');
    bool failed = false;
    for (int i = 0; i < 10 && !failed; ++i) failed = !file.write(block.data(), block.size(), &error);
    if (!failed) ::_exit(11);
    if (error.kind != ExportErrorKind::WriteFailed) ::_exit(12);
    if (!error.message.english().contains(u"File too large") || !error.message.english().contains(PathOf(target)))
      ::_exit(13);
    // A commit after a failed write must fail too, so the target is never replaced by a truncated
    // file.
    if (file.commit(&error)) ::_exit(14);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // These checks run in the parent: the child's failure must have left the target unchanged and
  // removed its temporary.
  EXPECT_EQ(ReadBytes(target), "precious");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"report.csv"});
}

}  // namespace
}  // namespace control
