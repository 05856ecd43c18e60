#include "launch/language_settings.h"

#include "launch/path_join.h"
#include "launch/registry_value_reader.h"
#include "platform/machine_key.h"
#include "platform/profile_text.h"

namespace launch {
namespace {

// The language text is read into 20 units: at most 19 characters.
constexpr std::size_t kLanguageTextUnits = 20;

bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The installation directory from the console's key, or the executable's
// directory with its trailing backslash when the key or value cannot be read.
std::u16string InstallDirectory() {
  {
    const platform::MachineKey key(kConsoleKeyPath);
    platform::StoreText value = key.ReadText(kInstDirValueName);
    if (value.outcome == platform::StoreOutcome::Ok) return std::move(value.text);
  }
  std::u16string path = platform::ExecutablePath();
  const std::size_t cut = path.rfind(u'\\');
  path.resize(cut == std::u16string::npos ? 0 : cut + 1);
  return path;
}

}  // namespace

void ReadLanguageSettings(LaunchConfiguration& config) {
  config.m_strLanguagePack.clear();
  const std::u16string installDir = InstallDirectory();
  const std::u16string settingsFile = JoinPath(installDir, u"Console.ini");
  const std::u16string language =
      platform::ReadProfileText(settingsFile, u"Language", u"default", u"English", kLanguageTextUnits);
  const bool korean = EqualsAsciiNoCase(language, u"Korean");
  config.m_bKorean = korean;
  config.m_strLanguagePack = JoinPath(installDir, korean ? u"Console.kor" : u"Console.eng");
}

}  // namespace launch
