/*
 * Answers registry reads for the local-machine root from an INI-style file. LocateMachineStore
 * finds the file in the XDG config directories. RegOpenKeyExW reads and decodes it and copies the
 * values of the matching [section] into a heap RegistryKey. RegQueryValueExW looks one value up in
 * that snapshot, and RegCloseKey deletes it. The handle is that RegistryKey, so each successful
 * open needs one close, and later edits to the file are not seen through an open handle.
 */
#include "platform/machine_store.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/machine_key.h"
#include "platform/native_path.h"
#include "platform/text_decoding.h"

namespace platform {

// An open key: a snapshot of its values taken when it was opened.
struct RegistryKey {
  struct Value {
    std::u16string name;
    uint32_t type = kRegSz;
    std::string data;  // raw bytes, UTF-16 LE for text values
  };
  // Kept in file order; AddValueLine keeps names unique without ASCII case, so a lookup finds at
  // most one entry.
  std::vector<Value> values;
};

namespace {

constexpr std::string_view kStoreRelativePath = "Norvasta/registry.ini";

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' ||
         c == 0x1A;
}

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// Key paths compare without case and without leading or trailing backslashes.
std::u16string_view NormalizeKeyPath(std::u16string_view path) {
  path = Trim(path);
  while (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
  return path;
}

// True when section is wanted itself or lies below it: wanted "Software\A" matches "software\a\B"
// but not "Software\AB", since the character after the prefix must be a backslash.
bool IsSameOrParentKey(std::u16string_view wanted, std::u16string_view section) {
  if (EqualsNoCase(wanted, section)) return true;
  return section.size() > wanted.size() && section[wanted.size()] == u'\\' &&
         EqualsNoCase(wanted, section.substr(0, wanted.size()));
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// "43,00,3a,00" or "43003a00": pairs of hex digits; commas and blanks between
// pairs are ignored. Returns false on anything else.
bool ParseHexBytes(std::u16string_view text, std::string& out) {
  out.clear();
  // -1 while no half pair is waiting, otherwise the first digit's value; a separator inside a
  // pair, as in "4 3", or an odd count of digits fails.
  int pending = -1;
  for (char16_t c : text) {
    if (c == u',' || IsBlank(c)) {
      if (pending >= 0) return false;
      continue;
    }
    const int d = HexDigit(c);
    if (d < 0) return false;
    if (pending < 0) {
      pending = d;
    } else {
      out.push_back(static_cast<char>((pending << 4) | d));
      pending = -1;
    }
  }
  return pending < 0;
}

// "Hi" becomes 48 00 69 00 00 00: six bytes, terminator included, which is the size
// RegQueryValueExW reports.
std::string Utf16LeBytesWithTerminator(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  bytes.append(2, '\0');
  return bytes;
}

// One "name=value" line of a key's section.
void AddValueLine(std::u16string_view line, RegistryKey& key) {
  const size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return;
  std::u16string_view name = Trim(line.substr(0, eq));
  std::u16string_view value = Trim(line.substr(eq + 1));

  RegistryKey::Value entry;
  // A name ending in ":hex" in any case, and longer than that suffix, marks raw bytes, so
  // "Data:hex=01,02" stores value "Data" with two bytes; other values lose one pair of surrounding
  // double quotes.
  constexpr std::u16string_view kHexSuffix = u":hex";
  if (name.size() > kHexSuffix.size() &&
      EqualsNoCase(name.substr(name.size() - kHexSuffix.size()), kHexSuffix)) {
    name.remove_suffix(kHexSuffix.size());
    if (!ParseHexBytes(value, entry.data)) return;  // a malformed raw value is no value
  } else {
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') {
      value = value.substr(1, value.size() - 2);
    }
    entry.data = Utf16LeBytesWithTerminator(value);
  }
  entry.name = std::u16string(Trim(name));
  for (const auto& existing : key.values) {
    if (EqualsNoCase(existing.name, entry.name)) return;  // the first one wins
  }
  key.values.push_back(std::move(entry));
}

}  // namespace

std::string LocateMachineStore() {
  const char* env = std::getenv("XDG_CONFIG_DIRS");
  std::string dirs = (env != nullptr && *env != '\0') ? env : "/etc/xdg";
  size_t start = 0;
  // The <= visits the entry after a trailing ':'; empty and relative entries are skipped. For
  // "/etc/xdg:/opt/cfg/" the candidates are "/etc/xdg/" and "/opt/cfg/", each followed by the
  // store's relative path, and the first that stat finds wins.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || dir.front() != '/') continue;  // relative entries are invalid there
    std::string candidate = dir;
    if (candidate.back() != '/') candidate.push_back('/');
    candidate += kStoreRelativePath;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0) return candidate;
  }
  return {};
}

