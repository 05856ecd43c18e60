#include "control/data/utf8_validation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace control {
namespace {

// The well-formed byte sequences table of the Unicode standard, byte by byte.
bool Reference(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* e = p + s.size();
  while (p < e) {
    const unsigned c = *p;
    int n;
    unsigned lo = 0x80, hi = 0xBF;
    if (c <= 0x7F) { ++p; continue; }
    if (c >= 0xC2 && c <= 0xDF) n = 1;
    else if (c == 0xE0) { n = 2; lo = 0xA0; }
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 2;
    else if (c == 0xED) { n = 2; hi = 0x9F; }
    else if (c == 0xF0) { n = 3; lo = 0x90; }
    else if (c >= 0xF1 && c <= 0xF3) n = 3;
    else if (c == 0xF4) { n = 3; hi = 0x8F; }
    else return false;
    if (e - p <= n) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int k = 2; k <= n; ++k) {
      if (p[k] < 0x80 || p[k] > 0xBF) return false;
    }
    p += n + 1;
  }
  return true;
}

// Feeds `s` in pieces split at `cuts`, as the reader does with its chunks.
bool Validate(const std::string& s, const std::vector<std::size_t>& cuts) {
  Utf8Validation validation;
  const char* from = s.data();
  for (std::size_t cut : cuts) {
    if (s.data() + cut > from) from = validation.feed(from, s.data() + cut, false);
  }
  validation.feed(from, s.data() + s.size(), true);
  return validation.valid();
}

TEST(Utf8ValidationTest, KnownCases) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"plain ASCII text of some length, more than thirty-two bytes", true},
      {"영업부 김철수 개발팀", true},
      {"\xF0\x9F\x98\x80 emoji", true},
      {"\xC0\xAF", false},                  // overlong '/'
      {"\xE0\x80\xAF", false},              // overlong
      {"\xED\xA0\x80", false},              // surrogate
      {"\xF4\x90\x80\x80", false},          // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\x80", false},                      // lone continuation
      {"abc\xEC\x98", false},               // cut at the end
      {std::string(31, 'a') + "\xEC\x98", false},
      {std::string(30, 'a') + "\xEC\x98\x81" + std::string(40, 'b'), true},
      {std::string(31, 'a') + "\xEC" + std::string(40, 'b'), false},
      {"\xBF\xB5\xBE\xF7\xBA\xCE", false},  // CP949 Korean
  };
  for (const auto& [text, valid] : cases) {
    EXPECT_EQ(Validate(text, {}), valid) << text;
    EXPECT_EQ(Reference(text), valid) << text;
  }
}

TEST(Utf8ValidationTest, AgreesWithTheTableOnRandomTextInRandomChunks) {
  std::mt19937 random(11);
  const std::vector<std::string> pieces = {"a", " ", "^NVFIELD^", "é", "영", "업", "\xF0\x9F\x98\x80",
                                           "\xEF\xBF\xBD", "\xDF\xBF", "\xED\x9F\xBF", "\xF4\x8F\xBF\xBF"};
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    const int count = int(random() % 60);
    for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
    if (!text.empty() && random() % 2) {
      // One damage: a random byte, or a cut sequence.
      const std::size_t at = random() % text.size();
      if (random() % 2) {
        text[at] = char(random() % 256);
      } else {
        text.erase(at, 1);
      }
    }
    std::vector<std::size_t> cuts;
    for (std::size_t c = 0; c < text.size(); c += 1 + random() % 40) cuts.push_back(c);
    ASSERT_EQ(Validate(text, cuts), Reference(text)) << "round " << round;
    ASSERT_EQ(Validate(text, {}), Reference(text)) << "round " << round;
  }
}

}  // namespace
}  // namespace control

// Only a well-begun sequence that the end of the text cuts short counts as a
// cut last character; anything else is for the validation to judge.
struct TailCase {
  std::string text;
  std::size_t tail;
};

void PrintTo(const TailCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class IncompleteUtf8TailLengthTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(IncompleteUtf8TailLengthTest, FindsOnlyACutLastCharacter) {
  const TailCase& c = GetParam();
  EXPECT_EQ(control::IncompleteUtf8TailLength(c.text.data(), c.text.data() + c.text.size()), c.tail);
}

INSTANTIATE_TEST_SUITE_P(Texts, IncompleteUtf8TailLengthTest,
                         ::testing::Values(TailCase{"", 0}, TailCase{"abc", 0},
                                           TailCase{"\xEA\xB9\x80", 0},   // 김, complete
                                           TailCase{"a\xEA\xB9", 2},      // 김 without its last byte
                                           TailCase{"a\xEA", 1},          // only its lead byte
                                           TailCase{"a\xF0\x9F\x98", 3},  // a four-byte character cut after three
                                           TailCase{"a\xC3", 1}, TailCase{"a\xB9", 0},  // a stray continuation byte
                                           TailCase{"a\xE0\x80", 0},  // an overlong start is no cut character
                                           TailCase{"a\xED\xA0", 0},  // a surrogate start is none either
                                           TailCase{"a\xFF", 0}, TailCase{"\xEA\xB9\x80\xEA\xB9\x80\xB9", 0}));
