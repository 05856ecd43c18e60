/*
 * Wraps GetPrivateProfileStringW and GetModuleFileNameW in calls that return std::u16string, and
 * gives the size of a file named by a module path.
 */
#include "platform/profile_text.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/module_path.h"
#include "platform/profile_string.h"
#ifndef _WIN32
#include "platform/native_path.h"
#endif

namespace platform {

std::u16string ReadProfileText(std::u16string_view file, std::u16string_view section,
                               std::u16string_view key, std::u16string_view defaultText,
                               std::size_t bufferUnits) {
  if (bufferUnits == 0) return {};
  // Owned copies give the C calls terminated strings; the views passed in need not be terminated.
  const std::u16string fileName(file);
  const std::u16string sectionName(section);
  const std::u16string keyName(key);
  const std::u16string fallback(defaultText);
  std::vector<char16_t> buffer(bufferUnits, u'\0');
  const uint32_t length =
      GetPrivateProfileStringW(sectionName.c_str(), keyName.c_str(), fallback.c_str(), buffer.data(),
                               static_cast<uint32_t>(bufferUnits), fileName.c_str());
  // Only what the call reports as stored counts, up to a terminator within it.
  std::u16string text(buffer.data(), length < bufferUnits ? length : bufferUnits - 1);
  const std::size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
  return text;
}

uint64_t FileSizeOrZero(std::u16string_view file) {
#ifdef _WIN32
  const std::filesystem::path path{std::u16string(file)};
#else
  // On POSIX the module path's backslashes become slashes first.
  const std::filesystem::path path{ToNativePath(file)};
#endif
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // Any error, such as a missing file, reads as 0, so 0 also stands for an empty file.
  return error ? 0 : static_cast<uint64_t>(size);
}

std::u16string ExecutablePath() {
  std::vector<char16_t> buffer(kTextFieldUnits, u'\0');
  GetModuleFileNameW(nullptr, buffer.data(), static_cast<uint32_t>(buffer.size()));
  // Zeroing the last unit keeps the string constructor inside the buffer whatever the call wrote;
  // a path of 260 or more units comes back as 259.
  buffer.back() = u'\0';
  return std::u16string(buffer.data());
}

}  // namespace platform
