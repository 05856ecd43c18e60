#include "launch/registry_value_reader.h"

namespace launch {

// The key closes with the reader.
RegistryValueReader::RegistryValueReader() : m_key(kConsoleKeyPath) {}

platform::StoreOutcome RegistryValueReader::ReadInstDir() {
  m_value = m_key.ReadText(kInstDirValueName);
  return m_value.outcome;
}

}  // namespace launch
