// GetPrivateProfileStringW with hostile arguments and files: null pointers,
// huge lines, many lines, binary garbage. It must answer, never crash.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/profile_string.h"
#include "tests/platform/profile_test_file.h"
#include "tests/support/temp_dir.h"

namespace {

using platformtest::CallProfile;
using platformtest::ModulePath;
using platformtest::Untouched;
using platformtest::Written;

class ProfileRobustnessTest : public ::testing::Test {
 protected:
  testsupport::TempDir m_dir;
  std::filesystem::path m_ini = m_dir.WriteFile("console.ini", "[s]\r\nk=value\r\n");
};

TEST_F(ProfileRobustnessTest, NullBufferIsNeverWritten) {
  const std::u16string path = ModulePath(m_ini);
  EXPECT_EQ(platform::GetPrivateProfileStringW(u"s", u"k", u"d", nullptr, 260, path.c_str()), 0u);
  EXPECT_EQ(platform::GetPrivateProfileStringW(u"s", u"k", u"d", nullptr, 0, path.c_str()), 0u);
}

// Enumeration modes are not supported: null names are a missing key, so the
// default comes back with its usual treatment.
TEST_F(ProfileRobustnessTest, NullNamesAnswerWithTheDefault) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows lists the file's sections or a section's keys for a null name; the "
                  "POSIX build does not";
#endif
  const auto noSection = CallProfile(m_ini, nullptr, u"k", u"'d' ", 8, 10);
  EXPECT_EQ(noSection.ret, 1u);
  std::u16string unquoted = Written(u"d", 10);
  unquoted[2] = u'\0';  // where the closing quote was
  EXPECT_EQ(noSection.buffer, unquoted);

  const auto noKey = CallProfile(m_ini, u"s", nullptr, u"d", 8, 10);
  EXPECT_EQ(noKey.ret, 1u);
  EXPECT_EQ(noKey.buffer, Written(u"d", 10));

  const auto nothing = CallProfile(m_ini, nullptr, nullptr, nullptr, 8, 10);
  EXPECT_EQ(nothing.ret, 0u);
  EXPECT_EQ(nothing.buffer, Written(u"", 10));
}

TEST_F(ProfileRobustnessTest, NullOrEmptyFileNameGivesTheDefault) {
  std::u16string buffer(8, platformtest::kUnwritten);
  EXPECT_EQ(platform::GetPrivateProfileStringW(u"s", u"k", u"d", buffer.data(), 6, nullptr), 1u);
  EXPECT_EQ(buffer, Written(u"d", 8));

  buffer.assign(8, platformtest::kUnwritten);
  EXPECT_EQ(platform::GetPrivateProfileStringW(u"s", u"k", u"d", buffer.data(), 6, u""), 1u);
  EXPECT_EQ(buffer, Written(u"d", 8));

  // No file to open: the default is not parsed, so it keeps its quotes.
  buffer.assign(8, platformtest::kUnwritten);
  EXPECT_EQ(platform::GetPrivateProfileStringW(u"s", u"k", u"'d'", buffer.data(), 6, u""), 3u);
  EXPECT_EQ(buffer, Written(u"'d'", 8));
}

// Lone surrogates are ordinary units in names and defaults; in a file name
// they cannot name a file on disk.
TEST_F(ProfileRobustnessTest, LoneSurrogatesAnywhere) {
  const auto file = m_dir.WriteFile("s.ini", testsupport::Utf16LeWithBom(u"[\xD800]\nk\xDC00=v\n"));
  EXPECT_EQ(CallProfile(file, u"\xD800", u"k\xDC00", u"d", 8, 8).buffer, Written(u"v", 8));
  EXPECT_EQ(CallProfile(file, u"\xD800", u"k", u"\xDBFF ", 8, 8).buffer, Written(u"\xDBFF", 8));

  std::u16string buffer(8, platformtest::kUnwritten);
  EXPECT_EQ(platform::GetPrivateProfileStringW(u"s", u"k", u"d", buffer.data(), 8, u"\xD800.ini"),
            1u);
  EXPECT_EQ(buffer, Written(u"d", 8));
}

