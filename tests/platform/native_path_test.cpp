// Module paths reaching the file system, and whole-file reads.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/native_path.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::FileReadStatus;

// Backslashes turn into slashes and UTF-16 text is written as UTF-8 bytes; an empty path stays
// empty.
TEST(NativePathTest, BackslashesBecomeSlashesAndTextBecomesUtf8) {
  EXPECT_EQ(platform::ToNativePath(u"C:\\Console\\Lang\\KO.ini"), "C:/Console/Lang/KO.ini");
  EXPECT_EQ(platform::ToNativePath(u"/opt/콘솔\\a"), "/opt/\xEC\xBD\x98\xEC\x86\x94/a");
  EXPECT_EQ(platform::ToNativePath(u""), "");
}

TEST(ReadWholeFileTest, ReadsBytesExactly) {
  testsupport::TempDir dir;
  // Eight bytes given by length, since the text holds a NUL, along with BOM-like bytes and a CRLF
  // that must come back unaltered.
  const std::string bytes("\xFF\xFE[s]\0\r\n", 8);
  const auto file = dir.WriteFile("a.ini", bytes);
  // Prefilled so that the test shows the output is replaced, not appended to.
  std::string read = "stale";
  EXPECT_EQ(platform::ReadWholeFile(file.string(), read), FileReadStatus::Ok);
  EXPECT_EQ(read, bytes);

  const auto empty = dir.WriteFile("empty.ini", "");
  read = "stale";
  EXPECT_EQ(platform::ReadWholeFile(empty.string(), read), FileReadStatus::Ok);
  EXPECT_EQ(read, "");
}

TEST(ReadWholeFileTest, ReportsWhyAFileCannotBeRead) {
  testsupport::TempDir dir;
  const auto file = dir.WriteFile("a.ini", "0123456789");
  std::string read = "stale";
  EXPECT_EQ(platform::ReadWholeFile((dir.path() / "none.ini").string(), read),
            FileReadStatus::NotFound);
  // A failed read leaves the output empty.
  EXPECT_EQ(read, "");
  EXPECT_EQ(platform::ReadWholeFile((dir.path() / "none" / "a.ini").string(), read),
            FileReadStatus::NotFound);
  EXPECT_EQ(platform::ReadWholeFile((file / "below").string(), read), FileReadStatus::NotFound);
  // A directory exists but cannot be read as a file, so it is Unreadable rather than NotFound.
  EXPECT_EQ(platform::ReadWholeFile(dir.path().string(), read), FileReadStatus::Unreadable);
  EXPECT_EQ(platform::ReadWholeFile("", read), FileReadStatus::NotFound);
  EXPECT_EQ(platform::ReadWholeFile(std::string("a\0b", 3), read), FileReadStatus::NotFound);

  // The third argument is a size limit: a 10-byte file exceeds 9 but is accepted at exactly 10.
  EXPECT_EQ(platform::ReadWholeFile(file.string(), read, 9), FileReadStatus::TooLarge);
  EXPECT_EQ(read, "");
  EXPECT_EQ(platform::ReadWholeFile(file.string(), read, 10), FileReadStatus::Ok);
  EXPECT_EQ(read, "0123456789");
}

TEST(ReadWholeFileTest, AFifoIsUnreadableAtOnceWithoutAWriter) {
  testsupport::TempDir dir;
  const std::string fifo = (dir.path() / "Console.ini").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Read on another thread so that a blocking open cannot hang the test.
  auto read = std::async(std::launch::async, [&fifo] {
    std::string bytes;
    return platform::ReadWholeFile(fifo, bytes);
  });
  if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Set the stuck reader free (its open returns once a writer appears), then fail.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    ADD_FAILURE() << "reading a FIFO waited for a writer";
  }
  EXPECT_EQ(read.get(), FileReadStatus::Unreadable);
}

}  // namespace
