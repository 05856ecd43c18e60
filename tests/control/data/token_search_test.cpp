/*
 * Checks TokenSearch, built from a token, a unit size in bytes and a base pointer, whose
 * find(begin, end) returns the first match or nullptr. Random haystacks made from the token's own
 * characters are compared against std::string_view::find, then two fixed cases cover the end bound
 * and matches that must sit on whole units counted from the base.
 */
#include "control/data/token_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace control {
namespace {

// The vector paths against a plain search, on haystacks made of the
// token's own letters so that near misses are everywhere.
TEST(TokenSearchTest, AgreesWithAPlainSearchOnNearMisses) {
  // The fixed seed makes every run test the same haystacks.
  std::mt19937 random(7);
  // The tokens include one-byte tokens, a newline, and a 4-byte token with embedded NULs, which is
  // built with an explicit length.
  for (const std::string& token : std::vector<std::string>{"^NVLINE^", "^NVFIELD^", "^", "ab", "\n", std::string("^\0N\0", 4)}) {
    // Adding "x" puts characters that are not in the token between the token's own, so partial
    // matches are common.
    std::string alphabet = token + "x";
    for (int round = 0; round < 300; ++round) {
      std::string haystack(random() % 200, ' ');
      for (char& c : haystack) c = alphabet[random() % alphabet.size()];
      // About one round in three plants a whole token at a random start below size minus token
      // length.
      if (random() % 3 == 0 && haystack.size() > token.size()) {
        haystack.replace(random() % (haystack.size() - token.size()), token.size(), token);
      }
      // Unit size 1 allows a match at any byte offset.
      const TokenSearch search(token, 1, haystack.data());
      // The search starts at a random offset, or at 0 for an empty haystack.
      const std::size_t from = haystack.empty() ? 0 : random() % haystack.size();
      const std::size_t expected = std::string_view(haystack).find(token, from);
      const char* hit = search.find(haystack.data() + from, haystack.data() + haystack.size());
      ASSERT_EQ(hit == nullptr ? std::string_view::npos : std::size_t(hit - haystack.data()), expected)
          << "token " << token << " haystack " << haystack << " from " << from;
    }
  }
}

TEST(TokenSearchTest, NeverMatchesPastTheEnd) {
  // Forty digits come first, so the token starts at offset 40.
  const std::string text = "0123456789012345678901234567890123456789^NVLINE^";
  const TokenSearch search("^NVLINE^", 1, text.data());
  // With the end one byte short, only a partial token lies inside the range, and it must not
  // match.
  EXPECT_EQ(search.find(text.data(), text.data() + text.size() - 1), nullptr);
  EXPECT_EQ(search.find(text.data(), text.data() + text.size()), text.data() + 40);
}

TEST(TokenSearchTest, HonoursUnitAlignment) {
  const std::string text("\x4E\x5E\x00\x01\x5E\x00", 6);  // "^" at offsets 1 and 4
  // With 2-byte units counted from the base, the pair at odd offset 1 is out of step with the
  // units; only the one at even offset 4 is a match.
  const TokenSearch search(std::string("\x5E\x00", 2), 2, text.data());
  EXPECT_EQ(search.find(text.data(), text.data() + text.size()), text.data() + 4);
}

}  // namespace
}  // namespace control
