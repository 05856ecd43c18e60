// The registry calls of machine_store.h on Windows: the real registry below
// HKEY_LOCAL_MACHINE.

#include <windows.h>

#include "platform/machine_key.h"
#include "platform/machine_store.h"

// Outside the namespace, where HKEY is still Windows' own.
static const HKEY kLocalMachine = HKEY_LOCAL_MACHINE;

namespace platform {
namespace {

::HKEY Native(HKEY key) { return reinterpret_cast<::HKEY>(key); }
// On Windows char16_t and wchar_t both hold UTF-16 units, so the text is reinterpreted and not
// converted.
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

}  // namespace

std::string DescribeMachineStore() { return "registry HKEY_LOCAL_MACHINE"; }

// Only the LocalMachine root is accepted; any other root, or a null `result`, returns
// kErrorInvalidParameter without touching the registry. `*result` is cleared first, so after any
// failure the caller holds null.
LSTATUS RegOpenKeyExW(RootKey root, const char16_t* subKey, uint32_t options, uint32_t samDesired,
                      HKEY* result) {
  if (result == nullptr || root != RootKey::LocalMachine) return kErrorInvalidParameter;
  *result = nullptr;
  ::HKEY key = nullptr;
  const LONG status = ::RegOpenKeyExW(kLocalMachine, Wide(subKey), options, samDesired, &key);
  if (status == ERROR_SUCCESS) *result = reinterpret_cast<HKEY>(key);
  return status;
}

LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* cbData) {
  if (key == nullptr) return kErrorInvalidHandle;
  // The platform's pointers are uint32_t, so values pass in and out through DWORD locals; a null
  // `type` or `cbData` is handed to the system as null, and on return the size the system reports
  // is copied back.
  DWORD nativeType = type != nullptr ? *type : 0;
  DWORD size = cbData != nullptr ? *cbData : 0;
  const LONG status = ::RegQueryValueExW(Native(key), Wide(valueName), reinterpret_cast<LPDWORD>(reserved),
                                         type != nullptr ? &nativeType : nullptr, data,
                                         cbData != nullptr ? &size : nullptr);
  if (type != nullptr) *type = nativeType;
  if (cbData != nullptr) *cbData = size;
  return status;
}

LSTATUS RegCloseKey(HKEY key) {
  // A null handle is refused here instead of being passed to the system.
  if (key == nullptr) return kErrorInvalidHandle;
  return ::RegCloseKey(Native(key));
}

}  // namespace platform
