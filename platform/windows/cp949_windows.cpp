#include <windows.h>

#include <climits>

#include "platform/cp949_converter.h"

namespace platform::detail {
namespace {

constexpr UINT kCodePage949 = 949;

}  // namespace

bool HaveCp949Converter() { return ::IsValidCodePage(kCodePage949) != 0; }

bool ConvertCp949Strict(std::string_view bytes, std::u16string& out) {
  if (bytes.empty()) return true;
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int inLength = static_cast<int>(bytes.size());
  // MB_ERR_INVALID_CHARS: refuse instead of putting the code page's default
  // character in, so the caller can replace exactly the bad byte.
  const int units = ::MultiByteToWideChar(kCodePage949, MB_ERR_INVALID_CHARS, bytes.data(), inLength,
                                          nullptr, 0);
  if (units <= 0) return false;
  const std::size_t before = out.size();
  out.resize(before + static_cast<std::size_t>(units));
  const int written = ::MultiByteToWideChar(kCodePage949, MB_ERR_INVALID_CHARS, bytes.data(), inLength,
                                            reinterpret_cast<wchar_t*>(out.data() + before), units);
  if (written != units) return false;
  // Windows hands out the code page's unassigned single bytes as C1 controls
  // and its user-defined area as private-use characters; neither is text in
  // Unified Hangul Code, so both count as undecodable, as they do with iconv.
  for (std::size_t i = before; i < out.size(); ++i) {
    const char16_t unit = out[i];
    if ((unit >= 0x80 && unit <= 0x9F) || (unit >= 0xE000 && unit <= 0xF8FF)) return false;
  }
  return true;
}

}  // namespace platform::detail
