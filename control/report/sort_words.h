#pragma once
// The report order as bytes: every sort key of a record read as a row of
// 8-byte words whose unsigned order is the key's order, so that records sort
// by radix on words instead of by comparing decoded texts.
//
// A number is one word (NaN last in either direction), a ranked text one
// word (its rank). A text is its characters as CompareTextsForSort folds
// them, one byte each for ASCII (1..0x80) and three for the rest (0x81..0x84,
// then twice 7 bits plus 1), never 0, then a 0 byte: the bytes order as the
// folded texts do, a text before its continuations. Texts equal so far are
// then told apart by the same for their exact characters. Descending keys
// read every word inverted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "control/report/record_order.h"

namespace report {

// Which word of a record's row: key, part of a text key (0 folded, 1 exact),
// and the first byte of that part the word holds.
struct WordCursor {
  std::size_t key = 0;
  int part = 0;
  std::size_t byte = 0;
};

// The words at `cursor` of `count` records.
void FillSortWords(const OrderKey& key, const WordCursor& cursor, const quint32* records, std::uint64_t* words,
                   std::size_t count);

// The word at `cursor` of one record.
std::uint64_t SortWordAt(const OrderKey& key, const WordCursor& cursor, quint32 record);

// Where records that share `word` at `cursor` read on; key == keys.size()
// when every key of theirs is equal.
WordCursor NextWordCursor(const std::vector<OrderKey>& keys, const WordCursor& cursor, std::uint64_t word);

}  // namespace report
