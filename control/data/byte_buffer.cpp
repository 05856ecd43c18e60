#include "control/data/byte_buffer.h"

#include <new>
#include <sys/mman.h>

namespace control {

namespace {
// Below this, ordinary heap memory is as good.
constexpr std::size_t kMapThreshold = std::size_t(4) << 20;
}

ByteBuffer::~ByteBuffer() { release(); }

void ByteBuffer::release() {
  if (m_mapping.data() != nullptr) {
    m_mapping.release();
  } else if (m_data != nullptr) {
    if (m_mapped) {
      ::munmap(m_data, m_size);
    } else {
      delete[] m_data;
    }
  }
  m_data = nullptr;
  m_size = 0;
  m_mapped = false;
}

bool ByteBuffer::allocate(std::size_t size) {
  release();
  if (size == 0) return true;
  if (size >= kMapThreshold) {
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    // No huge pages: a fresh process waits for the system to assemble them,
    // which took longer than the small pages' faults in our measurements.
    m_data = static_cast<char*>(memory);
    m_mapped = true;
  } else {
    m_data = new (std::nothrow) char[size];
    if (m_data == nullptr) return false;
  }
  m_size = size;
  return true;
}

}  // namespace control

namespace control {

bool ByteBuffer::mapFile(int fd, std::size_t size) {
  release();
  if (!m_mapping.map(fd, size)) return false;
  m_data = const_cast<char*>(m_mapping.data());
  m_size = size;
  return true;
}

}  // namespace control
