// A large data file is used in place from the file cache under a lease; what
// another process then does to the file on disk must not change or fault the
// records already open.
#include "data_file_test_support.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace control::testing {
namespace {

// About 6 MB: above the size from which files are used in place.
std::string LargeData() {
  std::string bytes = "Name^NVFIELD^Value^NVLINE^";
  for (int i = 0; i < 150000; ++i)
    bytes += "record-" + std::to_string(i) + "^NVFIELD^" + std::to_string(i * 7) + "^NVLINE^";
  return bytes;
}

struct ChangeCase {
  const char* name;
  const char* command;  // run by sh with the file's path as $1
};

class FileChangedOnDiskTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  testsupport::TempDir dir_;
};

int RunShell(const char* command, const std::filesystem::path& path) {
  const std::string line = std::string("sh -c '") + command + "' sh '" + path.string() + "'";
  return std::system(line.c_str());
}

TEST_P(FileChangedOnDiskTest, OpenRecordsStayAsTheyWere) {
  const auto path = dir_.WriteFile("data.txt", LargeData());
  DataError error;
  const auto file = DataFile::open(PathOf(path), NvOptions(), &error);
  ASSERT_TRUE(file) << error.message.english().toStdString();
  if (!file->usesFileInPlace()) GTEST_SKIP() << "this file system grants no leases; the file was read into memory";
  const std::vector<QStringList> before = AllRecords(*file);
  ASSERT_EQ(before.size(), 150000u);

  ASSERT_EQ(RunShell(GetParam().command, path), 0);

  EXPECT_EQ(AllRecords(*file), before);
  EXPECT_EQ(file->field(149999, 0), QStringLiteral("record-149999"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangedOnDiskTest,
    // truncate opens without waiting: it is turned away while the lease
    // breaks, and gets through once the bytes are our own.
    ::testing::Values(
        ChangeCase{"TruncatedToNothing",
                   "for i in $(seq 100); do truncate -s 0 \"$1\" 2>/dev/null && exit 0; sleep 0.1; done; exit 1"},
        ChangeCase{"TruncatedByRedirection", ": > \"$1\""},
        ChangeCase{"CutInHalf",
                   "for i in $(seq 100); do truncate -s 3000000 \"$1\" 2>/dev/null && exit 0; sleep 0.1; done; exit 1"},
        ChangeCase{"OverwrittenInPlace",
                   "printf XXXXXXXXXXXXXXXXXXXX | dd of=\"$1\" bs=1 seek=5000 conv=notrunc status=none"},
        ChangeCase{"ReplacedByRename", "printf \"A^NVLINE^b\" > \"$1.new\" && mv \"$1.new\" \"$1\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileInPlace, AFileOpenForWritingIsReadIntoMemoryInstead) {
  testsupport::TempDir dir;
  const auto path = dir.WriteFile("data.txt", LargeData());
  // A console still writing the file: no lease can be had.
  const int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  DataError error;
  const auto file = DataFile::open(PathOf(path), NvOptions(), &error);
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->usesFileInPlace());
  ASSERT_EQ(::ftruncate(writer, 0), 0);
  ::close(writer);
  EXPECT_EQ(file->recordCount(), 150000);
  EXPECT_EQ(file->field(149999, 0), QStringLiteral("record-149999"));
}

}  // namespace
}  // namespace control::testing
