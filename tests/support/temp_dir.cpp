/*
 * The constructor makes the directory below the system's temporary folder, throwing if it cannot;
 * the destructor removes it with all its contents and ignores removal errors. WriteFile replaces
 * any existing file. Utf16LeWithBom writes FF FE, then each unit with its low byte first: u"A"
 * gives FF FE 41 00.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <stdexcept>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
#ifdef _WIN32
  // No mkdtemp: a random name, taken only if it did not exist.
  std::random_device random;
  // create_directory returns false when the name already exists, so a clash tries a new name.
  // After 100 clashes the constructor gives up.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() /
                           ("reports-test-" + std::to_string(random()) + std::to_string(random()));
    if (std::filesystem::create_directory(candidate)) {
      m_path = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "reports-test-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place and needs a writable, NUL-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = buffer.data();
#endif
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::WriteFile(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path file = m_path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

std::string Utf16LeWithBom(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : text) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

}  // namespace testsupport
