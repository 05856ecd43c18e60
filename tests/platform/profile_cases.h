#pragma once
// The profile reader's table of INI files: for each, the file's bytes, the
// caller's arguments and the exact text the buffer must hold afterwards. The
// tests run it against the reader; the Windows check runs it through
// reportctl on both sides.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platformtest {

enum class FileKind { Contents, Missing, MissingDirectory, Directory };

struct ProfileCase {
  const char* name;
  FileKind kind = FileKind::Contents;
  std::string file{};  // the bytes on disk
  const char16_t* section = u"s";
  const char16_t* key = u"k";
  const char16_t* def = u"dflt";
  uint32_t size = 64;
  uint32_t ret = 0;
  std::u16string value{};  // what the buffer must hold, before its terminator
  // Windows removes a closing quote by overwriting it with a terminator, so
  // one more terminator follows the one after the value.
  bool quoteNul = false;
  // Set where Windows answers otherwise and this build keeps its own answer:
  // why. Such a case runs on POSIX only.
  const char* windowsDiffers = nullptr;
};

// A file without a BOM that holds valid UTF-8 beyond ASCII: read as UTF-8 by
// the POSIX build on purpose, in the ANSI code page by Windows.
bool ReadsUtf8WithoutBom(const ProfileCase& c);

// Why Windows answers the case otherwise, or null when both sides agree.
const char* WindowsDiffers(const ProfileCase& c);

// Each group under its name, in a fixed order.
const std::vector<std::pair<const char*, const std::vector<ProfileCase>*>>& ProfileCaseGroups();

}  // namespace platformtest
