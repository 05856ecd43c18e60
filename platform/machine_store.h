#pragma once
// The registry calls below HKEY_LOCAL_MACHINE, with the statuses and byte
// sizes of Windows. Only platform/ calls them; above it, machine_key.h.
// On Windows they are the system's own. On POSIX a stand-in answers them from
// the machine store: an INI file, Norvasta/registry.ini in the first
// directory of $XDG_CONFIG_DIRS (default /etc/xdg) that has one, whose section
// names are key paths (e.g. [Software\Norvasta\Console]); docs/machine-store.md
// describes the format.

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

// POSIX only: path of the store file in use, or empty when no directory of
// $XDG_CONFIG_DIRS has one.
std::string LocateMachineStore();

LSTATUS RegOpenKeyExW(RootKey root, const char16_t* subKey, uint32_t options, uint32_t samDesired,
                      HKEY* result);
LSTATUS RegQueryValueExW(HKEY key, const char16_t* valueName, uint32_t* reserved, uint32_t* type,
                         uint8_t* data, uint32_t* cbData);
LSTATUS RegCloseKey(HKEY key);

}  // namespace platform
