#pragma once
// The memory a data file is read into. Large files get anonymous pages of
// their own: they go back to the system the moment the report closes (the
// heap might keep them), and, unlike a plain mapping of the file itself,
// they cannot fault when the file on disk is truncated. Or, cheaper still,
// the file's own cached pages under a lease (leased_mapping.h), which the
// bytes are already in.

#include "control/data/leased_mapping.h"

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
  // The first `size` bytes of the open file `fd`, in place and read-only;
  // false (and nothing held) when that cannot be had safely.
  bool mapFile(int fd, std::size_t size);
  bool isFileMapping() const { return m_mapping.data() != nullptr; }
  // False once bytes used in place may no longer be the file's as it was
  // (see LeasedMapping::intact()); memory of our own is always intact.
  bool intact() const { return !isFileMapping() || m_mapping.intact(); }
  bool knownLost() const { return isFileMapping() && m_mapping.knownLost(); }
  // Writable only after allocate().
  char* data() const { return m_data; }
  std::size_t size() const { return m_size; }

 private:
  void release();

  char* m_data = nullptr;
  std::size_t m_size = 0;
  bool m_mapped = false;
  LeasedMapping m_mapping;
};

}  // namespace control
