#pragma once
// The console's key below HKEY_LOCAL_MACHINE (Software\Norvasta\Console), as
// a test sets it up: in the real registry on Windows, in a store file of its
// own on POSIX. Whatever the object wrote goes with it.

#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

class ConsoleKey {
 public:
  ConsoleKey();  // no key yet
  ~ConsoleKey();
  ConsoleKey(const ConsoleKey&) = delete;
  ConsoleKey& operator=(const ConsoleKey&) = delete;

  // Creates the key, with no values.
  void Create();
  // Creates the key if needed and stores a text value with exactly these
  // bytes (UTF-16 LE; the terminator is the caller's to include).
  void SetValueBytes(std::u16string_view name, std::string_view bytes);
  // A text value: the UTF-16 LE units of `text` and a terminator.
  void SetText(std::u16string_view name, std::u16string_view text);

 private:
  struct Store;
  std::unique_ptr<Store> m_store;
};

// UTF-16 LE bytes of `text`, without terminator.
std::string Utf16LeBytes(std::u16string_view text);

}  // namespace testsupport
