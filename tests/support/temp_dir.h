#pragma once
// A private temporary directory for one test, removed with everything in it.

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }

  // Writes `bytes` to `relative` below the directory, creating parents.
  std::filesystem::path WriteFile(const std::string& relative, std::string_view bytes) const;

 private:
  std::filesystem::path m_path;
};

// UTF-16 LE bytes with a BOM, as Windows' Notepad writes "Unicode".
std::string Utf16LeWithBom(std::u16string_view text);

}  // namespace testsupport
