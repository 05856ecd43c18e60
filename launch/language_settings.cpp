#include "launch/language_settings.h"

#include <algorithm>
#include <array>

#include "launch/path_join.h"
#include "launch/registry_value_reader.h"
#include "platform/machine_store.h"
#include "platform/module_path.h"
#include "platform/profile_string.h"

namespace launch {
namespace {

constexpr std::size_t kLanguageTextUnits = 20;

bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The value as the registry stored it, bounded to the 260-unit field.
bool ReadInstallDirFromStore(FixedText& installDir) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyExW(platform::RootKey::LocalMachine, kConsoleKeyPath, 0,
                              platform::kKeyQueryValue, &key) != platform::kErrorSuccess) {
    return false;
  }
  uint32_t type = platform::kRegSz;
  uint32_t size = kInstDirMaxBytes;
  std::array<uint8_t, kInstDirMaxBytes> bytes{};
  const auto status = platform::RegQueryValueExW(key, kInstDirValueName, nullptr, &type,
                                                 bytes.data(), &size);
  platform::RegCloseKey(key);
  if (status != platform::kErrorSuccess) return false;
  std::array<char16_t, kInstDirMaxBytes / 2> units{};
  for (uint32_t i = 0; i < size && i < bytes.size(); ++i) {
    units[i / 2] = static_cast<char16_t>(units[i / 2] | (bytes[i] << (8 * (i % 2))));
  }
  CopyBounded(installDir, TextOf(units.data(), units.size()));
  return true;
}

// The executable's directory with its trailing backslash.
void ExecutableDirectory(FixedText& installDir) {
  installDir.fill(u'\0');
  platform::GetModuleFileNameW(nullptr, installDir.data(), static_cast<uint32_t>(installDir.size()));
  const std::u16string_view path = TextOf(installDir);
  const std::size_t cut = path.rfind(u'\\');
  const std::size_t keep = (cut == std::u16string_view::npos) ? 0 : cut + 1;
  std::fill(installDir.begin() + static_cast<std::ptrdiff_t>(keep), installDir.end(), u'\0');
}

}  // namespace

void ReadLanguageSettings(LaunchConfiguration& config) {
  FixedText installDir{};
  config.m_szLanguagePack.fill(u'\0');

  if (!ReadInstallDirFromStore(installDir)) ExecutableDirectory(installDir);

  const FixedText settingsFile = JoinPath(TextOf(installDir), u"Console.ini");
  std::array<char16_t, kLanguageTextUnits> language{};
  platform::GetPrivateProfileStringW(u"Language", u"default", u"English", language.data(),
                                     static_cast<uint32_t>(language.size()), settingsFile.data());

  const bool korean = EqualsAsciiNoCase(TextOf(language.data(), language.size()), u"Korean");
  config.m_bKorean = korean ? 1 : 0;
  config.m_szLanguagePack = JoinPath(TextOf(installDir), korean ? u"Console.kor" : u"Console.eng");
}

}  // namespace launch
