// The machine store (the registry's stand-in): the input is the whole
// registry.ini. Keys and values are opened and queried the way start-up
// does, and with the names of the file's own first section and value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine_store.h"
#include "platform/text_decoding.h"
#include "support/scratch_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void Query(const char16_t* subKey, const char16_t* valueName) {
  platform::HKEY key = nullptr;
  const platform::LSTATUS opened =
      platform::RegOpenKeyExW(platform::RootKey::LocalMachine, subKey, 0, platform::kKeyQueryValue, &key);
  if (opened != platform::kErrorSuccess) {
    Require(key == nullptr);
    return;
  }
  Require(key != nullptr);
  // Size first, then a buffer of that size, then one too small.
  uint32_t type = 0;
  uint32_t needed = 0;
  platform::LSTATUS status = platform::RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &needed);
  if (status == platform::kErrorSuccess) {
    std::vector<uint8_t> buffer(needed + 1, 0xA5);
    uint32_t cb = needed;
    status = platform::RegQueryValueExW(key, valueName, nullptr, &type, buffer.data(), &cb);
    Require(status == platform::kErrorSuccess && cb == needed && buffer[needed] == 0xA5);
    if (needed > 0) {
      cb = needed - 1;
      status = platform::RegQueryValueExW(key, valueName, nullptr, &type, buffer.data(), &cb);
      Require(status == platform::kErrorMoreData && cb == needed);
    }
  }
  // Start-up's fixed 520-byte buffer.
  uint8_t fixed[520];
  uint32_t cb = sizeof fixed;
  status = platform::RegQueryValueExW(key, valueName, nullptr, &type, fixed, &cb);
  Require(status != platform::kErrorSuccess || cb <= sizeof fixed);
  Require(platform::RegCloseKey(key) == platform::kErrorSuccess);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("XDG_CONFIG_DIRS", fuzzsupport::ScratchDir().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::WriteScratchFile("Norvasta/registry.ini", data, size);

  Query(u"Software\\Norvasta\\Console", u"InstDir");
  Query(u"", u"");

  // The file's first section and the name before its first '='.
  const std::u16string text =
      platform::DecodeTextFile(std::string_view(reinterpret_cast<const char*>(data), size)).text;
  std::u16string section, value;
  const std::size_t open = text.find(u'[');
  const std::size_t close = open == std::u16string::npos ? open : text.find(u']', open);
  if (close != std::u16string::npos) {
    section = text.substr(open + 1, close - open - 1);
    const std::size_t equals = text.find(u'=', close);
    if (equals != std::u16string::npos) {
      const std::size_t lineStart = text.find_last_of(u"\r\n", equals);
      const std::size_t from = lineStart == std::u16string::npos ? 0 : lineStart + 1;
      if (from <= equals) value = text.substr(from, equals - from);
    }
  }
  section.push_back(u'\0');
  value.push_back(u'\0');
  Query(section.c_str(), value.c_str());
  return 0;
}
