#pragma once
// The machine-wide settings store: our stand-in for the registry below
// HKEY_LOCAL_MACHINE. It is an INI file, Norvasta/registry.ini in the first
// directory of $XDG_CONFIG_DIRS (default /etc/xdg) that has one; its section
// names are key paths (e.g. [Software\Norvasta\Console]). docs/machine-store.md
// describes the format. The calls answer with the statuses and byte sizes of
// their Windows namesakes.

#include <cstdint>
#include <string>

namespace platform {

using LSTATUS = int32_t;

inline constexpr LSTATUS kErrorSuccess = 0;
inline constexpr LSTATUS kErrorFileNotFound = 2;
inline constexpr LSTATUS kErrorAccessDenied = 5;
inline constexpr LSTATUS kErrorInvalidHandle = 6;
inline constexpr LSTATUS kErrorInvalidParameter = 87;
inline constexpr LSTATUS kErrorMoreData = 234;

inline constexpr uint32_t kRegNone = 0;
inline constexpr uint32_t kRegSz = 1;
inline constexpr uint32_t kRegBinary = 3;
inline constexpr uint32_t kKeyQueryValue = 0x0001;

enum class RootKey { LocalMachine };

// An open key; what it holds is the implementation's own.
struct RegistryKey;
using HKEY = RegistryKey*;

// Path of the store file in use, or empty when no directory of
// $XDG_CONFIG_DIRS has one.
std::string LocateMachineStore();

LSTATUS RegOpenKeyExW(RootKey root, const char16_t* subKey, uint32_t options, uint32_t samDesired,
                      HKEY* result);
LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* cbData);
LSTATUS RegCloseKey(HKEY key);

}  // namespace platform
