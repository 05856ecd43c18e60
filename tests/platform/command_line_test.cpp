/*
 * Checks how argv is joined into one Windows-style argument text and how a single argument is
 * quoted, by splitting the quoted text again with a local copy of Windows' splitting rules and
 * expecting the original argument back. It also checks the module file name query: the form of the
 * path, and how a caller's buffer is filled when it is large enough, too small or of size zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/module_path.h"
#include "platform/utf.h"

namespace {

// Windows' own splitting of a command line's arguments (CommandLineToArgvW
// rules for everything after the program name), to check that quoting round-trips.
std::vector<std::u16string> SplitLikeWindows(const std::u16string& text) {
  std::vector<std::u16string> args;
  size_t i = 0;
  while (true) {
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    // Trailing blanks end the loop here, so they never produce an extra empty argument.
    if (i >= text.size()) break;
    std::u16string arg;
    bool quoted = false;
    // An argument runs until an unquoted space or tab; inside quotes, blanks are kept as part of
    // it.
    while (i < text.size() && (quoted || (text[i] != u' ' && text[i] != u'\t'))) {
      size_t backslashes = 0;
      while (i < text.size() && text[i] == u'\\') {
        ++backslashes;
        ++i;
      }
      // A run of backslashes counts only before a quote: 2n of them give n backslashes and the
      // quote toggles quoting, 2n+1 give n and a literal quote; for example three backslashes then
      // a quote yield one backslash and a quote.
      if (i < text.size() && text[i] == u'"') {
        arg.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
          arg.push_back(u'"');
        } else if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
          arg.push_back(u'"');
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        // Backslashes not followed by a quote are kept as they are.
        arg.append(backslashes, u'\\');
        if (i < text.size() && (quoted || (text[i] != u' ' && text[i] != u'\t'))) {
          arg.push_back(text[i]);
          ++i;
        }
      }
    }
    // Pushed even when empty, so a pair of quotes with nothing between them still counts as one
    // argument.
    args.push_back(arg);
  }
  return args;
}

// One join case: argv with the program name first, and the text expected for the arguments after
// it.
struct JoinCase {
  std::vector<const char*> argv;
  std::u16string expected;
};

// Names each parameterised case in gtest output by its argv entries, each in brackets.
void PrintTo(const JoinCase& c, std::ostream* out) {
  for (const char* arg : c.argv) *out << '[' << arg << ']';
}

class ArgumentTextJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(ArgumentTextJoin, JoinsArgumentsTheWayWindowsWouldPassThem) {
  const JoinCase& c = GetParam();
  // The first argv entry is dropped; each following one is quoted only when it needs to be.
  const std::u16string text = platform::ArgumentTextFromArgv(static_cast<int>(c.argv.size()), c.argv.data());
  EXPECT_EQ(text, c.expected) << platform::Utf16ToUtf8(c.expected);
}

// A space, a tab or an empty argument forces quotes; inner quotes get a backslash; a trailing
// backslash is doubled only when a closing quote follows it, as in the dir with space case; an
// invalid UTF-8 byte becomes U+FFFD.
INSTANTIATE_TEST_SUITE_P(Arguments, ArgumentTextJoin,
                         ::testing::Values(JoinCase{{"reports"}, u""},
                                           JoinCase{{"reports", "/reports12"}, u"/reports12"},
                                           JoinCase{{"reports", "/reports3", "doc.rpt"}, u"/reports3 doc.rpt"},
                                           JoinCase{{"reports", "two words"}, u"\"two words\""},
                                           JoinCase{{"reports", ""}, u"\"\""},
                                           JoinCase{{"reports", "say \"hi\""}, u"\"say \\\"hi\\\"\""},
                                           JoinCase{{"reports", "C:\\dir with space\\"}, u"\"C:\\dir with space\\\\\""},
                                           JoinCase{{"reports", "C:\\no_space\\"}, u"C:\\no_space\\"},
                                           JoinCase{{"reports", "탭\there"}, u"\"탭\there\""},
                                           JoinCase{{"reports", "bad\xff"}, u"bad\uFFFD"}));

TEST(ArgumentTextFromArgv, RoundTripsThroughWindowsSplitting) {
  const std::vector<std::u16string> awkward = {
      u"plain", u"", u" ", u"a b", u"\"", u"\\", u"\\\"", u"a\\\\b c", u"end\\\\", u"q\"q\"q",
      u"\\\\\"x", u"tab\t", u"콘솔 보고서",
  };
  // Each argument must come back as exactly one argument with the same text.
  for (const auto& arg : awkward) {
    const std::u16string quoted = platform::QuoteArgument(arg);
    const auto split = SplitLikeWindows(quoted);
    ASSERT_EQ(split.size(), 1u) << platform::Utf16ToUtf8(quoted);
    EXPECT_EQ(split[0], arg) << platform::Utf16ToUtf8(quoted);
  }
}

TEST(GetModuleFileNameW, GivesTheExecutableWithBackslashesAndWindowsBufferRules) {
  const std::u16string path = platform::ModuleFileName();
  ASSERT_FALSE(path.empty());
#ifdef _WIN32
  EXPECT_EQ(path.substr(1, 2), u":\\");
#else
  EXPECT_EQ(path.front(), u'\\');
#endif
  EXPECT_EQ(path.find(u'/'), std::u16string::npos);
  EXPECT_NE(path.find(u"platform_tests"), std::u16string::npos);

  // Filled with # so that a missing terminator or an overrun would show.
  std::vector<char16_t> buffer(path.size() + 1, u'#');
  // On success the return is the path length without the terminator.
  EXPECT_EQ(platform::GetModuleFileNameW(nullptr, buffer.data(), static_cast<uint32_t>(buffer.size())),
            path.size());
  EXPECT_EQ(std::u16string(buffer.data()), path);

  // Too small: size - 1 units and a terminator, and the size itself returned.
  // (Windows XP, and Wine, fill all `size` units and leave the terminator
  // out; callers must not rely on it.)
  std::vector<char16_t> small(6, u'#');
  // Size 5: four path units and a terminator are written, and 5, the size itself, is returned to
  // signal truncation.
  EXPECT_EQ(platform::GetModuleFileNameW(nullptr, small.data(), 5), 5u);
  EXPECT_EQ(std::u16string(small.data(), 4), path.substr(0, 4));
#ifndef _WIN32
  EXPECT_EQ(small[4], u'\0');
#endif
  // A zero size writes nothing and returns 0.
  EXPECT_EQ(platform::GetModuleFileNameW(nullptr, small.data(), 0), 0u);
}

}  // namespace
