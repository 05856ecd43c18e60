#pragma once
// The argument text a Windows GUI program receives (its command line without
// the program name), rebuilt from argv.

#include <string>
#include <vector>

namespace platform {

// Joins argv[1..] with single blanks. An argument that is empty or holds a
// blank, tab, line feed, vertical tab or double quote is quoted so that
// Windows' own splitting (CommandLineToArgvW) would give it back unchanged.
// Arguments are decoded as UTF-8 (ill-formed bytes become U+FFFD).
std::u16string ArgumentTextFromArgv(int argc, const char* const* argv);

// Quotes one argument as above.
std::u16string QuoteArgument(const std::u16string& argument);

// The program's arguments in UTF-8, argv[0] first: argv itself on POSIX; on
// Windows the wide command line split as Windows splits it, since the C
// runtime's argv holds only what the ANSI code page can show.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv);

}  // namespace platform
