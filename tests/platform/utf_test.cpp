// UTF-8 <-> UTF-16 at the byte-string boundaries.

#include <gtest/gtest.h>

#include <string>

#include "platform/utf.h"

namespace {

// One row checks both IsValidUtf8 and Utf8ToUtf16 on the same bytes, so validity and replacement
// must agree: every row marked invalid decodes with at least one U+FFFD.
struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
  std::u16string decoded;  // one U+FFFD per maximal ill-formed subpart
};

// Replacement counts follow maximal subparts: E0 80 AF gives three U+FFFD because 80 cannot follow
// E0, so each byte stands alone, while E2 82 before 'A' is one valid but cut-off prefix and gives
// one.
const Utf8Case kUtf8Cases[] = {
    {"Empty", "", true, u""},
    {"Ascii", "key=value", true, u"key=value"},
    {"TwoByte", "\xC3\xA9", true, u"é"},
    {"ThreeByteHangul", "\xED\x95\x9C", true, u"한"},
    {"FourByte", "\xF0\x9F\x98\x80", true, u"😀"},
    {"LargestScalar", "\xF4\x8F\xBF\xBF", true, u"\xDBFF\xDFFF"},
    {"LastBeforeSurrogates", "\xED\x9F\xBF", true, u"\xD7FF"},
    {"EmbeddedNul", std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
    {"LoneContinuation", "a\x80" "b", false, u"a\uFFFDb"},
    {"OverlongTwoByte", "\xC0\xAF", false, u"\uFFFD\uFFFD"},
    {"OverlongThreeByte", "\xE0\x80\xAF", false, u"\uFFFD\uFFFD\uFFFD"},
    {"OverlongFourByte", "\xF0\x8F\xBF\xBF", false, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"EncodedSurrogate", "\xED\xA0\x80", false, u"\uFFFD\uFFFD\uFFFD"},
    {"AboveMaximum", "\xF4\x90\x80\x80", false, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"InvalidLeadF5", "\xF5\x80", false, u"\uFFFD\uFFFD"},
    {"ByteFF", "\xFF", false, u"\uFFFD"},
    {"TruncatedThreeByteThenAscii", "\xE2\x82" "A", false, u"\uFFFDA"},
    {"TruncatedAtEnd", "a\xF0\x9F\x98", false, u"a\uFFFD"},
    {"ValidAfterInvalid", "\xFF\xC3\xA9", false, u"\uFFFDé"},
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Both calls take the same bytes.
TEST_P(Utf8Test, ValidatesAndDecodes) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(platform::IsValidUtf8(c.bytes), c.valid);
  EXPECT_EQ(platform::Utf8ToUtf16(c.bytes), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Test, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each lone surrogate becomes EF BF BD, the UTF-8 form of U+FFFD, and the unit after it is read
// afresh.
TEST(Utf16ToUtf8Test, EncodesScalarsAndReplacesLoneSurrogates) {
  EXPECT_EQ(platform::Utf16ToUtf8(u"a\u00E9\uD55C"), "a\xC3\xA9\xED\x95\x9C");
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(platform::Utf16ToUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xDC00z"), "\xEF\xBF\xBDz");
  // A reversed pair is two lone surrogates.
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  // A high surrogate followed by another high surrogate and a pair.
  EXPECT_EQ(platform::Utf16ToUtf8(u"\xD800\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
  // The length is given so that the string holds the NUL; built from the literal alone it would be
  // empty.
  EXPECT_EQ(platform::Utf16ToUtf8(std::u16string(u"\0", 1)), std::string("\0", 1));
}

TEST(Utf16ToUtf8Test, OutputIsAlwaysValidUtf8AndRoundTrips) {
  // The text crosses each UTF-8 length boundary: 7F to 80 goes from one byte to two, 07FF to 0800
  // from two to three, FFFF is the largest three-byte unit, and the surrogate pair takes four
  // bytes.
  const std::u16string text = u"Console 콘솔 \xD83D\xDE00 \u00E9\x7F\x80\u07FF\u0800\uFFFF";
  const std::string bytes = platform::Utf16ToUtf8(text);
  EXPECT_TRUE(platform::IsValidUtf8(bytes));
  EXPECT_EQ(platform::Utf8ToUtf16(bytes), text);

  // A lone high surrogate at the end still yields valid UTF-8, but the round trip gives U+FFFD in
  // its place, not D800.
  const std::string replaced = platform::Utf16ToUtf8(u"x\xDBFF");
  EXPECT_TRUE(platform::IsValidUtf8(replaced));
  EXPECT_EQ(platform::Utf8ToUtf16(replaced), u"x\uFFFD");
}

}  // namespace
