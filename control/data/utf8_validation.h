#pragma once
// Validating UTF-8 while the file streams in, chunk by chunk, so that the
// encoding is known when the last chunk has arrived without a second pass.
// With AVX2 (the usual case) 32 bytes are checked per step by table lookups
// (the Keiser-Lemire method); elsewhere a byte-wise check with an ASCII fast
// path does the same job.

#include <cstddef>

namespace control {

// The length (1 to 3) of an incomplete but well-begun UTF-8 sequence that
// ends the text [first, last), else 0. A console that crashed while writing
// may leave a file's last character cut short; that alone does not make a
// UTF-8 file CP949.
std::size_t IncompleteUtf8TailLength(const char* first, const char* last);

class Utf8Validation {
 public:
  Utf8Validation();
  // Checks [begin, end). Bytes that do not fill a whole step are left for
  // the next call, which must start where this one stopped: returns the
  // first byte not yet checked. With `final`, everything is checked and a
  // sequence cut by `end` is an error.
  const char* feed(const char* begin, const char* end, bool final);
  bool valid() const { return m_valid; }

 private:
  const char* feedScalar(const char* begin, const char* end, bool final);
  const char* feedAvx2(const char* begin, const char* end, bool final);

  bool m_valid = true;
  bool m_useAvx2 = false;
  // AVX2 state carried between steps: the previous 32 bytes, and whether
  // they ended inside a sequence.
  alignas(32) unsigned char m_previous[32] = {};
  bool m_previousIncomplete = false;
};

}  // namespace control
