#include "platform/profile_string.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native_path.h"
#include "platform/text_decoding.h"

namespace platform {
namespace {

using View = std::u16string_view;

// The blanks Windows trims: TAB, LF, VT, FF, CR, ^Z and space. Nothing else.
bool IsBlank(char16_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20; }

bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

View TrimStart(View s) {
  std::size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return s.substr(b);
}

View TrimEnd(View s) {
  std::size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return s.substr(0, e);
}

View Trim(View s) { return TrimEnd(TrimStart(s)); }

// Names and values are C strings to Windows: whatever follows a NUL is lost.
View CutAtNul(View s) {
  const std::size_t nul = s.find(u'\0');
  return nul == View::npos ? s : s.substr(0, nul);
}

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Only ASCII letters compare without case: "É" and "é" are different names.
bool SameName(View a, View b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

View CString(const char16_t* s) { return s ? View(s) : View(); }

// Trailing spaces go, but never the first character: a default of only
// spaces keeps one. TABs and other blanks stay.
View TrimDefault(View def) {
  if (def.empty()) return def;
  std::size_t last = def.size() - 1;
  while (last > 0 && def[last] == u' ') --last;
  return def.substr(0, last + 1);
}

// One matching outer pair of quotes, and only when the text has both.
View StripQuotes(View s) {
  if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front()) {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

// What a lookup found: nothing (no section or key), or a key line, which may
// lack '=' and so have no value.
struct KeyLine {
  bool hasValue = false;
  View value;
};

// The section's key lines are searched in order; only the first section of
// the given name counts. Lines before the first header form a section with an
// empty name. One pass, no allocation.
std::optional<KeyLine> FindKey(View text, View section, View key) {
  bool inSection = section.empty();
  std::size_t pos = 0;
  const std::size_t end = text.size();
  while (pos < end) {
    const std::size_t lineStart = pos;
    while (pos < end && !IsLineEnd(text[pos])) ++pos;
    const View line = Trim(text.substr(lineStart, pos - lineStart));
    while (pos < end && IsLineEnd(text[pos])) ++pos;
    if (line.empty()) continue;

    if (line.front() == u'[') {
      const std::size_t close = line.rfind(u']');
      if (close != View::npos && close > 0) {
        if (inSection) return std::nullopt;  // the section ended without the key
        inSection = SameName(CutAtNul(Trim(line.substr(1, close - 1))), section);
        continue;
      }
      // A '[' without ']' is an ordinary line.
    }
    if (!inSection) continue;

    const std::size_t equals = line.find(u'=');
    if (equals == View::npos) {
      if (SameName(CutAtNul(line), key)) return KeyLine{};
      continue;
    }
    if (SameName(CutAtNul(TrimEnd(line.substr(0, equals))), key)) {
      return KeyLine{true, CutAtNul(TrimStart(line.substr(equals + 1)))};
    }
  }
  return std::nullopt;
}

}  // namespace

uint32_t GetPrivateProfileStringW(const char16_t* appName, const char16_t* keyName,
                                  const char16_t* defaultText, char16_t* returnedString,
                                  uint32_t size, const char16_t* fileName) {
  if (returnedString == nullptr || size == 0) return 0;

  View result = TrimDefault(CString(defaultText));
  DecodedText decoded;  // owns the text `result` may point into
  if (appName != nullptr && keyName != nullptr && fileName != nullptr) {
    std::string bytes;
    if (ReadWholeFile(ToNativePath(fileName), bytes) == FileReadStatus::Ok) {
      decoded = DecodeTextFile(bytes);
      const std::optional<KeyLine> found =
          FindKey(decoded.text, Trim(View(appName)), Trim(View(keyName)));
      if (found && found->hasValue) result = found->value;
    }
  }

  result = StripQuotes(result);
  const std::size_t count = std::min<std::size_t>(result.size(), size - 1);
  result.copy(returnedString, count);
  returnedString[count] = u'\0';
  return static_cast<uint32_t>(count);
}

}  // namespace platform