std::string DescribeMachineStore() {
  const std::string store = LocateMachineStore();
  return store.empty() ? std::string("no Norvasta/registry.ini in $XDG_CONFIG_DIRS")
                       : "machine store " + store;
}

LSTATUS RegOpenKeyExW(RootKey root, const char16_t* subKey, uint32_t /*options*/,
                      uint32_t /*samDesired*/, HKEY* result) {
  if (result == nullptr || root != RootKey::LocalMachine) return kErrorInvalidParameter;
  *result = nullptr;
  const std::string storePath = LocateMachineStore();
  if (storePath.empty()) return kErrorFileNotFound;

  std::string bytes;
  switch (ReadWholeFile(storePath, bytes)) {
    case FileReadStatus::Ok:
      break;
    case FileReadStatus::NotFound:
      return kErrorFileNotFound;
    case FileReadStatus::Unreadable:
    case FileReadStatus::TooLarge:
      return kErrorAccessDenied;
  }
  const std::u16string text = DecodeTextFile(bytes).text;
  const std::u16string_view wanted = NormalizeKeyPath(subKey != nullptr ? subKey : u"");

  // found is set by a section equal to wanted or lying below it, so an intermediate key with no
  // section of its own opens with no values; inKey holds only inside the exact section, and turns
  // on again at each repeated header, where AddValueLine's first-wins rule applies.
  bool found = wanted.empty();  // the root itself always exists
  bool inKey = false;
  auto key = std::make_unique<RegistryKey>();
  std::u16string_view rest = text;
  while (!rest.empty()) {
    size_t eol = rest.find_first_of(u"\r\n");
    std::u16string_view line = rest.substr(0, eol);
    rest = (eol == std::u16string_view::npos) ? std::u16string_view{} : rest.substr(eol + 1);
    const size_t nul = line.find(u'\0');
    if (nul != std::u16string_view::npos) line = line.substr(0, nul);
    line = Trim(line);
    // A '[' line without ']' is no header; inside the key it goes to AddValueLine like any line,
    // which ignores lines without '='.
    if (!line.empty() && line.front() == u'[') {
      const size_t close = line.rfind(u']');
      if (close != std::u16string_view::npos && close > 0) {
        const std::u16string_view section = NormalizeKeyPath(line.substr(1, close - 1));
        inKey = EqualsNoCase(wanted, section);
        if (!wanted.empty() && IsSameOrParentKey(wanted, section)) found = true;
        continue;
      }
    }
    if (inKey) AddValueLine(line, *key);
  }
  if (!found) return kErrorFileNotFound;
  *result = key.release();
  return kErrorSuccess;
}

LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* cbData) {
  if (key == nullptr) return kErrorInvalidHandle;
  if (reserved != nullptr || (data != nullptr && cbData == nullptr)) return kErrorInvalidParameter;
  const std::u16string_view name = valueName != nullptr ? valueName : u"";
  for (const auto& value : key->values) {
    if (!EqualsNoCase(value.name, name)) continue;
    const auto needed = static_cast<uint32_t>(value.data.size());
    if (type != nullptr) *type = value.type;
    // With cbData null only the type is reported. With data null the size is written and the call
    // succeeds; with a buffer smaller than the value, kErrorMoreData reports the needed size and
    // copies nothing.
    if (cbData == nullptr) return kErrorSuccess;
    if (data != nullptr && *cbData < needed) {
      *cbData = needed;
      return kErrorMoreData;
    }
    if (data != nullptr) {
      for (uint32_t i = 0; i < needed; ++i) data[i] = static_cast<uint8_t>(value.data[i]);
    }
    *cbData = needed;
    return kErrorSuccess;
  }
  // No value of that name gives kErrorFileNotFound; a null name looks for the value whose name is
  // empty.
  return kErrorFileNotFound;
}

LSTATUS RegCloseKey(HKEY key) {
  if (key == nullptr) return kErrorInvalidHandle;
  delete key;
  return kErrorSuccess;
}

}  // namespace platform
