#pragma once
// The rows a cursor walks: the keys of the rows in the cursor's order, and the values of
// a few blocks of them, fetched by key when first read and kept while the key list stands.
// Every change of the key list drops the kept values, so that no position ever answers
// with the values of the row that held it before.

#include <QVariant>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class TRowStore {
public:
  using TRow = std::vector<QVariant>;
  // Fills `rows` (as many as `keys`) with the values of the rows of `keys`, in their order:
  // every row gets a value for every field, nulls for a row that is gone.
  using TFetch = std::function<void(std::span<const qlonglong> keys, std::vector<TRow>& rows)>;

  // Rows fetched at once, and blocks kept.
  static constexpr int kBlockSize = 256;
  static constexpr std::size_t kKeptBlocks = 4;

  explicit TRowStore(TFetch fetch) : FFetch(std::move(fetch)) {}

  const std::vector<qlonglong>& Keys() const { return FKeys; }
  int Count() const { return int(FKeys.size()); }
  bool Empty() const { return FKeys.empty(); }
  qlonglong Key(int position) const { return FKeys[std::size_t(position)]; }
  // The position of a key, -1 when it is not in the list.
  int PositionOf(qlonglong key) const;

  // A new key list (a new order or a re-read), an added and a removed row.
  void SetKeys(std::vector<qlonglong> keys);
  void Insert(int position, qlonglong key);
  void Erase(int position);
  // The values of the rows changed in the database: read them again when next asked.
  void Forget() { FBlocks.clear(); }

  // The values of the row at `position`, valid until the next call that changes the store
  // or fetches a block.
  const TRow& Row(int position) const;

private:
  struct TBlock {
    int Index = -1;
    std::vector<TRow> Rows;
  };

  TFetch FFetch;
  std::vector<qlonglong> FKeys;
  // The most recently read block first.
  mutable std::vector<TBlock> FBlocks;
};
