/*
 * LookupText reads one value from an INI-style language pack by section and key. Escaped line
 * breaks become line feeds. A missing file, section or key, or an empty value, gives the fallback
 * text "No Language Pack!!". Values are cut to 259 characters before escapes are converted. The
 * file is read again on every call, and packs may be plain bytes or UTF-16LE with a byte-order
 * mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "launch/language_pack.h"
#include "platform/utf.h"
#include "tests/support/temp_dir.h"

namespace {

// Turns the path into UTF-16 through its UTF-8 form and passes section, key and path to
// LookupText.
std::u16string Lookup(const std::filesystem::path& pack, const char16_t* section, const char16_t* key) {
  const std::u16string path = platform::Utf8ToUtf16(pack.string());
  return launch::LookupText(section, key, path);
}

// The raw text written after "IDS_REPORTS_001=" and the text the lookup must return.
struct EscapeCase {
  std::string value;
  std::u16string expected;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.value; }

class LookupTextEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(LookupTextEscapes, TurnsEscapedLineBreaksIntoLineFeeds) {
  const EscapeCase& c = GetParam();
  testsupport::TempDir dir;
  const auto pack = dir.WriteFile("Console.eng", "[REPORTS]\r\nIDS_REPORTS_001=" + c.value + "\r\n");
  EXPECT_EQ(Lookup(pack, u"REPORTS", u"IDS_REPORTS_001"), c.expected);
}

// Both \n and \N become a line feed, while \t and a lone trailing backslash stay as written. A
// backslash does not escape another backslash: in "\\\\n" the first is kept and the second, with
// n, becomes a line feed.
INSTANTIATE_TEST_SUITE_P(Values, LookupTextEscapes,
                         ::testing::Values(EscapeCase{"First line\\nSecond line", u"First line\nSecond line"},
                                           EscapeCase{"a\\Nb", u"a\nb"}, EscapeCase{"\\n", u"\n"},
                                           EscapeCase{"ends in \\", u"ends in \\"}, EscapeCase{"\\\\n", u"\\\n"},
                                           EscapeCase{"\\t stays", u"\\t stays"}, EscapeCase{"\\n\\n", u"\n\n"},
                                           EscapeCase{"\\", u"\\"}));

TEST(LookupText, FallsBackForMissingFileSectionKeyAndEmptyValue) {
  testsupport::TempDir dir;
  // These lines end in a bare line feed, unlike the other packs' CR LF, and are read the same way.
  const auto pack = dir.WriteFile("Console.eng", "[REPORTS]\nIDS_REPORTS_003=\nIDS_REPORTS_005=About\n");
  EXPECT_EQ(Lookup(pack, u"REPORTS", u"IDS_REPORTS_005"), u"About");
  EXPECT_EQ(Lookup(pack, u"REPORTS", u"IDS_REPORTS_003"), u"No Language Pack!!");
  EXPECT_EQ(Lookup(pack, u"REPORTS", u"IDS_REPORTS_001"), u"No Language Pack!!");
  EXPECT_EQ(Lookup(pack, u"TVMRPT", u"IDS_TVMRPT_361"), u"No Language Pack!!");
  EXPECT_EQ(Lookup(dir.path() / "missing.kor", u"REPORTS", u"IDS_REPORTS_005"), u"No Language Pack!!");
}

TEST(LookupText, CutsALongValueTo259CharactersBeforeConverting) {
  testsupport::TempDir dir;
  // The escape straddles the cut: its backslash is character 259, its n is cut away.
  const std::string value = std::string(258, 'x') + "\\n" + std::string(40, 'y');
  const auto pack = dir.WriteFile("Console.eng", "[R]\nk=" + value + "\n");
  const std::u16string text = Lookup(pack, u"R", u"k");
  // The cut leaves 258 x's and the backslash, 259 characters. The now-lone backslash is kept as
  // written.
  EXPECT_EQ(text, std::u16string(258, u'x') + u"\\");

  const auto pack300 = dir.WriteFile("Console.kor", "[R]\nk=" + std::string(300, 'z') + "\n");
  // Without escapes the cut is plain: 300 characters become 259.
  EXPECT_EQ(Lookup(pack300, u"R", u"k"), std::u16string(259, u'z'));
}

TEST(LookupText, ReadsTheFileAnewAtEveryCall) {
  testsupport::TempDir dir;
  const auto pack = dir.WriteFile("Console.kor", testsupport::Utf16LeWithBom(u"[REPORTS]\r\nIDS_REPORTS_005=정보\r\n"));
  EXPECT_EQ(Lookup(pack, u"REPORTS", u"IDS_REPORTS_005"), u"정보");
  // The same path is rewritten with new text. The second lookup must see it, so nothing from the
  // first read is kept.
  dir.WriteFile("Console.kor", testsupport::Utf16LeWithBom(u"[REPORTS]\r\nIDS_REPORTS_005=Reports 정보(&A)...\r\n"));
  EXPECT_EQ(Lookup(pack, u"REPORTS", u"IDS_REPORTS_005"), u"Reports 정보(&A)...");
}

}  // namespace
