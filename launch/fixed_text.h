#pragma once
// Fixed text fields of 260 UTF-16 units: at most 259 characters and a
// terminator, filled only by bounded copies.

#include <array>
#include <cstddef>
#include <string_view>

namespace launch {

inline constexpr std::size_t kFixedTextUnits = 260;
inline constexpr std::size_t kFixedTextMaxLength = kFixedTextUnits - 1;

using FixedText = std::array<char16_t, kFixedTextUnits>;

// The text up to its terminator (or the whole field if it has none).
inline std::u16string_view TextOf(const char16_t* field, std::size_t units) {
  std::size_t n = 0;
  while (n < units && field[n] != u'\0') ++n;
  return {field, n};
}
inline std::u16string_view TextOf(const FixedText& field) { return TextOf(field.data(), field.size()); }

// Clears the field and copies at most 259 units of `text` into it.
inline void CopyBounded(FixedText& field, std::u16string_view text) {
  field.fill(u'\0');
  const std::size_t n = text.size() < kFixedTextMaxLength ? text.size() : kFixedTextMaxLength;
  text.copy(field.data(), n);
}

}  // namespace launch
