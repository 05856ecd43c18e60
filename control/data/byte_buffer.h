#pragma once
// The memory a data file is read into. Large files get anonymous pages of
// their own: they go back to the system the moment the report closes (the
// heap might keep them), and, unlike a mapping of the file itself, they
// cannot fault when the file on disk is truncated.

#include <cstddef>

namespace control {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  // False when the memory cannot be had; the old contents are released.
  bool allocate(std::size_t size);
  char* data() const { return m_data; }
  std::size_t size() const { return m_size; }

 private:
  void release();

  char* m_data = nullptr;
  std::size_t m_size = 0;
  bool m_mapped = false;
};

}  // namespace control
