#include <cstdint>
#include <string>
#include <vector>

#include "launch/language_pack.h"
#include "platform/profile_string.h"
#include "platform/profile_text.h"
#include "platform/utf.h"
#include "tools/reportctl/output.h"
#include "tools/reportctl/verbs.h"

namespace reportctl {
namespace {

constexpr uint16_t kUnwritten = 0xFFFF;

bool ParseSize(const char* text, uint32_t& size) {
  if (text == nullptr || *text == '\0') return false;
  uint64_t value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<uint64_t>(*p - '0');
    if (value > UINT32_MAX) return false;
  }
  size = static_cast<uint32_t>(value);
  return true;
}

// No value can be longer than the file's decoded text or the default, and a
// file's text never has more UTF-16 units than the file has bytes. A buffer
// of this many units therefore gives the same answer as any larger one, so a
// SIZE of billions needs no billions of units.
uint64_t LongestPossibleResult(const std::u16string& file, const std::u16string& defaultText) {
  return platform::FileSizeOrZero(file) + defaultText.size() + 2;
}

}  // namespace

int RunProfile(int argc, const char* const* argv) {
  if (argc < 4 || argc > 6) {
    PrintError("usage: reportctl profile FILE SECTION KEY [SIZE] [DEFAULT]");
    return kExitUsage;
  }
  uint32_t size = 260;
  if (argc >= 5 && !ParseSize(argv[4], size)) {
    PrintError(std::string("SIZE must be a whole number from 0 to 4294967295, not '") + argv[4] + "'");
    return kExitUsage;
  }
  const std::u16string file = platform::Utf8ToUtf16(argv[1]);
  const std::u16string section = platform::Utf8ToUtf16(argv[2]);
  const std::u16string key = platform::Utf8ToUtf16(argv[3]);
  const std::u16string defaultText =
      argc >= 6 ? platform::Utf8ToUtf16(argv[5]) : std::u16string(launch::kNoLanguagePack);

  const uint64_t bound = LongestPossibleResult(file, defaultText);
  const auto callSize = static_cast<uint32_t>(size < bound ? size : bound);
  std::vector<char16_t> buffer(callSize, static_cast<char16_t>(kUnwritten));
  const uint32_t ret = platform::GetPrivateProfileStringW(
      section.c_str(), key.c_str(), defaultText.c_str(), buffer.data(), callSize, file.c_str());

  std::string json = "{\"ret\":" + std::to_string(ret) + ",\"buf\":[";
  for (size_t i = 0; i < buffer.size(); ++i) {
    if (i > 0) json += ',';
    json += std::to_string(static_cast<unsigned>(buffer[i]));
    if (buffer[i] == u'\0') break;
  }
  json += "]}\n";
  return WriteStdout(json) ? kExitOk : kExitError;
}

}  // namespace reportctl
