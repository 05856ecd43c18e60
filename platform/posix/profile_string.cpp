#include "platform/profile_string.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <sys/stat.h>

#include "platform/native_path.h"
#include "platform/text_decoding.h"

namespace platform {
namespace {

using View = std::u16string_view;

// The scanner runs on UTF-16 units or, for UTF-8 and CP949 files, on the raw
// bytes: every character it looks for (line ends, blanks, '[', ']', '=', NUL)
// is an ASCII byte that never occurs inside a multi-byte character, so only
// the names it compares and the value it returns need decoding.
template <class CharT>
unsigned Unit(CharT c) {
  return static_cast<std::make_unsigned_t<CharT>>(c);
}

// The blanks Windows trims: TAB, LF, VT, FF, CR, ^Z and space. Nothing else.
template <class CharT>
bool IsBlank(CharT c) {
  const unsigned u = Unit(c);
  return (u >= 0x09 && u <= 0x0D) || u == 0x1A || u == 0x20;
}

template <class CharT>
bool IsLineEnd(CharT c) {
  return Unit(c) == '\n' || Unit(c) == '\r';
}

template <class CharT>
std::basic_string_view<CharT> TrimStart(std::basic_string_view<CharT> s) {
  std::size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return s.substr(b);
}

template <class CharT>
std::basic_string_view<CharT> TrimEnd(std::basic_string_view<CharT> s) {
  std::size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return s.substr(0, e);
}

template <class CharT>
std::basic_string_view<CharT> Trim(std::basic_string_view<CharT> s) {
  return TrimEnd(TrimStart(s));
}

// Names and values are C strings to Windows: whatever follows a NUL is lost.
template <class CharT>
std::basic_string_view<CharT> CutAtNul(std::basic_string_view<CharT> s) {
  const std::size_t nul = s.find(CharT{0});
  return nul == s.npos ? s : s.substr(0, nul);
}

unsigned FoldAscii(unsigned c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// Only ASCII letters compare without case: "É" and "é" are different names.
template <class CharT>
bool SameName(std::basic_string_view<CharT> name, View wanted) {
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (FoldAscii(Unit(name[i])) != FoldAscii(wanted[i])) return false;
  }
  return true;
}

template <class CharT>
bool IsAsciiOnly(std::basic_string_view<CharT> s) {
  return std::all_of(s.begin(), s.end(), [](CharT c) { return Unit(c) < 0x80; });
}

struct Utf16Names {
  bool operator()(View name, View wanted) const { return SameName(name, wanted); }
};

// Names in a byte-encoded file: ASCII compares as it stands, anything else is
// decoded first. Non-ASCII bytes never decode to ASCII, so an ASCII name
// cannot match them.
struct ByteNames {
  TextEncoding encoding;
  bool operator()(std::string_view name, View wanted) const {
    if (IsAsciiOnly(name)) return SameName(name, wanted);
    if (IsAsciiOnly(wanted)) return false;
    return SameName(View(DecodeText(name, encoding)), wanted);
  }
};

// A key line found in the section; it may lack '=' and so have no value.
template <class CharT>
struct KeyLine {
  bool hasValue = false;
  std::basic_string_view<CharT> value;
};

// Searches the key lines of the first section named `section`, in order.
// Lines before the first header form a section with an empty name. One pass,
// stopping where that section ends.
template <class CharT, class Names>
std::optional<KeyLine<CharT>> FindKey(std::basic_string_view<CharT> text, View section, View key,
                                      const Names& sameName) {
  bool inSection = section.empty();
  std::size_t pos = 0;
  const std::size_t end = text.size();
  while (pos < end) {
    const std::size_t lineStart = pos;
    while (pos < end && !IsLineEnd(text[pos])) ++pos;
    const auto line = Trim(text.substr(lineStart, pos - lineStart));
    while (pos < end && IsLineEnd(text[pos])) ++pos;
    if (line.empty()) continue;

    if (Unit(line.front()) == '[') {
      const std::size_t close = line.rfind(CharT(']'));
      if (close != line.npos) {
        if (inSection) return std::nullopt;  // the section ended without the key
        inSection = sameName(CutAtNul(Trim(line.substr(1, close - 1))), section);
        continue;
      }
      // A '[' without ']' is an ordinary line.
    }
    if (!inSection) continue;

    const std::size_t equals = line.find(CharT('='));
    if (equals == line.npos) {
      if (sameName(CutAtNul(line), key)) return KeyLine<CharT>{};
      continue;
    }
    if (sameName(CutAtNul(TrimEnd(line.substr(0, equals))), key)) {
      return KeyLine<CharT>{true, CutAtNul(TrimStart(line.substr(equals + 1)))};
    }
  }
  return std::nullopt;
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

// The value of the key in the file's text, or nothing when the file has no
// such key or the key has no value.
std::optional<std::u16string> ReadValue(std::string_view bytes, View section, View key) {
  const TextFormat format = DetectTextFormat(bytes);
  const std::string_view body = bytes.substr(format.bomBytes);
  if (format.encoding == TextEncoding::Utf16LeBom || format.encoding == TextEncoding::Utf16BeBom) {
    const std::u16string text = DecodeText(body, format.encoding);
    const auto found = FindKey(View(text), section, key, Utf16Names{});
    if (!found || !found->hasValue) return std::nullopt;
    return std::u16string(found->value);
  }
  const auto found = FindKey(body, section, key, ByteNames{format.encoding});
  if (!found || !found->hasValue) return std::nullopt;
  return DecodeText(found->value, format.encoding);
}

// Windows opens the file first. A file that is simply not there reads as an
// empty file; any other failure (no such folder, a folder, no access) skips
// the parsing, and with it the quote removal of the default.
bool OpensAsProfile(const std::string& nativePath, FileReadStatus status) {
  if (status == FileReadStatus::Ok) return true;
  if (status != FileReadStatus::NotFound || nativePath.empty()) return false;
  const std::size_t slash = nativePath.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : nativePath.substr(0, slash + 1);
  struct stat st {};
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies with Windows' quote handling: the opening quote is skipped, the text
// including its closing quote is cut to size - 1 units, and the last unit is
// dropped only when the buffer could hold that whole text. So a quoted value
// that exactly fills the buffer loses one more unit, as on Windows.
uint32_t CopyEntry(View text, char16_t* buffer, uint32_t size, bool stripQuotes) {
  bool quoted = false;
  if (stripQuotes && text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
      text.back() == text.front()) {
    quoted = true;
    text.remove_prefix(1);
  }
  std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  text.copy(buffer, count);
  buffer[count] = u'\0';
  // The closing quote is overwritten in place: the terminator written above
  // stays behind it.
  if (quoted && size >= text.size() && count > 0) buffer[--count] = u'\0';
  return static_cast<uint32_t>(count);
}

}  // namespace

uint32_t GetPrivateProfileStringW(const char16_t* appName, const char16_t* keyName,
                                  const char16_t* defaultText, char16_t* returnedString,
                                  uint32_t size, const char16_t* fileName) {
  if (returnedString == nullptr || size == 0) return 0;

  const View defaultValue = TrimDefault(CString(defaultText));
  if (fileName == nullptr || *fileName == u'\0') {
    return CopyEntry(defaultValue, returnedString, size, false);
  }
  if (appName == nullptr || keyName == nullptr) {
    return CopyEntry(defaultValue, returnedString, size, true);
  }
  const std::string nativePath = ToNativePath(fileName);
  std::string bytes;
  const FileReadStatus status = ReadWholeFile(nativePath, bytes);
  if (!OpensAsProfile(nativePath, status)) {
    return CopyEntry(defaultValue, returnedString, size, false);
  }
  const std::optional<std::u16string> value =
      ReadValue(bytes, Trim(View(appName)), Trim(View(keyName)));
  return CopyEntry(value ? View(*value) : defaultValue, returnedString, size, true);
}

}  // namespace platform
