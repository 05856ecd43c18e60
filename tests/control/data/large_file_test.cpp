// Files past 4 GiB: record offsets of any width at the cost of small ones,
// and files larger than memory refused with both sizes named.
#include "data_file_test_support.h"

#include <QLocale>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "control/data/record_offsets.h"

namespace control::testing {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t(1) << 30;

// MemAvailable: free memory plus the file cache and whatever else the
// system would give up for a new need; 0 when it cannot be read.
std::uint64_t AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  std::uint64_t kib = 0;
  while (meminfo >> key >> kib) {
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") return kib * 1024;
  }
  return 0;
}

std::uint64_t FreeDiskBytes(const std::filesystem::path& folder) {
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return 0;
  return std::uint64_t(disk.f_bavail) * disk.f_frsize;
}

// Whether a byte written 64 MiB into an empty file leaves the gap unwritten.
bool HoldsSparseFiles(const testsupport::TempDir& dir) {
  const auto probe = dir.WriteFile("sparse-probe", "");
  const int fd = ::open(probe.c_str(), O_WRONLY);
  if (fd < 0) return false;
  const bool written = ::pwrite(fd, "x", 1, off_t(64) << 20) == 1 && ::fsync(fd) == 0;
  struct stat info {};
  const bool sparse =
      written && ::fstat(fd, &info) == 0 && std::uint64_t(info.st_blocks) * 512 < (std::uint64_t(1) << 20);
  ::close(fd);
  std::filesystem::remove(probe);
  return sparse;
}

struct OffsetsCase {
  const char* name;
  std::vector<std::uint64_t> offsets;  // pushed in this order, ascending
};

// Spreads `count` offsets from `first` by `step`, then appends `extra`.
std::vector<std::uint64_t> Spread(std::uint64_t first, std::uint64_t step, std::size_t count,
                                  std::vector<std::uint64_t> extra = {}) {
  std::vector<std::uint64_t> offsets;
  for (std::size_t i = 0; i < count; ++i) offsets.push_back(first + i * step);
  for (std::uint64_t offset : extra) offsets.push_back(offset);
  return offsets;
}

class RecordOffsetsTest : public ::testing::TestWithParam<OffsetsCase> {};

TEST_P(RecordOffsetsTest, ReadsBackEveryOffset) {
  RecordOffsets offsets;
  for (std::uint64_t offset : GetParam().offsets) offsets.push(offset);
  ASSERT_EQ(offsets.size(), GetParam().offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) ASSERT_EQ(offsets.at(i), GetParam().offsets[i]) << "index " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RecordOffsetsTest,
    ::testing::Values(OffsetsCase{"Small", Spread(3, 17, 1000)}, OffsetsCase{"SeveralBlocks", Spread(0, 130, 200000)},
                      // Records past 4 GiB, each block within 4 GiB: 4 bytes a record still.
                      OffsetsCase{"PastFourGiB", Spread(4 * kGiB - 50 * 1000, 1000, 140000)},
                      OffsetsCase{"FarPastFourGiB", Spread(9 * kGiB + 5, 97, 70000)},
                      // One giant record inside a block: that block widens, the next ones do not.
                      OffsetsCase{"GiantRecordInABlock", Spread(0, 10, 100, Spread(5 * kGiB, 10, 140000))},
                      OffsetsCase{"GiantRecordAtABlockEnd", Spread(0, 10, 65535, Spread(6 * kGiB, 10, 3))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordOffsets, CostFourBytesARecordUnlessABlockSpansFourGiB) {
  RecordOffsets near, far, giant;
  for (std::uint64_t i = 0; i < 200000; ++i) {
    near.push(i * 100);
    far.push(8 * kGiB + i * 100);
    giant.push(i == 1 ? 5 * kGiB : (i == 0 ? 0 : 5 * kGiB + i));
  }
  EXPECT_EQ(near.bytes(), far.bytes());
  // Whole blocks of 65536 offsets, 4 bytes each, and a little bookkeeping.
  EXPECT_LE(near.bytes(), 4u * 65536u * 4u + 1024u);
  // Only the first block (the giant record's) takes 8 bytes a record.
  EXPECT_EQ(giant.bytes(), near.bytes() + 65536u * 4);
}

// A sparse file: a header and three records, a hole that carries the next
// records past 4 GiB (one giant record of NUL bytes), then records there.
// Skipped only when the machine truly lacks the room, so that a build
// machine whose memory is full of file cache still runs it.
TEST(LargeDataFile, OpensAFilePastFourGiBAndReadsItsRecords) {
  testsupport::TempDir dir;
  const std::uint64_t tailAt = 4 * kGiB + 4096;
  const std::string head = "Name^NVFIELD^Value^NVLINE^a^NVFIELD^1^NVLINE^b^NVFIELD^2^NVLINE^giant^NVFIELD^";
  const std::string tail = "^NVLINE^c^NVFIELD^3^NVLINE^d^NVFIELD^4^NVLINE^";
  // A file system without holes would write every byte of the gap.
  const std::uint64_t disk = FreeDiskBytes(dir.path());
  const bool sparse = HoldsSparseFiles(dir);
  if (disk < (sparse ? std::uint64_t(256) << 20 : tailAt + 2 * kGiB))
    GTEST_SKIP() << "no room on the temporary folder's disk: " << disk / (1 << 20) << " MiB free, file system "
                 << (sparse ? "with" : "without") << " sparse files";
  // Used in place, the file costs only cache the system can take back; read
  // into memory (no lease), all of it. The file cache counts as available.
  const std::uint64_t memory = AvailableMemoryBytes();
  if (memory < tailAt + kGiB)
    GTEST_SKIP() << "needs about 5 GiB of available memory to read a file past 4 GiB, has " << memory / (1 << 20)
                 << " MiB";
  const auto path = dir.WriteFile("big.txt", head);
  {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(tailAt)), static_cast<ssize_t>(tail.size()));
    ::close(fd);
  }
  DataError error;
  DataFileOptions options = NvOptions();
  auto file = DataFile::open(PathOf(path), options, &error);
  ASSERT_TRUE(file) << error.message.english().toStdString();
  EXPECT_EQ(file->fileSize(), static_cast<qint64>(tailAt + tail.size()));
  ASSERT_EQ(file->recordCount(), 5);
  EXPECT_EQ(file->field(1, 1), QStringLiteral("2"));
  EXPECT_EQ(file->field(2, 0), QStringLiteral("giant"));
  EXPECT_EQ(file->field(3, 0), QStringLiteral("c")) << "a record past 4 GiB";
  EXPECT_EQ(file->field(4, 1), QStringLiteral("4"));
}

