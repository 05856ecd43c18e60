// The INI reader behind Console.ini and the language packs, in every
// encoding it detects (UTF-8 and UTF-16 with BOM, UTF-8, CP949). The input
// is the whole file; it is read with fixed names, with the names of the
// file's own first section and key, and through LookupText.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launch/path_join.h"
#include "launch/language_pack.h"
#include "platform/profile_string.h"
#include "platform/text_decoding.h"
#include "support/scratch_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The file's first "[section]" and the first "key=" after it, so the fuzzer
// reaches the paths where a key is found.
void FirstSectionAndKey(std::u16string_view text, std::u16string& section, std::u16string& key) {
  const std::size_t open = text.find(u'[');
  if (open == std::u16string_view::npos) return;
  const std::size_t close = text.find(u']', open);
  if (close == std::u16string_view::npos) return;
  section = std::u16string(text.substr(open + 1, close - open - 1));
  const std::size_t lineStart = text.find(u'\n', close);
  if (lineStart == std::u16string_view::npos) return;
  const std::size_t equals = text.find(u'=', lineStart);
  if (equals == std::u16string_view::npos) return;
  key = std::u16string(text.substr(lineStart + 1, equals - lineStart - 1));
}

void Read(const char16_t* section, const char16_t* key, const std::u16string& path) {
  static const uint32_t kSizes[] = {1, 2, 3, 8, 260};
  for (const uint32_t size : kSizes) {
    std::u16string buffer(size + 1, u'\x7777');  // one guard unit past the end
    const uint32_t n = platform::GetPrivateProfileStringW(section, key, u"No Language Pack!!", buffer.data(),
                                                          size, path.c_str());
    Require(n < size);
    Require(buffer[n] == u'\0');
    Require(buffer[size] == u'\x7777');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string native = fuzzsupport::WriteScratchFile("Console.kor", data, size);
  const std::u16string path(native.begin(), native.end());  // ASCII scratch path

  Read(u"Language", u"default", path);
  Read(u"REPORTS", u"IDS_REPORTS_001", path);

  std::u16string section, key;
  const platform::DecodedText decoded =
      platform::DecodeTextFile(std::string_view(reinterpret_cast<const char*>(data), size));
  FirstSectionAndKey(decoded.text, section, key);
  section.push_back(u'\0');  // the reader takes terminated names
  key.push_back(u'\0');
  Read(section.c_str(), key.c_str(), path);

  const std::u16string text = launch::LookupText(section.c_str(), key.c_str(), path);
  Require(!text.empty() && text.size() <= launch::kMaxPathLength);
  return 0;
}
