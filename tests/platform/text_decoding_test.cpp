// Detecting and decoding the text files Windows tools write.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cstdint>
#include <iterator>
#include <random>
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

namespace {

#ifdef _WIN32
// The plain way to decode CP949 with the system's code page: character by
// character from the start, a pair where the system takes it as one, one
// U+FFFD per byte it refuses. DecodeCp949 must agree with it on any input.
std::u16string ReferenceCp949(std::string_view bytes) {
  std::u16string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    bool done = false;
    for (int length = 2; length >= 1 && !done; --length) {
      if (i + static_cast<std::size_t>(length) > bytes.size()) continue;
      wchar_t unit[2];
      const int n = ::MultiByteToWideChar(949, MB_ERR_INVALID_CHARS, bytes.data() + i, length, unit, 2);
      // Unified Hangul Code has no C1 controls and no private use area;
      // Windows' table fills those gaps, DecodeCp949 does not.
      const bool unassigned = n == 1 && ((unit[0] >= 0x80 && unit[0] <= 0x9F) ||
                                          (unit[0] >= 0xE000 && unit[0] <= 0xF8FF));
      if (n == 1 && !unassigned) {
        out.push_back(static_cast<char16_t>(unit[0]));
        i += static_cast<std::size_t>(length);
        done = true;
      }
    }
    if (!done) {
      out.push_back(u'\uFFFD');
      ++i;
    }
  }
  return out;
}
#else
// The plain way to decode CP949: the whole input through iconv at once, one
// U+FFFD per byte it refuses. DecodeCp949 must agree with it on any input.
std::u16string ReferenceCp949(std::string_view bytes) {
  iconv_t cd = ::iconv_open("UTF-16LE", "CP949");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::u16string out;
  std::string buffer(4 * bytes.size() + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* outPtr = buffer.data();
  std::size_t outLeft = buffer.size();
  while (inLeft > 0) {
    if (::iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
    // Store the replacement as UTF-16LE in the output too.
    *outPtr++ = '\xFD';
    *outPtr++ = '\xFF';
    outLeft -= 2;
    ++in;
    --inLeft;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  ::iconv_close(cd);
  for (char* p = buffer.data(); p + 1 < outPtr; p += 2) {
    const auto lo = static_cast<uint8_t>(p[0]);
    const auto hi = static_cast<uint8_t>(p[1]);
    out.push_back(static_cast<char16_t>(lo | (hi << 8)));
  }
  return out;
}

#endif

// Bytes that stress where double-byte characters begin and end: lead bytes,
// letters that may be trail bytes, bytes that never are, valid Hangul.
std::string RandomCp949Like(std::mt19937& rng, int length) {
  static const std::string pieces[] = {"\xC7\xD1", "\xB1\xB9", "\x81\x41", "\xC9", "\xFE",
                                       "\x80", "\xFF", "A", "z", "[", "]", "=", " ", "\n",
                                       "\r", std::string(1, '\0'), "\xA1", "\xB0"};
  std::string bytes;
  for (int i = 0; i < length; ++i) bytes += pieces[rng() % std::size(pieces)];
  return bytes;
}

TEST(DecodeCp949AgreementTest, MatchesDecodingTheWholeInputAtOnce) {
  std::mt19937 rng(949);
  for (int round = 0; round < 2000; ++round) {
    const std::string bytes = RandomCp949Like(rng, static_cast<int>(rng() % 40));
    ASSERT_EQ(platform::DecodeCp949(bytes), ReferenceCp949(bytes)) << "round " << round;
  }
}

// The INI reader decodes only the parts it needs, cut at line ends, blanks,
// '[', ']', '=' and NUL; each part must decode as it does within the file.
TEST(DecodeTextPartsTest, PartsCutAtStructureDecodeAsInTheWhole) {
  std::mt19937 rng(1252);
  const std::string structure("\r\n \t[]=\x1a\0", 9);
  for (int round = 0; round < 2000; ++round) {
    // Whichever of UTF-8, UTF-8 after a BOM or CP949 the bytes turn out to be.
    static const char* const prefixes[] = {"x", "\xED\x95\x9C", "\xEF\xBB\xBF"};
    const std::string file =
        prefixes[round % 3] + RandomCp949Like(rng, static_cast<int>(rng() % 40));
    const platform::TextFormat format = platform::DetectTextFormat(file);
    const std::string_view bytes = std::string_view(file).substr(format.bomBytes);
    const std::u16string whole = platform::DecodeText(bytes, format.encoding);
    std::u16string joined;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
      if (i < bytes.size() && structure.find(bytes[i]) == std::string::npos) continue;
      joined += platform::DecodeText(bytes.substr(start, i - start), format.encoding);
      if (i < bytes.size()) joined.push_back(static_cast<char16_t>(bytes[i]));
      start = i + 1;
    }
    ASSERT_EQ(joined, whole) << "round " << round;
  }
}

TEST(DetectTextFormatTest, NamesTheEncodingAndTheBom) {
  EXPECT_EQ(platform::DetectTextFormat("\xEF\xBB\xBFx").bomBytes, 3u);
  EXPECT_EQ(platform::DetectTextFormat("\xFF\xFEx").bomBytes, 2u);
  EXPECT_EQ(platform::DetectTextFormat("\xFE\xFFx").bomBytes, 2u);
  EXPECT_EQ(platform::DetectTextFormat("x").bomBytes, 0u);
  EXPECT_EQ(platform::DetectTextFormat(kHangulCp949).encoding, TextEncoding::Cp949);
  EXPECT_EQ(platform::DetectTextFormat(kHangulCp949).bomBytes, 0u);
  // A long ASCII stretch before the first non-ASCII byte is still looked past.
  EXPECT_EQ(platform::DetectTextFormat(std::string(100, 'a') + "\xC3\xA9").encoding,
            TextEncoding::Utf8);
  EXPECT_EQ(platform::DetectTextFormat(std::string(100, 'a') + "\xC3").encoding,
            TextEncoding::Cp949);
}

}  // namespace