// A file larger than this machine's memory can hold is refused before
// anything is allocated, naming its size and the limit. Sparse: it costs no disk.
TEST(LargeDataFile, LargerThanMemoryIsRefusedNamingSizeAndLimit) {
  testsupport::TempDir dir;
  const qint64 limit = LargestReadableFile();
  ASSERT_GT(limit, qint64(1) << 30) << "the limit follows the machine's memory";
  const auto path = dir.WriteFile("huge.txt", "Name^NVLINE^x^NVLINE^");
  if (::truncate(path.c_str(), static_cast<off_t>(limit + 1)) != 0)
    GTEST_SKIP() << "the file system refuses a sparse file this large";
  DataError error;
  EXPECT_FALSE(DataFile::open(PathOf(path), NvOptions(), &error));
  EXPECT_EQ(error.kind, DataErrorKind::TooLarge);
  const QLocale english(QLocale::English);
  EXPECT_TRUE(error.message.english().contains(english.toString(limit + 1) + QStringLiteral(" bytes")))
      << error.message.english().toStdString();
  EXPECT_TRUE(error.message.english().contains(english.toString(limit) + QStringLiteral(" bytes")))
      << error.message.english().toStdString();
  EXPECT_TRUE(error.message.english().contains(QStringLiteral("too large"))) << error.message.english().toStdString();
  EXPECT_TRUE(error.message.english().contains(PathOf(path))) << error.message.english().toStdString();
}

// Record numbers and report positions are 32 bits wide from the index on:
// by default every count they can hold is read, and not one more.
TEST(LargeDataFile, DefaultRecordLimitIsWhatThirtyTwoBitsCount) {
  EXPECT_EQ(DataFileOptions().maxRecords, qint64(4294967295));
}

// More records than record numbers can count is refused, never shown with
// numbers wrapped round; the bound is an option so a small file shows it,
// read whole or in reads that split the tokens.
TEST(LargeDataFile, MoreRecordsThanNumbersCanCountAreRefused) {
  testsupport::TempDir dir;
  for (const qint64 chunk : {qint64(1) << 20, qint64(7)}) {
    DataFileOptions options = NvOptions();
    options.maxRecords = 3;
    options.readChunkBytes = chunk;
    const auto fits = dir.WriteFile("fits.txt", "Name^NVLINE^a^NVLINE^b^NVLINE^\xEA\xB9\x80^NVLINE^");
    DataError error;
    const auto file = DataFile::open(PathOf(fits), options, &error);
    ASSERT_TRUE(file) << error.message.english().toStdString();
    EXPECT_EQ(file->recordCount(), 3);

    const auto over = dir.WriteFile("over.txt", "Name^NVLINE^a^NVLINE^b^NVLINE^c^NVLINE^\xEA\xB9\x80^NVLINE^");
    EXPECT_FALSE(DataFile::open(PathOf(over), options, &error));
    EXPECT_EQ(error.kind, DataErrorKind::TooLarge);
    const QString english = error.message.english();
    EXPECT_TRUE(english.contains(PathOf(over))) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("more than 3 records"))) << english.toStdString();
  }
}

}  // namespace
}  // namespace control::testing
