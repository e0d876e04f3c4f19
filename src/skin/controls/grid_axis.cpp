/*
 * Walks the axis one index at a time, adding each index's size plus one grid line, to place
 * indexes in the view, list the visible ones, count what fits and find the largest useful First.
 * Fixed indexes are summed from zero; scrolling ones start at FixedExtent minus Offset.
 */
#include "skin/controls/grid_axis.h"

#include <algorithm>

int TspGridAxis::Size(int index) const {
  // A negative stored size, like an index outside Sizes, falls back to DefaultSize; RoomCount
  // depends on this for indexes past the stored ones.
  if (index >= 0 && index < int(Sizes.size()) && Sizes[size_t(index)] >= 0)
    return Sizes[size_t(index)];
  return DefaultSize;
}

int TspGridAxis::FixedExtent() const {
  int x = 0;
  for (int i = 0; i < Fixed; ++i) x += Size(i) + LineWidth;
  return x;
}

bool TspGridAxis::Start(int index, int& start) const {
  int x = 0;
  if (index < Fixed) {
    for (int i = 0; i < index; ++i) x += Size(i) + LineWidth;
    start = x;
    return true;
  }
  if (index < First) return false;
  x = FixedExtent() - Offset;
  for (int i = First; i < index && x < Extent; ++i) x += Size(i) + LineWidth;
  start = x;
  return true;
}

std::vector<int> TspGridAxis::Shown() const {
  std::vector<int> shown;
  int x = 0;
  for (int i = 0; i < Fixed && x < Extent; ++i) {
    shown.push_back(i);
    x += Size(i) + LineWidth;
  }
  x = FixedExtent() - Offset;
  for (int i = First; i < Count && x < Extent; ++i) {
    shown.push_back(i);
    x += Size(i) + LineWidth;
  }
  return shown;
}

int TspGridAxis::FittingCount() const {
  int x = FixedExtent();
  int n = 0;
  for (int i = First; i < Count; ++i) {
    x += Size(i);
    // A cell counts only if its own pixels end inside the view; its trailing line may pass Extent.
    // With FixedExtent 0, Extent 50, sizes 20 and LineWidth 1, x goes 20, 41, then 62 > 50, so n
    // is 2.
    if (x > Extent) break;
    x += LineWidth;
    ++n;
  }
  return n;
}

int TspGridAxis::RoomCount() const {
  int x = FixedExtent();
  int n = 0;
  for (int i = First;; ++i) {
    const int size = Size(i);
    // Places without length would fit forever.
    if (size + LineWidth <= 0) break;
    x += size;
    if (x > Extent) break;
    x += LineWidth;
    ++n;
  }
  return n;
}

int TspGridAxis::At(int pos) const {
  for (int i : Shown()) {
    int start = 0;
    Start(i, start);
    if (pos >= start && pos < start + Size(i) + LineWidth) return i;
  }
  return -1;
}

int TspGridAxis::MaxFirst() const {
  // One LineWidth is added back so the last index's trailing line may fall outside the view, as in
  // FittingCount.
  const int room = Extent - FixedExtent() + LineWidth;
  int used = 0;
  int first = Count;
  while (first - 1 >= Fixed && used + Size(first - 1) + LineWidth <= room) {
    used += Size(first - 1) + LineWidth;
    --first;
  }
  // The clamp keeps the result among the scrolling indexes even when Count is at or below Fixed.
  return std::clamp(first, Fixed, std::max(Fixed, Count - 1));
}
