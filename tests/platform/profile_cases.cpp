/*
 * Holds the expected results for reading one string from an ini-style profile file, as tables of
 * ProfileCase grouped by the rule they check. Each case gives either file contents or a kind of
 * missing or unreadable path, then the section, key, default and buffer size to ask with, the
 * expected return and text, and optionally a note on how Windows differs. ProfileCaseGroups hands
 * the named tables to the test runner, and WindowsDiffers decides for each case whether its
 * expectation is known to differ from Windows. Cases that omit the section, key or default are
 * written against section s and key k, and expect dflt when nothing matches.
 */
#include "tests/platform/profile_cases.h"

#include "platform/text_decoding.h"
#include "tests/platform/profile_test_file.h"
#include "tests/support/temp_dir.h"

namespace platformtest {
namespace {

using namespace std::string_literals;
using testsupport::Utf16LeWithBom;

// A CRLF file whose value, hello, is five units long; it is the base for the size checks.
const std::string kHello = "[s]\r\nk=hello\r\n";

// The return counts the units copied without the terminator, and a buffer of size n holds at most
// n minus 1 units: hello needs size 6, size 5 gives hell and returns 4, and size 1 holds only the
// terminator. A default is cut the same way, and a surrogate pair may be split: size 3 over a, the
// pair and b keeps a and the high half.
const std::vector<ProfileCase> kReturnAndTruncation = {
    {.name = "WholeValue", .file = kHello, .size = 260, .ret = 5, .value = u"hello"},
    {.name = "ValueFillsBufferExactly", .file = kHello, .size = 6, .ret = 5, .value = u"hello"},
    {.name = "ValueOneUnitTooLong", .file = kHello, .size = 5, .ret = 4, .value = u"hell"},
    {.name = "SizeTwoKeepsOneUnit", .file = kHello, .size = 2, .ret = 1, .value = u"h"},
    {.name = "SizeOneGivesEmptyText", .file = kHello, .size = 1, .ret = 0, .value = u""},
    {.name = "SizeZeroLeavesBufferUntouched", .file = kHello, .size = 0, .ret = 0},
    {.name = "DefaultIsTruncatedToo", .file = kHello, .key = u"missing", .def = u"default",
     .size = 4, .ret = 3, .value = u"def"},
    {.name = "DefaultWithSizeOne", .file = kHello, .key = u"missing", .def = u"default",
     .size = 1, .ret = 0, .value = u""},
    {.name = "DefaultWithSizeZero", .kind = FileKind::Missing, .size = 0, .ret = 0},
    {.name = "EmptyValueReturnsZero", .file = "[s]\nk=\n", .ret = 0, .value = u""},
    {.name = "EmptyDefaultReturnsZero", .file = kHello, .key = u"x", .def = u"", .ret = 0,
     .value = u""},
    {.name = "SurrogatePairMaySplit", .file = "[s]\nk=a😀b\n", .size = 3, .ret = 2,
     .value = u"a\xD83D"},
    {.name = "SurrogatePairKeptWhenItFits", .file = "[s]\nk=a😀b\n", .size = 4, .ret = 3,
     .value = u"a😀"},
    {.name = "QuotedValueTruncatedAfterUnquoting", .file = "[s]\nk=\"hello\"\n", .size = 3,
     .ret = 2, .value = u"he"},
    // Windows cuts the text with its closing quote first, then drops the
    // quote only if the whole text fitted: one unit fewer at this boundary.
    {.name = "QuotedValueJustFittingLosesOneMore", .file = "[s]\nk=\"hello\"\n", .size = 6,
     .ret = 4, .value = u"hell", .quoteNul = true},
    {.name = "QuotedValueFitsWithOneSpare", .file = "[s]\nk=\"hello\"\n", .size = 7, .ret = 5,
     .value = u"hello", .quoteNul = true},
    {.name = "QuotedEmptyValueInSizeOne", .file = "[s]\nk=\"\"\n", .size = 1, .ret = 0,
     .value = u""},
};

// Every way of not finding the value falls back to the default, returning 4 for the length of
// dflt; a null default acts as empty and returns 0, and a file of blank lines, with 0x1a counted
// as blank, acts as empty. Before it is copied, the default loses trailing spaces but not tabs or
// line ends, keeping one space if it is all spaces. It then loses one outer pair of the same quote
// kind, but only if the pair starts at its first unit, so a leading space keeps the quotes.
const std::vector<ProfileCase> kMissing = {
    {.name = "MissingFile", .kind = FileKind::Missing, .ret = 4, .value = u"dflt"},
    {.name = "MissingDirectory", .kind = FileKind::MissingDirectory, .ret = 4, .value = u"dflt"},
    {.name = "DirectoryInsteadOfFile", .kind = FileKind::Directory, .ret = 4, .value = u"dflt"},
    {.name = "MissingSection", .file = "[t]\nk=v\n", .ret = 4, .value = u"dflt"},
    {.name = "MissingKey", .file = "[s]\nj=v\n", .ret = 4, .value = u"dflt"},
    {.name = "EmptyFile", .file = "", .ret = 4, .value = u"dflt"},
    {.name = "OnlyBlankLines", .file = " \r\n\t\n\x1a\n", .ret = 4, .value = u"dflt"},
    {.name = "NullDefaultIsEmpty", .file = kHello, .key = u"x", .def = nullptr, .ret = 0,
     .value = u""},
    {.name = "NullDefaultMissingFile", .kind = FileKind::Missing, .def = nullptr, .ret = 0,
     .value = u""},
};

// The default on its own: the key is never found.
const std::vector<ProfileCase> kDefaultTreatment = {
    {.name = "TrailingSpacesRemoved", .file = kHello, .key = u"x", .def = u"ab   ", .ret = 2,
     .value = u"ab"},
    {.name = "LeadingSpacesKept", .file = kHello, .key = u"x", .def = u"  ab  ", .ret = 4,
     .value = u"  ab"},
    {.name = "InnerSpacesKept", .file = kHello, .key = u"x", .def = u"a  b ", .ret = 4,
     .value = u"a  b"},
    {.name = "TrailingTabKept", .file = kHello, .key = u"x", .def = u"ab \t", .ret = 4,
     .value = u"ab \t"},
    {.name = "SpacesBeforeTabKept", .file = kHello, .key = u"x", .def = u"ab\t  ", .ret = 3,
     .value = u"ab\t"},
    {.name = "TrailingNewlineKept", .file = kHello, .key = u"x", .def = u"ab\r\n", .ret = 4,
     .value = u"ab\r\n"},
    {.name = "OnlySpacesKeepsOne", .file = kHello, .key = u"x", .def = u"   ", .ret = 1,
     .value = u" "},
    {.name = "DoubleQuotesRemoved", .file = kHello, .key = u"x", .def = u"\"ab\"", .ret = 2,
     .value = u"ab", .quoteNul = true},
    {.name = "SingleQuotesRemoved", .file = kHello, .key = u"x", .def = u"'ab'", .ret = 2,
     .value = u"ab", .quoteNul = true},
    {.name = "SpacesTrimmedBeforeQuotes", .file = kHello, .key = u"x", .def = u"\"ab\"  ",
     .ret = 2, .value = u"ab", .quoteNul = true},
    {.name = "SpacesInsideQuotesKept", .file = kHello, .key = u"x", .def = u"\" ab \"", .ret = 4,
     .value = u" ab ", .quoteNul = true},
    {.name = "LeadingSpaceHidesQuotes", .file = kHello, .key = u"x", .def = u" \"ab\"", .ret = 5,
     .value = u" \"ab\""},
    {.name = "LoneQuoteStays", .file = kHello, .key = u"x", .def = u"\"", .ret = 1,
     .value = u"\""},
    {.name = "QuoteThenSpaceStays", .file = kHello, .key = u"x", .def = u"\" ", .ret = 1,
     .value = u"\""},
    {.name = "EmptyQuotes", .file = kHello, .key = u"x", .def = u"''", .ret = 0, .value = u"", .quoteNul = true},
    {.name = "MixedQuotesStay", .file = kHello, .key = u"x", .def = u"'ab\"", .ret = 4,
     .value = u"'ab\""},
    {.name = "QuotedDefaultForMissingFile", .kind = FileKind::Missing, .def = u"\"ab\" ",
     .ret = 2, .value = u"ab", .quoteNul = true},
    {.name = "QuotedDefaultForEmptyFile", .file = "", .def = u"'ab'", .ret = 2, .value = u"ab", .quoteNul = true},
    // A file that cannot be opened at all (no such folder, a folder) is never
    // parsed, so its default keeps its quotes; its trailing spaces still go.
    {.name = "QuotedDefaultForMissingDirectory", .kind = FileKind::MissingDirectory,
     .def = u"\"ab\" ", .ret = 4, .value = u"\"ab\""},
    {.name = "QuotedDefaultForDirectory", .kind = FileKind::Directory, .def = u"'ab'", .ret = 4,
     .value = u"'ab'"},
};

// Names match case-insensitively only for ASCII letters, and always as whole names. The caller's
// section and key lose surrounding blanks, here including CR, LF, vertical tab, form feed and
// 0x1a, but not the no-break or ideographic space. Inner blanks must match exactly, so a key of a
// b finds the file line a b = 1 but not a  b.
const std::vector<ProfileCase> kNameMatching = {
    {.name = "SectionCaseIgnored", .file = "[Section]\nk=v\n", .section = u"sECTION", .ret = 1,
     .value = u"v"},
    {.name = "KeyCaseIgnored", .file = "[s]\nKey=v\n", .key = u"kEY", .ret = 1, .value = u"v"},
    {.name = "NonAsciiSectionCaseCounts", .file = "[É]\nk=v\n", .section = u"é", .ret = 4,
     .value = u"dflt"},
    {.name = "NonAsciiKeyCaseCounts", .file = "[s]\nÄ=v\n", .key = u"ä", .ret = 4,
     .value = u"dflt"},
    {.name = "NonAsciiExactMatch", .file = "[설정]\n키=값\n", .section = u"설정", .key = u"키",
     .ret = 1, .value = u"값"},
    {.name = "CallerSectionBlanksIgnored", .file = kHello, .section = u" \t s \r\n", .ret = 5,
     .value = u"hello"},
    {.name = "CallerKeyBlanksIgnored", .file = kHello, .key = u"\v k \f\x1a", .ret = 5,
     .value = u"hello"},
    {.name = "CallerIdeographicSpaceCounts", .file = kHello, .key = u"\u3000k", .ret = 4,
     .value = u"dflt"},
    {.name = "CallerNoBreakSpaceCounts", .file = kHello, .section = u"s\u00A0", .ret = 4,
     .value = u"dflt"},
    {.name = "InnerBlanksCount", .file = "[s]\na  b=1\n", .key = u"a b", .ret = 4,
     .value = u"dflt"},
    {.name = "InnerBlanksMatch", .file = "[s]\na b = 1\n", .key = u"a b", .ret = 1,
     .value = u"1"},
    {.name = "InnerSectionBlanksCount", .file = "[a  b]\nk=1\n", .section = u"a b", .ret = 4,
     .value = u"dflt"},
    {.name = "KeyPrefixIsNotAMatch", .file = "[s]\nkey=1\n", .key = u"ke", .ret = 4,
     .value = u"dflt"},
    {.name = "KeyExtensionIsNotAMatch", .file = "[s]\nkey=1\n", .key = u"key2", .ret = 4,
     .value = u"dflt"},
    {.name = "SectionPrefixIsNotAMatch", .file = "[section]\nk=1\n", .section = u"sec",
     .ret = 4, .value = u"dflt"},
    {.name = "FileNoBreakSpaceIsPartOfName", .file = "[s]\nk\u00A0=v\n", .ret = 4,
     .value = u"dflt"},
};

// LF, CRLF and a lone CR each end a line, and CR CR LF leaves an empty line between them that is
// skipped. A lone CR inside a value therefore cuts it, so a then CR then b gives a, and a section
// header after a lone CR is still seen.
const std::vector<ProfileCase> kLineEnds = {
    {.name = "Lf", .file = "[s]\nj=1\nk=v\nl=2\n", .ret = 1, .value = u"v"},
    {.name = "CrLf", .file = "[s]\r\nj=1\r\nk=v\r\nl=2\r\n", .ret = 1, .value = u"v"},
    {.name = "LoneCr", .file = "[s]\rj=1\rk=v\rl=2\r", .ret = 1, .value = u"v"},
    {.name = "CrCrLf", .file = "[s]\r\r\nj=1\r\r\nk=v\r\r\nl=2\r\r\n", .ret = 1, .value = u"v"},
    {.name = "Mixed", .file = "[s]\rj=1\nk=v\r\nl=2", .ret = 1, .value = u"v"},
    {.name = "NoFinalLineEnd", .file = "[s]\nk=v", .ret = 1, .value = u"v"},
    {.name = "LoneCrEndsValue", .file = "[s]\nk=a\rb\n", .ret = 1, .value = u"a"},
    {.name = "SectionHeaderAfterLoneCr", .file = "[t]\rk=1\r[s]\rk=2", .ret = 1, .value = u"2"},
};

// Key and value are trimmed of blanks at both ends while inner blanks stay, and the first equals
// sign splits the line. A line holding the key name without an equals sign ends the search with
// the default, even when a proper k=v follows. An empty key name is found by an empty or blank
// caller key, Unicode blanks stay in the value (5 units here), and lines before the first header
// belong to the empty section.
const std::vector<ProfileCase> kLines = {
    {.name = "BlanksAroundKeyAndValue", .file = "[s]\n \t k \t = \t v \t\v\f\x1a\n", .ret = 1,
     .value = u"v"},
    {.name = "InnerValueBlanksKept", .file = "[s]\nk = a \t b \n", .ret = 5, .value = u"a \t b"},
    {.name = "FirstEqualsSplits", .file = "[s]\nk=a=b\n", .ret = 3, .value = u"a=b"},
    {.name = "ValueStartingWithEquals", .file = "[s]\nk = = x\n", .ret = 3, .value = u"= x"},
    {.name = "EmptyValueIsNotDefault", .file = "[s]\nk=\n", .ret = 0, .value = u""},
    {.name = "BlankValueIsEmpty", .file = "[s]\nk = \t \n", .ret = 0, .value = u""},
    {.name = "KeyWithoutEqualsGivesDefault", .file = "[s]\nk\n", .ret = 4, .value = u"dflt"},
    {.name = "KeyWithoutEqualsComesFirst", .file = "[s]\nk\nk=v\n", .ret = 4, .value = u"dflt"},
    {.name = "EmptyKeyName", .file = "[s]\n=v\n", .key = u"", .ret = 1, .value = u"v"},
    {.name = "BlankCallerKeyFindsEmptyName", .file = "[s]\n  = v\n", .key = u" \t", .ret = 1,
     .value = u"v"},
    {.name = "EmptyKeyNameNotFoundByOtherKey", .file = "[s]\n=v\n", .ret = 4, .value = u"dflt"},
    {.name = "BlankLinesSkipped", .file = "[s]\n\n   \n\t\nk=v\n", .ret = 1, .value = u"v"},
    {.name = "UnicodeBlanksStayInValue", .file = "[s]\nk=\u00A0v\u3000\xC2\x85\u200B\n", .ret = 5,
     .value = u"\u00A0v\u3000\x0085\u200B"},
    {.name = "NoBreakSpaceBeforeKeyCounts", .file = "[s]\n\u00A0k=v\n", .ret = 4,
     .value = u"dflt"},
    {.name = "KeysBeforeFirstHeaderHaveEmptySection", .file = "k=v\n[s]\nk=w\n", .section = u"",
     .ret = 1, .value = u"v"},
    {.name = "KeysBeforeFirstHeaderNotInNamedSection", .file = "j=v\n[s]\nk=w\n", .key = u"j",
     .ret = 4, .value = u"dflt"},
};

// Only one outer pair of the same quote kind is removed, and only after trimming and when the
// quotes are the value's first and last units. So three quotes leave one, doubled quotes lose one
// pair, and text after the closing quote keeps everything as written. Key names keep their quotes.
const std::vector<ProfileCase> kQuotes = {
    {.name = "DoubleQuotes", .file = "[s]\nk=\"v\"\n", .ret = 1, .value = u"v", .quoteNul = true},
    {.name = "SingleQuotes", .file = "[s]\nk='v'\n", .ret = 1, .value = u"v", .quoteNul = true},
    {.name = "OnlyOuterPair", .file = "[s]\nk=\"a\"b\"\n", .ret = 3, .value = u"a\"b", .quoteNul = true},
    {.name = "ThreeQuotes", .file = "[s]\nk=\"\"\"\n", .ret = 1, .value = u"\"", .quoteNul = true},
    {.name = "TwoQuotesEmpty", .file = "[s]\nk=\"\"\n", .ret = 0, .value = u"", .quoteNul = true},
    {.name = "OneQuoteStays", .file = "[s]\nk=\"\n", .ret = 1, .value = u"\""},
    {.name = "UnmatchedOpening", .file = "[s]\nk=\"v\n", .ret = 2, .value = u"\"v"},
    {.name = "UnmatchedClosing", .file = "[s]\nk=v'\n", .ret = 2, .value = u"v'"},
    {.name = "MixedKindsStay", .file = "[s]\nk='v\"\n", .ret = 3, .value = u"'v\""},
    {.name = "QuotesAfterTrimming", .file = "[s]\nk = \t\"v\" \t\n", .ret = 1, .value = u"v", .quoteNul = true},
    {.name = "BlanksInsideQuotesKept", .file = "[s]\nk=\" v \"\n", .ret = 3, .value = u" v ", .quoteNul = true},
    {.name = "DoubledQuotesLoseOnePair", .file = "[s]\nk=\"\"v\"\"\n", .ret = 3,
     .value = u"\"v\"", .quoteNul = true},
    {.name = "TextAfterClosingQuote", .file = "[s]\nk=\"v\"x\n", .ret = 4, .value = u"\"v\"x"},
    {.name = "QuotedKeyNameKept", .file = "[s]\n\"k\"=v\n", .key = u"\"k\"", .ret = 1,
     .value = u"v"},
};

// Semicolons, hashes and backslashes are ordinary text. A line starting with ; or # is a key of
// that name, note text after a value stays in it (8 units for v ; note), and a trailing backslash
// neither escapes nor joins the next line.
const std::vector<ProfileCase> kNoCommentsNoEscapes = {
    {.name = "SemicolonKey", .file = "[s]\n;k=1\n", .key = u";k", .ret = 1, .value = u"1"},
    {.name = "HashKey", .file = "[s]\n#k=1\n", .key = u"#k", .ret = 1, .value = u"1"},
    {.name = "SemicolonLineDoesNotHideKey", .file = "[s]\n;k=1\nk=2\n", .ret = 1, .value = u"2"},
    {.name = "CommentAfterValueStays", .file = "[s]\nk=v ; note\n", .ret = 8,
     .value = u"v ; note"},
    {.name = "HashAfterValueStays", .file = "[s]\nk=v # note\n", .ret = 8, .value = u"v # note"},
    {.name = "CommentedHeaderIsAKey", .file = "[s]\n;[t]\nk=1\n", .ret = 1, .value = u"1"},
    {.name = "TrailingBackslashDoesNotContinue", .file = "[s]\nk=a\\\nj=b\n", .ret = 2,
     .value = u"a\\"},
    {.name = "LineAfterBackslashIsItsOwnKey", .file = "[s]\nk=a\\\nj=b\n", .key = u"j", .ret = 1,
     .value = u"b"},
    {.name = "BackslashSequencesLiteral", .file = "[s]\nk=a\\n\\t\\\"\n", .ret = 7,
     .value = u"a\\n\\t\\\""},
};

// A header is a trimmed line that starts with an opening bracket; its name runs to the last
// closing bracket on the line and is trimmed, so [a] x ] names a] x, and text after that bracket
// is ignored. A line with an opening bracket but no closing one, or with its bracket later on, is
// an ordinary key line. Keys under an empty header [] are not found through the empty section
// name.
const std::vector<ProfileCase> kSectionHeaders = {
    {.name = "NameTrimmed", .file = "[ \t s \t ]\nk=v\n", .ret = 1, .value = u"v"},
    {.name = "HeaderLineTrimmed", .file = "  \t[s]  \nk=v\n", .ret = 1, .value = u"v"},
    {.name = "TextAfterBracketIgnored", .file = "[s] ; note\nk=v\n", .ret = 1, .value = u"v"},
    {.name = "LastBracketCloses", .file = "[a]b]\nk=v\n", .section = u"a]b", .ret = 1,
     .value = u"v"},
    {.name = "LastBracketEvenAfterText", .file = "[a] x ]\nk=v\n", .section = u"a] x", .ret = 1,
     .value = u"v"},
    {.name = "FirstBracketNotTheName", .file = "[a]b]\nk=v\n", .section = u"a", .ret = 4,
     .value = u"dflt"},
    {.name = "NestedBrackets", .file = "[[s]]\nk=v\n", .section = u"[s]", .ret = 1,
     .value = u"v"},
    {.name = "EqualsInHeader", .file = "[a=b]\nk=v\n", .section = u"a=b", .ret = 1,
     .value = u"v"},
    {.name = "OpenBracketOnlyIsOrdinaryLine", .file = "[s]\n[t\nk=v\n", .ret = 1, .value = u"v"},
    {.name = "OpenBracketLineIsAKey", .file = "[s]\n[t=1\n", .key = u"[t", .ret = 1,
     .value = u"1"},
    {.name = "OpenBracketLineWithoutEquals", .file = "[s]\n[t\n", .key = u"[t", .ret = 4,
     .value = u"dflt"},
    {.name = "BracketNotFirstIsAKey", .file = "[s]\nx[t]=1\n", .key = u"x[t]", .ret = 1,
     .value = u"1"},
    {.name = "BracketNotFirstDoesNotOpenSection", .file = "x[t]\nk=v\n", .section = u"t",
     .ret = 4, .value = u"dflt"},
    {.name = "EmptyHeaderNeverSearched", .file = "[]\nk=v\n", .section = u"", .ret = 4,
     .value = u"dflt"},
    {.name = "KeyInFollowingSectionIgnored", .file = "[s]\nj=1\n[t]\nk=v\n", .ret = 4,
     .value = u"dflt"},
};

// Only the first section whose name matches, with case and blanks ignored as for the caller's
// name, is searched, so keys in a later duplicate are never seen. Within that section the first
// matching key wins, even when its value is empty.
const std::vector<ProfileCase> kDuplicates = {
    {.name = "OnlyFirstSectionSearched", .file = "[s]\nj=1\n[t]\n[s]\nk=v\n", .ret = 4,
     .value = u"dflt"},
    {.name = "FirstSectionWinsOverSecond", .file = "[s]\nk=1\n[s]\nk=2\n", .ret = 1,
     .value = u"1"},
    {.name = "SectionDuplicateByCase", .file = "[S]\nj=1\n[s]\nk=v\n", .ret = 4,
     .value = u"dflt"},
    {.name = "SectionDuplicateByBlanks", .file = "[s]\nj=1\n[ s ]\nk=v\n", .ret = 4,
     .value = u"dflt"},
    {.name = "FirstKeyWins", .file = "[s]\nk=1\nk=2\n", .ret = 1, .value = u"1"},
    {.name = "FirstKeyWinsAcrossCase", .file = "[s]\nK=1\nk=2\n", .ret = 1, .value = u"1"},
    {.name = "FirstEmptyValueWins", .file = "[s]\nk=\nk=2\n", .ret = 0, .value = u""},
};

// A NUL ends the value, and likewise a key or section name (they are C
// strings to Windows); it does not end the line.
const std::vector<ProfileCase> kNulBytes = {
    {.name = "NulEndsValue", .file = "[s]\nk=ab\0cd\n"s, .ret = 2, .value = u"ab"},
    {.name = "NulAtValueStart", .file = "[s]\nk=\0cd\n"s, .ret = 0, .value = u""},
    {.name = "QuotesAfterCut", .file = "[s]\nk=\"ab\"\0x\n"s, .ret = 2, .value = u"ab", .quoteNul = true},
    {.name = "ClosingQuoteBeyondNul", .file = "[s]\nk=\"ab\0\"\n"s, .ret = 3, .value = u"\"ab"},
    {.name = "BlankBeforeNulKept", .file = "[s]\nk=ab \0\n"s, .ret = 3, .value = u"ab "},
    {.name = "NulDoesNotEndLine", .file = "[s]\nj=a\0k=1\nk=2\n"s, .ret = 1, .value = u"2"},
    {.name = "NulEndsKeyName", .file = "[s]\nk\0junk=v\n"s, .ret = 1, .value = u"v"},
    {.name = "NulStartsKeyName", .file = "[s]\n\0k=v\n"s, .key = u"", .ret = 1, .value = u"v"},
    {.name = "NulEndsKeyWithoutEquals", .file = "[s]\nk\0x\nk=v\n"s, .ret = 4, .value = u"dflt"},
    {.name = "NulEndsSectionName", .file = "[s\0t]\nk=v\n"s, .ret = 1, .value = u"v"},
    {.name = "NulAfterSectionName", .file = "[s \0]\nk=v\n"s, .ret = 4, .value = u"dflt"},
    {.name = "NulLineIsNotBlank", .file = "[s]\n\0\nk=v\n"s, .ret = 1, .value = u"v"},
};

// 한국어 in CP949 (checked with iconv -f UTF-8 -t CP949).
const std::string kHangulCp949 = "\xC7\xD1\xB1\xB9\xBE\xEE";

// A BOM picks UTF-8, UTF-16 LE or UTF-16 BE; without one, valid UTF-8 is read as UTF-8 and
// anything else as CP949. Bad bytes become U+FFFD, a lone UTF-16 surrogate is kept, and an odd
// byte after UTF-16 text does not disturb the values before it. A file holding only a BOM acts as
// an empty file, so a quoted default is still unquoted, as with a truly empty file.
const std::vector<ProfileCase> kEncodings = {
    {.name = "Utf8WithoutBom", .file = "[설정]\n언어=한국어\n", .section = u"설정",
     .key = u"언어", .ret = 3, .value = u"한국어"},
    {.name = "Utf8WithBom", .file = "\xEF\xBB\xBF[s]\nk=한국어\n", .ret = 3, .value = u"한국어"},
    {.name = "Utf8BomFirstLineIsHeader", .file = "\xEF\xBB\xBF[s]\nk=v\n", .ret = 1,
     .value = u"v"},
    {.name = "Utf8BomInvalidBytesReplaced", .file = "\xEF\xBB\xBF[s]\nk=a\xFF" "b\xE2\x82\n",
     .ret = 4, .value = u"a\uFFFDb\uFFFD"},
    {.name = "Utf8SupplementaryCharacter", .file = "[s]\nk=😀\n", .ret = 2, .value = u"😀"},
    {.name = "Cp949WithoutBom", .file = "[s]\nk=" + kHangulCp949 + "\n", .ret = 3,
     .value = u"한국어"},
    {.name = "Cp949NamesWithoutBom", .file = "[" + kHangulCp949 + "]\n" + kHangulCp949 + "=1\n",
     .section = u"한국어", .key = u"한국어", .ret = 1, .value = u"1"},
    {.name = "Cp949InvalidByteReplaced", .file = "[s]\nk=\x80" "a\n", .ret = 2,
     .value = u"\uFFFDa",
     .windowsDiffers = "Windows' code page 949 maps the lone byte 0x80 to U+0080; this build shows it as U+FFFD"},
    {.name = "Cp949TruncatedLeadByteKeepsLineEnd", .file = "[s]\nk=\xC7\nj=1\n", .key = u"j",
     .ret = 1, .value = u"1",
     .windowsDiffers = "Windows (Wine) lets a lead byte swallow the line feed after it; this build keeps the line end"},
    {.name = "Utf16Le", .file = Utf16LeWithBom(u"[s]\r\nk=한국어\r\n"), .ret = 3,
     .value = u"한국어"},
    {.name = "Utf16Be", .file = Utf16BeWithBom(u"[s]\r\nk=한국어\r\n"), .ret = 3,
     .value = u"한국어"},
    {.name = "Utf16LeCaseFolding", .file = Utf16LeWithBom(u"[SECTION]\r\nKEY=v\r\n"),
     .section = u"section", .key = u"key", .ret = 1, .value = u"v"},
    {.name = "Utf16LoneSurrogateKept", .file = Utf16LeWithBom(u"[s]\nk=a\xD800z\n"), .ret = 3,
     .value = u"a\xD800z"},
    {.name = "Utf16NulEndsValue", .file = Utf16LeWithBom(u"[s]\nk=ab\0cd\n"s), .ret = 2,
     .value = u"ab"},
    {.name = "Utf16OddTrailingByte", .file = Utf16LeWithBom(u"[s]\nk=v\n") + "x", .ret = 1,
     .value = u"v"},
    {.name = "Utf8BomOnly", .file = "\xEF\xBB\xBF", .ret = 4, .value = u"dflt"},
    {.name = "Utf16LeBomOnly", .file = "\xFF\xFE", .ret = 4, .value = u"dflt"},
    {.name = "Utf16BeBomOnly", .file = "\xFE\xFF", .ret = 4, .value = u"dflt"},
    {.name = "Utf8BomOnlyQuotedDefault", .file = "\xEF\xBB\xBF", .def = u"\"d\"", .ret = 1,
     .value = u"d", .quoteNul = true},
};

}  // namespace

// True only for a file given by contents, detected as UTF-8 and holding at least one byte of 0x80
// or more; a pure ASCII file reads alike in any code page, so it shows no difference from Windows.
bool ReadsUtf8WithoutBom(const ProfileCase& c) {
  if (c.kind != FileKind::Contents) return false;
  const platform::TextFormat format = platform::DetectTextFormat(c.file);
  if (format.encoding != platform::TextEncoding::Utf8) return false;
  for (char b : c.file) {
    if (static_cast<unsigned char>(b) >= 0x80) return true;
  }
  return false;
}

// A case's own note comes first; otherwise the generic UTF-8 note applies, and nullptr means the
// case is expected to match Windows.
const char* WindowsDiffers(const ProfileCase& c) {
  if (c.windowsDiffers != nullptr) return c.windowsDiffers;
  if (ReadsUtf8WithoutBom(c)) {
    return "Windows reads a file without a BOM in the ANSI code page; this build reads valid UTF-8 "
           "as UTF-8 on purpose";
  }
  return nullptr;
}

const std::vector<std::pair<const char*, const std::vector<ProfileCase>*>>& ProfileCaseGroups() {
  // Built on the first call and shared after that; the pointers refer to the namespace-level
  // tables above, and this list sets the order in which the groups appear.
  static const std::vector<std::pair<const char*, const std::vector<ProfileCase>*>> groups = {
      {"ReturnAndTruncation", &kReturnAndTruncation},
      {"Missing", &kMissing},
      {"DefaultTreatment", &kDefaultTreatment},
      {"NameMatching", &kNameMatching},
      {"LineEnds", &kLineEnds},
      {"Lines", &kLines},
      {"Quotes", &kQuotes},
      {"NoCommentsNoEscapes", &kNoCommentsNoEscapes},
      {"SectionHeaders", &kSectionHeaders},
      {"Duplicates", &kDuplicates},
      {"NulBytes", &kNulBytes},
      {"Encodings", &kEncodings}
  };
  return groups;
}

}  // namespace platformtest
