#pragma once
// Opens the console's key in the machine-wide settings and reads its
// "InstDir" value. Start-up holds one as a local object: created, read once,
// destroyed.

#include <cstdint>
#include <string>

#include "platform/machine_key.h"

namespace launch {

inline constexpr char16_t kConsoleKeyPath[] = u"Software\\Norvasta\\Console";
inline constexpr char16_t kInstDirValueName[] = u"InstDir";

class RegistryValueReader {
 public:
  RegistryValueReader();
  RegistryValueReader(const RegistryValueReader&) = delete;
  RegistryValueReader& operator=(const RegistryValueReader&) = delete;

  // Ok when the value was read; the data size then holds its size in bytes.
  // A reader whose key is not open answers Failed.
  platform::StoreOutcome ReadInstDir();

  bool IsOpen() const { return m_key.IsOpen(); }
  platform::StoreOutcome OpenOutcome() const { return m_key.OpenOutcome(); }
  uint32_t DataSize() const { return m_value.byteSize; }

  // The value as a text of at most 259 characters.
  const std::u16string& ValueText() const { return m_value.text; }

 private:
  platform::MachineKey m_key;
  platform::StoreText m_value;
};

}  // namespace launch
