#pragma once
// Opens the console's key in the machine store and reads its "InstDir" value.
// Start-up holds one as a local object: created, read once, destroyed.

#include <array>
#include <cstdint>

#include "launch/fixed_text.h"
#include "platform/machine_store.h"

namespace launch {

inline constexpr char16_t kConsoleKeyPath[] = u"Software\\Norvasta\\Console";
inline constexpr char16_t kInstDirValueName[] = u"InstDir";
inline constexpr uint32_t kInstDirMaxBytes = 520;  // 259 characters and a terminator

class RegistryValueReader {
 public:
  RegistryValueReader();
  ~RegistryValueReader();
  RegistryValueReader(const RegistryValueReader&) = delete;
  RegistryValueReader& operator=(const RegistryValueReader&) = delete;

  // The registry status: 0 on success; the data size then holds the value's
  // size in bytes. A reader whose key is not open answers ERROR_INVALID_HANDLE.
  int32_t ReadInstDir();

  bool IsOpen() const { return m_bOpen != 0; }
  uint32_t DataSize() const { return m_cbData; }

  // The value data as a terminated text of at most 259 characters. A value
  // that fills all 520 bytes without a terminator is cut after 259.
  void CopyValueText(FixedText& target) const;

 private:
  int32_t m_bOpen = 0;
  platform::HKEY m_hKey = nullptr;
  std::array<char16_t, 1024> m_szKeyPath{};
  std::array<char16_t, 1024> m_szValueName{};
  std::array<uint8_t, 4096> m_abData{};
  uint32_t m_cbData = 0;
  uint32_t m_dwType = 0;
  uint32_t m_samDesired = 0;
};

}  // namespace launch
