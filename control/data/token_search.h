#pragma once
// Finding a separator token in the file's bytes, the inner loop of indexing.
// A candidate must match two of the token's bytes at once (its first and one
// chosen further on), tested 16 or 32 positions per step; only candidates are
// compared in full. That keeps the scan close to memchr speed even though the
// field and line tokens share their first byte.

#include <cstddef>
#include <string>

namespace control {

class TokenSearch {
 public:
  TokenSearch() = default;
  // `token` in the file's encoding; `unit` is 2 for UTF-16 files, where a
  // match counts only at an even distance from `origin`.
  TokenSearch(std::string token, std::size_t unit, const char* origin);

  bool empty() const { return m_token.empty(); }
  std::size_t size() const { return m_token.size(); }
  const std::string& token() const { return m_token; }
  // First match lying wholly inside [from, end), or nullptr.
  const char* find(const char* from, const char* end) const;

 private:
  const char* findAnyAlignment(const char* from, const char* end) const;

  std::string m_token;
  std::size_t m_second = 0;  // index of the second byte tested
  std::size_t m_unit = 1;
  const char* m_origin = nullptr;
};

}  // namespace control
