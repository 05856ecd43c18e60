/*
 * Stores record offsets in fixed-size blocks. Each block keeps its first offset as a base and
 * later offsets as 32-bit distances from it. A block switches to absolute 64-bit entries once a
 * distance does not fit in 32 bits.
 */
#include "control/data/record_offsets.h"

namespace control {

void RecordOffsets::push(std::uint64_t offset) {
  const std::size_t slot = m_size & kSlotMask;
  if (slot == 0) {
    Block block;
    block.base = offset;
    block.narrow.reset(new std::uint32_t[kBlockSize]);
    m_blocks.push_back(std::move(block));
  }
  Block& block = m_blocks.back();
  const std::uint64_t distance = offset - block.base;
  if (!block.wide && distance > UINT32_MAX) {
    block.wide.reset(new std::uint64_t[kBlockSize]);
    // The slots already filled are rewritten as absolute offsets, because wide slots hold offsets
    // rather than distances.
    for (std::size_t i = 0; i < slot; ++i) block.wide[i] = block.base + block.narrow[i];
    block.narrow.reset();
  }
  if (block.wide) block.wide[slot] = offset;
  else block.narrow[slot] = static_cast<std::uint32_t>(distance);
  ++m_size;
}

std::size_t RecordOffsets::bytes() const {
  std::size_t total = m_blocks.capacity() * sizeof(Block);
  for (const Block& block : m_blocks) total += kBlockSize * (block.wide ? 8 : 4);
  return total;
}

}  // namespace control
