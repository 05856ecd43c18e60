// A data file used in place whose old bytes a writer takes away: a writer
// the lease no longer held back (this process stopped or slow past the
// system's lease-break time), one that went around the lease, or one that
// came when there was no memory left for the private copy. Nothing may end
// the process, and the file must say that what it reads is no longer the
// file as it was opened.
#include "data_file_test_support.h"
#include "tests/support/mapping_fault.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace control::testing {
namespace {

constexpr int kSkipped = 77;
constexpr int kNotInPlace = 78;  // leases are granted, yet the file was read into memory

// Runs `body` in a child process: its exit status, or 128 + the signal
// that ended it.
int InChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// How a writer's open and write go, done in a process of its own.
void WriteFromAnotherProcess(const std::string& path, bool truncate) {
  const pid_t writer = ::fork();
  if (writer == 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (truncate ? O_TRUNC : 0));
    if (fd < 0) ::_exit(1);
    static const char kOther[] = "A^NVLINE^b^NVLINE^";
    const bool written =
        truncate ? ::write(fd, kOther, sizeof kOther - 1) > 0 : ::pwrite(fd, "XXXXXXXXXXXXXXXX", 16, 5000) == 16;
    ::_exit(written ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(writer, &status, 0) < 0 && errno == EINTR) {
  }
}

// The system's patience with a lease holder, set low for the test.
class LeaseBreakTime {
 public:
  explicit LeaseBreakTime(int seconds) {
    std::ifstream("/proc/sys/fs/lease-break-time") >> m_old;
    std::ofstream out("/proc/sys/fs/lease-break-time");
    m_set = m_old >= 0 && static_cast<bool>(out << seconds << std::flush);
  }
  ~LeaseBreakTime() {
    if (m_set) std::ofstream("/proc/sys/fs/lease-break-time") << m_old;
  }
  bool set() const { return m_set; }

 private:
  int m_old = -1;
  bool m_set = false;
};

TEST(BytesTakenAway, AFaultInTheMappingReadsBlanksAndIsReported) {
  testsupport::TempDir dir;
  if (!LeasesGranted(dir)) GTEST_SKIP() << "this file system grants no leases; files are read into memory";
  const auto path = dir.WriteFile("data.txt", LargeData());
  DataError error;
  const auto file = DataFile::open(PathOf(path), NvOptions(), &error);
  ASSERT_TRUE(file) << error.message.english().toStdString();
  ASSERT_TRUE(file->usesFileInPlace()) << "leases are granted here, yet the file was read into memory";
  ASSERT_TRUE(file->bytesIntact());

  ASSERT_GT(testsupport::CutMappingsOf(path), 0);
  // Every read lands on pages that fault: none may end the process, and
  // none may hand out the zeros put in their place as fields.
  const std::vector<QStringList> records = AllRecords(*file);
  EXPECT_FALSE(file->bytesIntact());
  ASSERT_EQ(records.size(), 150000u);
  EXPECT_EQ(records.back(), L({"", ""}));
  QStringList raw;
  file->readRawFields(0, raw);
  EXPECT_TRUE(raw.isEmpty());
  EXPECT_EQ(file->field(5, 0), QString());
}

TEST(BytesTakenAway, OpeningAFileThatFaultsFailsAsChanged) {
  testsupport::TempDir dir;
  if (!LeasesGranted(dir)) GTEST_SKIP() << "this file system grants no leases; files are read into memory";
  const auto path = dir.WriteFile("data.txt", LargeData());
  DataFileOptions options = NvOptions(64 << 10);
  bool cut = false;
  // Halfway through the pass, the pages go.
  options.progress = [&](qint64 done, qint64 total) {
    if (!cut && done > total / 2) cut = testsupport::CutMappingsOf(path) > 0;
    return true;
  };
  DataError error;
  const auto file = DataFile::open(PathOf(path), options, &error);
  ASSERT_TRUE(cut) << "leases are granted here, yet the file was not mapped";
  EXPECT_FALSE(file);
  EXPECT_EQ(error.kind, DataErrorKind::Changed);
  EXPECT_NE(error.message.english().indexOf(QStringLiteral("changed while it was read")), -1)
      << error.message.english().toStdString();
}

// This process does not answer the break in time (stopped, or here: the
// signal held back) and the writer goes on: the copy finds the bytes
// already gone (cut short: the copy faults) or already changed.
TEST(BytesTakenAway, ALeaseBreakAnsweredTooLateLeavesTheFileMarkedChanged) {
  LeaseBreakTime patience(1);
  if (!patience.set()) GTEST_SKIP() << "/proc/sys/fs/lease-break-time cannot be set here (not root)";
  for (const bool truncate : {true, false}) {
    SCOPED_TRACE(truncate ? "truncated and rewritten" : "overwritten in place");
    testsupport::TempDir dir;
    if (!LeasesGranted(dir)) GTEST_SKIP() << "this file system grants no leases";
    const auto path = dir.WriteFile("data.txt", LargeData());
    const int outcome = InChild([&] {
      sigset_t io;
      sigemptyset(&io);
      sigaddset(&io, SIGIO);
      ::sigprocmask(SIG_BLOCK, &io, nullptr);
      const auto file = DataFile::open(PathOf(path), NvOptions(), nullptr);
      if (!file || !file->usesFileInPlace()) return kNotInPlace;
      WriteFromAnotherProcess(path.string(), truncate);  // waits out the break time
      ::sigprocmask(SIG_UNBLOCK, &io, nullptr);          // the late answer
      (void)AllRecords(*file);
      if (file->bytesIntact()) return 1;
      if (AllRecords(*file).back() != L({"", ""})) return 2;
      return 0;
    });
    EXPECT_EQ(outcome, 0) << "1: said intact, 2: handed out changed bytes, 78: not used in place, 135: ended by SIGBUS";
  }
}

TEST(BytesTakenAway, NoMemoryForTheCopyLeavesTheFileMarkedChanged) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs address space of its own beyond any limit set here";
#else
  testsupport::TempDir dir;
  if (!LeasesGranted(dir)) GTEST_SKIP() << "this file system grants no leases";
  const auto path = dir.WriteFile("data.txt", LargeData());
  const int outcome = InChild([&] {
    const auto file = DataFile::open(PathOf(path), NvOptions(), nullptr);
    if (!file || !file->usesFileInPlace()) return kNotInPlace;
    // Address space for what is there and a little more, not for a copy.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(2) << 20);
    const rlimit cap{limit, limit};
    if (::setrlimit(RLIMIT_AS, &cap) != 0) return kSkipped;
    WriteFromAnotherProcess(path.string(), true);
    if (file->bytesIntact()) return 1;
    QStringList last;
    file->readRecord(file->recordCount() - 1, last);
    if (last != L({"", ""})) return 2;
    return 0;
  });
  if (outcome == kSkipped) GTEST_SKIP() << "the address space cannot be limited here";
  EXPECT_EQ(outcome, 0) << "1: said intact, 2: handed out zeros as fields, 78: not used in place";
#endif
}

}  // namespace
}  // namespace control::testing
