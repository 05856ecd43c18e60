// A UTF-8 or CP949 file must read exactly like the same text stored as
// UTF-16: the reader decodes byte-encoded files only where it needs to, and
// that must never change an answer.

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/text_decoding.h"
#include "tests/platform/profile_test_file.h"
#include "tests/support/temp_dir.h"

namespace {

using platformtest::CallProfile;

// INI-shaped text from pieces: structure, names the queries use, quotes,
// NULs and bytes that are not valid in the encoding.
std::string RandomIni(std::mt19937& rng, const std::vector<std::string>& pieces, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += pieces[rng() % pieces.size()];
  return text;
}

const std::vector<std::string> kCommonPieces = {
    "[", "]", "=", " ", "\t", "\r\n", "\n", "\r", std::string(1, '\0'), "s", "S", "k",
    "K", "\"", "'", "v", "\n[s]\n", "\nk=", "\n[",
};

std::vector<std::string> With(std::vector<std::string> pieces,
                              std::initializer_list<const char*> more) {
  pieces.insert(pieces.end(), more.begin(), more.end());
  return pieces;
}

struct Flavour {
  const char* name;
  const char* prefix;
  std::vector<std::string> pieces;
};

TEST(ProfileEncodingAgreementTest, ByteFilesReadLikeTheirUtf16Text) {
  const Flavour flavours[] = {
#ifndef _WIN32
      // BOM-less UTF-8 is this build's own choice; Windows reads it as ANSI.
      {"utf8", "", With(kCommonPieces, {"한국어", "키", "\n[한국어]\n", "\n키="})},
#endif
      {"utf8-bom", "\xEF\xBB\xBF",
       With(kCommonPieces, {"한국어", "키", "\n[한국어]\n", "\xFF", "\xED\x95"})},
#ifndef _WIN32
      // Windows' own reading of CP949 files differs from this build's for
      // bytes the code page leaves out (see the profile case table).
      {"cp949", "\x80",
       With(kCommonPieces, {"\xC7\xD1\xB1\xB9\xBE\xEE", "\xC5\xB0",
                            "\n[\xC7\xD1\xB1\xB9\xBE\xEE]\n", "\n\xC5\xB0=", "\xC7", "\xFF",
                            "\x81"})},
#endif
  };
  const char16_t* const sections[] = {u"s", u"한국어", u"", u" S "};
  const char16_t* const keys[] = {u"k", u"키", u"", u"K\t"};

  testsupport::TempDir dir;
  std::mt19937 rng(16);
  int valuesFound = 0;  // the comparison means little if every call falls back
  for (const Flavour& flavour : flavours) {
    for (int round = 0; round < 150; ++round) {
      const std::string bytes = flavour.prefix + RandomIni(rng, flavour.pieces, 1 + rng() % 30);
      const platform::DecodedText decoded = platform::DecodeTextFile(bytes);
      const auto byteFile = dir.WriteFile("bytes.ini", bytes);
      const auto utf16File = dir.WriteFile("utf16.ini", testsupport::Utf16LeWithBom(decoded.text));
      for (const char16_t* section : sections) {
        for (const char16_t* key : keys) {
          const auto fromBytes = CallProfile(byteFile, section, key, u"d", 16, 18);
          const auto fromUtf16 = CallProfile(utf16File, section, key, u"d", 16, 18);
          ASSERT_EQ(fromBytes.ret, fromUtf16.ret) << flavour.name << " round " << round;
          ASSERT_EQ(fromBytes.buffer, fromUtf16.buffer) << flavour.name << " round " << round;
          if (fromBytes.buffer != platformtest::Written(u"d", 18)) ++valuesFound;
        }
      }
    }
  }
  EXPECT_GT(valuesFound, 100 * static_cast<int>(std::size(flavours)));
}

}  // namespace
