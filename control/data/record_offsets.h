#pragma once
// Where each record starts in the file buffer, for files of any size.
//
// Offsets are kept in blocks of 65536 (growing never copies the index). Each
// block stores its first offset once and the rest as 32-bit distances from
// it, so a file past 4 GiB costs what a small one does: 4 bytes a record.
// Only a block whose records span 4 GiB or more (one giant record) widens to
// 8 bytes a record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace control {

class RecordOffsets {
 public:
  // Offsets must come in ascending order.
  void push(std::uint64_t offset);
  std::uint64_t at(std::size_t index) const {
    const Block& block = m_blocks[index >> kBlockShift];
    const std::size_t slot = index & kSlotMask;
    return block.wide ? block.wide[slot] : block.base + block.narrow[slot];
  }
  std::size_t size() const { return m_size; }
  // Bytes the index holds: for the memory figures.
  std::size_t bytes() const;

 private:
  static constexpr std::size_t kBlockShift = 16;
  static constexpr std::size_t kBlockSize = std::size_t(1) << kBlockShift;
  static constexpr std::size_t kSlotMask = kBlockSize - 1;
  struct Block {
    std::uint64_t base = 0;
    std::unique_ptr<std::uint32_t[]> narrow;
    std::unique_ptr<std::uint64_t[]> wide;  // instead of narrow, once a distance does not fit
  };
  std::vector<Block> m_blocks;
  std::size_t m_size = 0;
};

}  // namespace control
