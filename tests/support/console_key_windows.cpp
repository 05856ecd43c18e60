#include <windows.h>

#include <stdexcept>
#include <string>

#include "tests/support/console_key.h"

namespace testsupport {
namespace {

constexpr wchar_t kKeyPath[] = L"Software\\Norvasta\\Console";

void DeleteKey() { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKeyPath); }

}  // namespace

// The key in the real registry; none left over before or after a test.
struct ConsoleKey::Store {
  HKEY key = nullptr;
  Store() { DeleteKey(); }
  ~Store() {
    if (key != nullptr) ::RegCloseKey(key);
    DeleteKey();
  }
  void Open() {
    if (key != nullptr) return;
    const LONG status = ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKeyPath, 0, nullptr, 0, KEY_SET_VALUE,
                                          nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot create the console's key");
  }
};

ConsoleKey::ConsoleKey() : m_store(std::make_unique<Store>()) {}
ConsoleKey::~ConsoleKey() = default;

void ConsoleKey::Create() { m_store->Open(); }

void ConsoleKey::SetValueBytes(std::u16string_view name, std::string_view bytes) {
  m_store->Open();
  const std::wstring wideName(name.begin(), name.end());
  // RegSetValueExW adds a terminator the caller "forgot" when the unit after
  // the data is one; a non-zero unit there keeps the bytes exactly as given.
  std::string data(bytes);
  data.append("\xFF\xFF\xFF\xFF");
  const LONG status = ::RegSetValueExW(m_store->key, wideName.c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(data.data()),
                                       static_cast<DWORD>(bytes.size()));
  if (status != ERROR_SUCCESS) throw std::runtime_error("cannot set a value of the console's key");
}

}  // namespace testsupport
