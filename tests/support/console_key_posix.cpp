/*
 * Keeps the key's values in memory and rewrites the whole store file after every change, so the
 * file holds each value set so far, in the order set. Nothing is written until Create or
 * SetValueBytes runs.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/console_key.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// The key as one section of a store file of the test's own, each value
// written as raw bytes.
struct ConsoleKey::Store {
  TempDir dir;
  // Declared after dir so that the folder exists before the variable names it, and the variable is
  // restored before the folder is removed.
  ScopedEnv env{"XDG_CONFIG_DIRS", (dir.path() / "xdg").string()};
  bool created = false;
  std::vector<std::pair<std::u16string, std::string>> values;

  void Write() const {
    if (!created) return;
    std::string text = "[Software\\Norvasta\\Console]\r\n";
    for (const auto& [name, bytes] : values) {
      for (char16_t c : name) text.push_back(static_cast<char>(c));  // ASCII names only
      text += ":hex=";
      char hex[3];
      for (unsigned char b : bytes) {
        // Two lowercase hex digits per byte, so the bytes 0x41 0x00 are written as "4100".
        std::snprintf(hex, sizeof hex, "%02x", b);
        text += hex;
      }
      text += "\r\n";
    }
    dir.WriteFile("xdg/Norvasta/registry.ini", text);
  }
};

ConsoleKey::ConsoleKey() : m_store(std::make_unique<Store>()) {}
ConsoleKey::~ConsoleKey() = default;

void ConsoleKey::Create() {
  m_store->created = true;
  m_store->Write();
}

void ConsoleKey::SetValueBytes(std::u16string_view name, std::string_view bytes) {
  m_store->created = true;
  m_store->values.emplace_back(std::u16string(name), std::string(bytes));
  m_store->Write();
}

}  // namespace testsupport
