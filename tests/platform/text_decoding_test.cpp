// Detecting and decoding the text files Windows tools write.

#include <gtest/gtest.h>

#include <string>

#include "platform/text_decoding.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::TextEncoding;

// 한국어 in CP949 (checked with iconv -f UTF-8 -t CP949).
const std::string kHangulCp949 = "\xC7\xD1\xB1\xB9\xBE\xEE";

struct DecodeCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::u16string text;
};

const DecodeCase kDecodeCases[] = {
    {"Empty", "", TextEncoding::Utf8, u""},
    {"Ascii", "[s]\r\nk=v", TextEncoding::Utf8, u"[s]\r\nk=v"},
    {"Utf8", "k=한국어", TextEncoding::Utf8, u"k=한국어"},
    {"Utf8Bom", "\xEF\xBB\xBFk=한", TextEncoding::Utf8Bom, u"k=한"},
    {"Utf8BomOnly", "\xEF\xBB\xBF", TextEncoding::Utf8Bom, u""},
    {"Utf8BomInvalidReplaced", "\xEF\xBB\xBF" "a\xC7\xD1", TextEncoding::Utf8Bom,
     u"a\uFFFD\uFFFD"},
    {"Utf8BomTwiceKeepsSecond", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", TextEncoding::Utf8Bom,
     u"\uFEFFa"},
    {"Utf16Le", std::string("\xFF\xFEk\0=\0\\\xD5", 8), TextEncoding::Utf16LeBom, u"k=\uD55C"},
    {"Utf16Be", std::string("\xFE\xFF\0k\0=\xD5\\", 8), TextEncoding::Utf16BeBom, u"k=\uD55C"},
    {"Utf16LeBomOnly", "\xFF\xFE", TextEncoding::Utf16LeBom, u""},
    {"Utf16BeBomOnly", "\xFE\xFF", TextEncoding::Utf16BeBom, u""},
    {"Utf16LeOddByte", std::string("\xFF\xFEk\0x", 5), TextEncoding::Utf16LeBom, u"k\uFFFD"},
    {"Utf16LeLoneSurrogates", std::string("\xFF\xFE\x00\xD8" "a\0\x00\xDC", 8),
     TextEncoding::Utf16LeBom, u"\xD800" u"a\xDC00"},
    {"Utf16LeNul", std::string("\xFF\xFE\0\0", 4), TextEncoding::Utf16LeBom,
     std::u16string(1, u'\0')},
    {"Cp949", "k=" + kHangulCp949, TextEncoding::Cp949, u"k=한국어"},
    {"Cp949UhcExtension", "\x81\x41", TextEncoding::Cp949, u"\uAC02"},
    {"OneStrayByteMakesCp949", "\xC3\xA9\x80", TextEncoding::Cp949, u"챕\uFFFD"},
    {"SingleHighByte", "\xC7", TextEncoding::Cp949, u"\uFFFD"},
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTextFileTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextFileTest, DetectsAndDecodes) {
  const DecodeCase& c = GetParam();
  const platform::DecodedText decoded = platform::DecodeTextFile(c.bytes);
  EXPECT_EQ(decoded.encoding, c.encoding);
  EXPECT_EQ(decoded.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeTextFileTest, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct Cp949Case {
  const char* name;
  std::string bytes;
  std::u16string text;
};

// Each undecodable byte becomes one U+FFFD and decoding resumes at the next
// byte, so a stray byte never takes a following character with it.
const Cp949Case kCp949Cases[] = {
    {"Hangul", kHangulCp949, u"한국어"},
    {"AsciiUnchanged", std::string("a\0\x7F\r\n", 5), std::u16string(u"a\0\x7F\r\n", 5)},
    {"ByteFFBeforeHangul", "\xFF" + kHangulCp949, u"\uFFFD한국어"},
    {"Byte80BeforeAscii", "\x80" "a", u"\uFFFDa"},
    {"LeadByteBeforeLineEnd", "\xC7\n" "a", u"\uFFFD\na"},
    {"LeadByteBeforeNul", std::string("\xC7\0", 2), std::u16string(u"\uFFFD\0", 2)},
    {"UnmappedLeadBeforeHangul", "\xC9" + kHangulCp949, u"\uFFFD한국어"},
    {"TruncatedAtEnd", "a\xBE", u"a\uFFFD"},
    {"SeveralBadBytes", "\x80\xFF\x80" "b", u"\uFFFD\uFFFD\uFFFDb"},
};

void PrintTo(const Cp949Case& c, std::ostream* os) { *os << c.name; }

class DecodeCp949Test : public ::testing::TestWithParam<Cp949Case> {};

TEST_P(DecodeCp949Test, ReplacesOnlyTheBadByte) {
  EXPECT_EQ(platform::DecodeCp949(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cp949, DecodeCp949Test, ::testing::ValuesIn(kCp949Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The converter is reused between calls; a call that ended on a truncated
// sequence must not leak into the next.
TEST(DecodeCp949StateTest, EachCallStartsClean) {
  EXPECT_EQ(platform::DecodeCp949("\xC7"), u"\uFFFD");
  EXPECT_EQ(platform::DecodeCp949("\xD1" "a"), u"\uFFFDa");
  EXPECT_EQ(platform::DecodeCp949(kHangulCp949), u"한국어");
}

TEST(DecodeCp949StateTest, LongInputCrossesInternalChunks) {
  std::string bytes;
  std::u16string expected;
  for (int i = 0; i < 5000; ++i) {
    bytes += kHangulCp949 + (i % 7 == 0 ? "\x80" : "") + "x";
    expected += std::u16string(u"한국어") + (i % 7 == 0 ? u"\uFFFD" : u"") + u"x";
  }
  EXPECT_EQ(platform::DecodeCp949(bytes), expected);
}

}  // namespace
