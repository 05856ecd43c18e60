#pragma once
// The console's settings below HKEY_LOCAL_MACHINE, as the rest of the module
// sees them: a key that is open or not, and text values read whole, already
// bounded to what the module's fixed fields hold. Registry handles, statuses
// and byte buffers stay in here.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A text value may take 520 bytes: 259 UTF-16 units and a terminator.
inline constexpr uint32_t kMaxTextValueBytes = 520;
inline constexpr std::size_t kMaxTextValueLength = kMaxTextValueBytes / 2 - 1;

enum class StoreOutcome {
  Ok,
  NotFound,      // no such key or value
  AccessDenied,  // the key or the store exists but cannot be read
  TooLarge,      // the value is longer than 520 bytes
  Failed,        // any other refusal of the registry
};

struct StoreText {
  StoreOutcome outcome = StoreOutcome::Failed;
  std::u16string text;    // set when Ok: up to the first terminator, at most 259 units
  uint32_t byteSize = 0;  // the value's size in bytes (Ok and TooLarge)
};

// A key below HKEY_LOCAL_MACHINE opened for reading values only; closed when
// the object goes.
class MachineKey {
 public:
  explicit MachineKey(std::u16string_view path);
  ~MachineKey();
  MachineKey(const MachineKey&) = delete;
  MachineKey& operator=(const MachineKey&) = delete;

  bool IsOpen() const { return m_handle != nullptr; }
  StoreOutcome OpenOutcome() const { return m_openOutcome; }

  // Reads a value into a 520-byte buffer, its type preset to text and never
  // examined. A value of exactly 520 bytes without a terminator gives its
  // first 259 units. A key that is not open answers Failed.
  StoreText ReadText(std::u16string_view valueName) const;

 private:
  void* m_handle = nullptr;
  StoreOutcome m_openOutcome = StoreOutcome::Failed;
};

// Where the settings come from, for messages: the store file in use, or the
// registry.
std::string DescribeMachineStore();

}  // namespace platform
