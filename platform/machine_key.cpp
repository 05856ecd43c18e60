/*
 * Maps registry statuses to StoreOutcome and wraps one key below HKEY_LOCAL_MACHINE: the
 * constructor opens it for querying, ReadText queries a value into a fixed 520-byte buffer and
 * decodes it as little-endian UTF-16, and the destructor closes the handle. A key that failed to
 * open keeps a null handle, and every read on it returns the default Failed result.
 */
#include "platform/machine_key.h"

#include <array>

#include "platform/machine_store.h"

namespace platform {
namespace {

StoreOutcome OutcomeOf(LSTATUS status) {
  switch (status) {
    case kErrorSuccess: return StoreOutcome::Ok;
    case kErrorFileNotFound: return StoreOutcome::NotFound;
    case kErrorAccessDenied: return StoreOutcome::AccessDenied;
    case kErrorMoreData: return StoreOutcome::TooLarge;
    default: return StoreOutcome::Failed;
  }
}

}  // namespace

MachineKey::MachineKey(std::u16string_view path) {
  const std::u16string subKey(path);
  HKEY key = nullptr;
  const LSTATUS status = RegOpenKeyExW(RootKey::LocalMachine, subKey.c_str(), 0, kKeyQueryValue, &key);
  m_openOutcome = OutcomeOf(status);
  if (status == kErrorSuccess && key != nullptr) m_handle = key;
  // A success status without a handle counts as a failure, so OpenOutcome is Ok exactly when
  // IsOpen is true.
  if (status == kErrorSuccess && key == nullptr) m_openOutcome = StoreOutcome::Failed;
}

MachineKey::~MachineKey() {
  if (m_handle != nullptr) RegCloseKey(static_cast<HKEY>(m_handle));
}

StoreText MachineKey::ReadText(std::u16string_view valueName) const {
  StoreText result;
  if (m_handle == nullptr) return result;
  const std::u16string name(valueName);
  // Bytes the read does not write stay zero, so an odd byte count or a value
  // without a terminator still ends inside the buffer.
  std::array<uint8_t, kMaxTextValueBytes> bytes{};
  uint32_t type = kRegSz;
  uint32_t size = kMaxTextValueBytes;
  const LSTATUS status =
      RegQueryValueExW(static_cast<HKEY>(m_handle), name.c_str(), nullptr, &type, bytes.data(), &size);
  result.outcome = OutcomeOf(status);
  if (result.outcome == StoreOutcome::Ok || result.outcome == StoreOutcome::TooLarge) {
    // TooLarge keeps the size the registry reported, while the text stays empty.
    result.byteSize = size;
  }
  if (result.outcome != StoreOutcome::Ok) return result;
  const uint32_t stored = size < kMaxTextValueBytes ? size : kMaxTextValueBytes;
  for (uint32_t i = 0; i < stored; i += 2) {
    // Low byte first; an odd last byte gets a zero high byte, so 0x41 0x00 0x42 gives "AB".
    const auto unit = static_cast<char16_t>(bytes[i] | (i + 1 < stored ? bytes[i + 1] << 8 : 0));
    if (unit == u'\0' || result.text.size() == kMaxTextValueLength) break;
    result.text.push_back(unit);
  }
  return result;
}

}  // namespace platform
