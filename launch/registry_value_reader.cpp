#include "launch/registry_value_reader.h"

#include <algorithm>
#include <iterator>

namespace launch {

RegistryValueReader::RegistryValueReader() : m_samDesired(platform::kKeyQueryValue) {
  std::copy(std::begin(kConsoleKeyPath), std::end(kConsoleKeyPath), m_szKeyPath.begin());
  if (platform::RegOpenKeyExW(platform::RootKey::LocalMachine, m_szKeyPath.data(), 0,
                              m_samDesired, &m_hKey) == platform::kErrorSuccess) {
    m_bOpen = 1;
  }
}

RegistryValueReader::~RegistryValueReader() {
  if (m_bOpen == 1) platform::RegCloseKey(m_hKey);
}

int32_t RegistryValueReader::ReadInstDir() {
  m_szValueName.fill(u'\0');
  std::copy(std::begin(kInstDirValueName), std::end(kInstDirValueName), m_szValueName.begin());
  m_cbData = kInstDirMaxBytes;
  m_dwType = platform::kRegSz;
  if (m_bOpen == 0) return platform::kErrorInvalidHandle;
  return platform::RegQueryValueExW(m_hKey, m_szValueName.data(), nullptr, &m_dwType,
                                    m_abData.data(), &m_cbData);
}

void RegistryValueReader::CopyValueText(FixedText& target) const {
  // Bytes the read did not write stay zero, so an odd byte count or a value
  // without a terminator still ends within the 520 bytes.
  const uint32_t bytes = std::min(m_cbData, kInstDirMaxBytes);
  std::array<char16_t, kInstDirMaxBytes / 2> units{};
  for (uint32_t i = 0; i < bytes; ++i) {
    units[i / 2] = static_cast<char16_t>(units[i / 2] | (m_abData[i] << (8 * (i % 2))));
  }
  CopyBounded(target, TextOf(units.data(), units.size()));
}

}  // namespace launch
