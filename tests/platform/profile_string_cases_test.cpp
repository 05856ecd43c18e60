// GetPrivateProfileStringW against a table of INI files: for each, the file's
// bytes, the caller's arguments and the exact buffer expected afterwards.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/platform/profile_cases.h"
#include "tests/platform/profile_test_file.h"
#include "tests/support/temp_dir.h"

namespace platformtest {
// gtest finds this printer by argument-dependent lookup, which is why it sits in platformtest; it
// prints only the case's name, so a failing parameter shows as its name rather than as a dump of
// the struct's bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }
}  // namespace platformtest

namespace {

using platformtest::CallProfile;

using platformtest::FileKind;
using platformtest::ProfileCase;

// One fixture for every group: each INSTANTIATE_TEST_SUITE_P below feeds it the cases of one named
// group from ProfileCaseGroups.
class ProfileCaseTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileCaseTest, StoresExactlyTheExpectedUnits) {
  const ProfileCase& c = GetParam();
#ifdef _WIN32
  // On Windows, a case marked as answered otherwise is skipped with its reason, so that platform
  // checks only the answers both sides share.
  if (const char* why = platformtest::WindowsDiffers(c)) GTEST_SKIP() << why;
#endif
  testsupport::TempDir dir;
  // Default path inside the temp directory; FileKind::Missing leaves it as a path nothing ever
  // writes.
  std::filesystem::path file = dir.path() / "case.ini";
  switch (c.kind) {
    case FileKind::Contents: file = dir.WriteFile("case.ini", c.file); break;
    case FileKind::Missing: break;
    // Points into a subdirectory that is never created, so the parent directory is missing as well
    // as the file.
    case FileKind::MissingDirectory: file = dir.path() / "absent" / "case.ini"; break;
    // A directory sits where the file would be, so the reader is handed a path that exists but is
    // not a file.
    case FileKind::Directory: std::filesystem::create_directory(file); break;
  }
  // Four spare units past `size` make any write beyond it visible: with size 64 the buffer holds
  // 68 units, and only the first 64 may change.
  const std::size_t bufferUnits = c.size + 4;
  const auto call = CallProfile(file, c.section, c.key, c.def, c.size, bufferUnits);
  EXPECT_EQ(call.ret, c.ret);
  // With size 0 nothing may be written, not even a terminator; otherwise the value, its terminator
  // and kUnwritten padding are expected.
  std::u16string expected = c.size == 0 ? platformtest::Untouched(bufferUnits)
                                        : platformtest::Written(c.value, bufferUnits);
  // For value "d" this sets index 2, the unit after the terminator at index 1, where the closing
  // quote was overwritten.
  if (c.quoteNul) expected[c.value.size() + 1] = u'\0';
  EXPECT_EQ(call.buffer, expected);
}

// gtest appends this to each test's name, so every case name in a group must be unique and use
// only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; }

// A misspelt group name throws rather than quietly giving an empty suite.
const std::vector<ProfileCase>& Group(const char* name) {
  for (const auto& [groupName, cases] : platformtest::ProfileCaseGroups()) {
    if (std::string_view(groupName) == name) return *cases;
  }
  throw std::logic_error(std::string("no profile case group ") + name);
}

INSTANTIATE_TEST_SUITE_P(ReturnAndTruncation, ProfileCaseTest, ::testing::ValuesIn(Group("ReturnAndTruncation")), CaseName);
INSTANTIATE_TEST_SUITE_P(Missing, ProfileCaseTest, ::testing::ValuesIn(Group("Missing")), CaseName);
INSTANTIATE_TEST_SUITE_P(DefaultTreatment, ProfileCaseTest, ::testing::ValuesIn(Group("DefaultTreatment")), CaseName);
INSTANTIATE_TEST_SUITE_P(NameMatching, ProfileCaseTest, ::testing::ValuesIn(Group("NameMatching")), CaseName);
INSTANTIATE_TEST_SUITE_P(LineEnds, ProfileCaseTest, ::testing::ValuesIn(Group("LineEnds")), CaseName);
INSTANTIATE_TEST_SUITE_P(Lines, ProfileCaseTest, ::testing::ValuesIn(Group("Lines")), CaseName);
INSTANTIATE_TEST_SUITE_P(Quotes, ProfileCaseTest, ::testing::ValuesIn(Group("Quotes")), CaseName);
INSTANTIATE_TEST_SUITE_P(NoCommentsNoEscapes, ProfileCaseTest, ::testing::ValuesIn(Group("NoCommentsNoEscapes")), CaseName);
INSTANTIATE_TEST_SUITE_P(SectionHeaders, ProfileCaseTest, ::testing::ValuesIn(Group("SectionHeaders")), CaseName);
INSTANTIATE_TEST_SUITE_P(Duplicates, ProfileCaseTest, ::testing::ValuesIn(Group("Duplicates")), CaseName);
INSTANTIATE_TEST_SUITE_P(NulBytes, ProfileCaseTest, ::testing::ValuesIn(Group("NulBytes")), CaseName);
INSTANTIATE_TEST_SUITE_P(Encodings, ProfileCaseTest, ::testing::ValuesIn(Group("Encodings")), CaseName);

}  // namespace