TEST_F(ProfileRobustnessTest, SizeZeroTouchesNothingEvenWithAFile) {
  const auto call = CallProfile(m_ini, u"s", u"k", u"d", 0, 4);
  EXPECT_EQ(call.ret, 0u);
  EXPECT_EQ(call.buffer, Untouched(4));
}

// The file is read anew on every call: a change shows at once.
TEST_F(ProfileRobustnessTest, SeesTheFileAsItIsNow) {
  EXPECT_EQ(CallProfile(m_ini, u"s", u"k", u"d", 16, 16).buffer, Written(u"value", 16));
  m_dir.WriteFile("console.ini", "[s]\r\nk=other\r\n");
  EXPECT_EQ(CallProfile(m_ini, u"s", u"k", u"d", 16, 16).buffer, Written(u"other", 16));
  std::filesystem::remove(m_ini);
  EXPECT_EQ(CallProfile(m_ini, u"s", u"k", u"d", 16, 16).buffer, Written(u"d", 16));
}

TEST_F(ProfileRobustnessTest, MegabyteLineIsTruncatedOrReturnedWhole) {
  const std::string big(3u << 20, 'x');
  const auto file = m_dir.WriteFile("big.ini", "[s]\n" + std::string(1u << 20, 'y') + "\nk=" + big +
                                                   "\nafter=1\n");
  const auto truncated = CallProfile(file, u"s", u"k", u"d", 260, 264);
  EXPECT_EQ(truncated.ret, 259u);
  EXPECT_EQ(truncated.buffer, Written(std::u16string(259, u'x'), 264));

  const uint32_t whole = static_cast<uint32_t>(big.size()) + 1;
  const auto all = CallProfile(file, u"s", u"k", u"d", whole, whole + 1);
  EXPECT_EQ(all.ret, big.size());
  EXPECT_EQ(all.buffer, Written(std::u16string(big.size(), u'x'), whole + 1));

  EXPECT_EQ(CallProfile(file, u"s", u"after", u"d", 8, 8).buffer, Written(u"1", 8));
}

TEST_F(ProfileRobustnessTest, MillionLinesKeyAtTheEnd) {
  std::string text = "[other]\n";
  for (int i = 0; i < 1'000'000; ++i) text += "k=" + std::to_string(i) + "\n";
  text += "[s]\nk=last\n";
  const auto file = m_dir.WriteFile("long.ini", text);
  EXPECT_EQ(CallProfile(file, u"s", u"k", u"d", 16, 16).buffer, Written(u"last", 16));
  EXPECT_EQ(CallProfile(file, u"other", u"k", u"d", 16, 16).buffer, Written(u"0", 16));
}

// Random bytes, some shaped like INI text, in every encoding the reader
// detects. Nothing to compare against: the call must return a terminated
// text within the buffer and leave the rest alone.
TEST_F(ProfileRobustnessTest, GarbageFilesNeverOverflow) {
  std::mt19937 rng(20240613);
  const std::string alphabet =
      std::string("[]=\"' \t\r\n\x1a\0k s", 15) + "\xC7\xD1\xEF\xBB\xBF\xFF\xFE\x80\xED\xA0";
  const char* const prefixes[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (int round = 0; round < 400; ++round) {
    std::string bytes = prefixes[round % 4];
    const int length = static_cast<int>(rng() % 300);
    for (int i = 0; i < length; ++i) {
      bytes.push_back(round % 2 ? static_cast<char>(rng() & 0xFF)
                                : alphabet[rng() % alphabet.size()]);
    }
    const auto file = m_dir.WriteFile("garbage.ini", bytes);
    const uint32_t size = rng() % 12;
    const std::size_t bufferUnits = size + 4;
    const auto call = CallProfile(file, u"s", u"k", u"d", size, bufferUnits);
    SCOPED_TRACE(round);
    if (size == 0) {
      EXPECT_EQ(call.ret, 0u);
      EXPECT_EQ(call.buffer, Untouched(bufferUnits));
      continue;
    }
    ASSERT_LT(call.ret, size);
    EXPECT_EQ(call.buffer[call.ret], u'\0');
    for (std::size_t i = call.ret + 1; i < bufferUnits; ++i) {
      EXPECT_EQ(call.buffer[i], platformtest::kUnwritten);
    }
  }
}

}  // namespace
