/*
 * Holds an ordered list of row keys and fetches row values lazily, in blocks of kBlockSize
 * consecutive positions, through FFetch. At most kKeptBlocks blocks are kept, most recently used
 * first. Every change to the key list calls Forget.
 */
#include "store/row_store.h"

#include <algorithm>

// A linear search that returns the first match, or -1 when the key is absent.
int TRowStore::PositionOf(qlonglong key) const {
  const auto found = std::find(FKeys.begin(), FKeys.end(), key);
  return found == FKeys.end() ? -1 : int(found - FKeys.begin());
}

void TRowStore::SetKeys(std::vector<qlonglong> keys) {
  FKeys.swap(keys);
  Forget();
}

void TRowStore::Insert(int position, qlonglong key) {
  FKeys.insert(FKeys.begin() + position, key);
  Forget();
}

void TRowStore::Erase(int position) {
  FKeys.erase(FKeys.begin() + position);
  Forget();
}

const TRowStore::TRow& TRowStore::Row(int position) const {
  const int index = position / kBlockSize;
  auto found = std::find_if(FBlocks.begin(), FBlocks.end(),
                            [index](const TBlock& block) { return block.Index == index; });
  if (found == FBlocks.end()) {
    // Position p lies in block p / kBlockSize at offset p % kBlockSize. The last block may be
    // shorter than kBlockSize.
    const int first = index * kBlockSize;
    const int count = std::min(kBlockSize, Count() - first);
    TBlock block;
    block.Index = index;
    block.Rows.resize(std::size_t(count));
    FFetch(std::span<const qlonglong>(FKeys.data() + first, std::size_t(count)), block.Rows);
    // When the cache is full, the block at the back (the least recently used) is dropped.
    if (FBlocks.size() >= kKeptBlocks) FBlocks.pop_back();
    FBlocks.insert(FBlocks.begin(), std::move(block));
  } else if (found != FBlocks.begin()) {
    std::rotate(FBlocks.begin(), found, found + 1);
  }
  return FBlocks.front().Rows[std::size_t(position % kBlockSize)];
}
