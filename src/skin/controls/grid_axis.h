#pragma once
// The grid's arithmetic along one axis, the same for columns and rows: where each column (row)
// starts in the view for the current scroll position, which ones show, how many fit, and
// which one a point falls in. Fixed columns (rows) come first and never scroll; the others
// start at First, moved left (up) by Offset pixels; every one is followed by a grid line.

#include <span>
#include <vector>

struct TspGridAxis {
  // Per index: its size, or -1 (or no entry) for DefaultSize.
  std::span<const int> Sizes;
  int DefaultSize = 0;
  int Count = 0;
  int Fixed = 0;
  // The first scrolling index shown.
  int First = 0;
  // Pixels the first scrolling index is moved before the fixed ones end.
  int Offset = 0;
  int LineWidth = 0;
  // The view's length along the axis.
  int Extent = 0;

  int Size(int index) const;
  // The fixed indexes with their lines.
  int FixedExtent() const;
  // Where `index` starts in the view; none for a scrolling index before First. Past the end of
  // the view it stops counting: the result is somewhere at or beyond Extent.
  bool Start(int index, int& start) const;
  // The indexes that show, the fixed first, each starting inside the view.
  std::vector<int> Shown() const;
  // The scrolling indexes below Count from First that fit whole in the view.
  int FittingCount() const;
  // The scrolling places the view has room for from First, whether or not that many indexes
  // exist (an index past Count has DefaultSize).
  int RoomCount() const;
  // The shown index whose cell or following line holds `pos`, -1 for none.
  int At(int pos) const;
  // The greatest First that still fills the view to its end; never below Fixed, and at least
  // the last index when not even that fits.
  int MaxFirst() const;
};
