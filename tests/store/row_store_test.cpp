// The cursor's row store: what a position answers after the key list changes, and which
// reads go to the database.
#include "store/row_store.h"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// A store whose "database" gives each row one value, its key times ten, and counts the
// blocks it is asked for.
struct TCountedStore {
  std::vector<std::size_t> FetchedSizes;
  TRowStore Store{[this](std::span<const qlonglong> keys, std::vector<TRowStore::TRow>& rows) {
    FetchedSizes.push_back(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) rows[i] = {QVariant(keys[i] * 10)};
  }};
  qlonglong ValueAt(int position) const { return Store.Row(position)[0].toLongLong(); }
};

std::vector<qlonglong> KeysUpTo(int count) {
  std::vector<qlonglong> keys(std::size_t(count), 0);
  std::iota(keys.begin(), keys.end(), 0);
  return keys;
}

} // namespace

TEST(RowStore, EveryChangeOfTheKeysIsReadAgain) {
  struct TCase {
    const char* What;
    std::function<void(TRowStore&)> Change;
    int Position;
    qlonglong Value;
  };
  const std::vector<TCase> cases = {
      {"a row removed before it", [](TRowStore& s) { s.Erase(0); }, 0, 20},
      {"a row added before it", [](TRowStore& s) { s.Insert(0, 7); }, 1, 10},
      {"a row added in its place", [](TRowStore& s) { s.Insert(0, 7); }, 0, 70},
      {"a new order",
       [](TRowStore& s) {
         s.SetKeys({3, 2, 1});
       },
       0, 30},
  };
  for (const TCase& c : cases) {
    TCountedStore counted;
    counted.Store.SetKeys({1, 2, 3});
    ASSERT_EQ(counted.ValueAt(0), 10);
    c.Change(counted.Store);
    EXPECT_EQ(counted.ValueAt(c.Position), c.Value) << c.What;
    EXPECT_EQ(counted.FetchedSizes.size(), 2u) << c.What;
  }

  // Values changed in the database with the keys as they were.
  TCountedStore counted;
  counted.Store.SetKeys({1, 2});
  counted.ValueAt(1);
  counted.Store.Forget();
  counted.ValueAt(1);
  EXPECT_EQ(counted.FetchedSizes.size(), 2u);
}

TEST(RowStore, ReadsBlocksAndKeepsTheRecentOnes) {
  constexpr int kBlock = TRowStore::kBlockSize;
  constexpr int kKept = int(TRowStore::kKeptBlocks);
  TCountedStore counted;
  // One block more than are kept, the last a short one.
  counted.Store.SetKeys(KeysUpTo(kKept * kBlock + 10));
  // The rows on either side of a block's edge, and the very last.
  EXPECT_EQ(counted.ValueAt(kBlock - 1), (kBlock - 1) * 10);
  EXPECT_EQ(counted.ValueAt(kBlock), kBlock * 10);
  EXPECT_EQ(counted.ValueAt(kKept * kBlock + 9), (kKept * kBlock + 9) * 10);
  EXPECT_EQ(counted.FetchedSizes,
            (std::vector<std::size_t>{std::size_t(kBlock), std::size_t(kBlock), 10u}));

  // Reading a kept block again costs nothing. A fifth block pushes out the one read longest
  // ago: the second, not the first, which was read again since.
  counted.ValueAt(0);
  counted.ValueAt(2 * kBlock);
  counted.FetchedSizes.clear();
  counted.ValueAt(kBlock - 1);
  EXPECT_TRUE(counted.FetchedSizes.empty());
  counted.ValueAt(3 * kBlock);
  EXPECT_EQ(counted.FetchedSizes.size(), 1u);
  counted.ValueAt(0);
  counted.ValueAt(2 * kBlock);
  EXPECT_EQ(counted.FetchedSizes.size(), 1u);
  counted.ValueAt(kBlock);
  EXPECT_EQ(counted.FetchedSizes.size(), 2u);
}
