// The grid's arithmetic along one axis: where columns start for a scroll position, which
// show, how many fit, which one a point falls in, how far the view can scroll.

#include "skin/controls/grid_axis.h"

#include <gtest/gtest.h>

namespace {

// Sizes 30, 40 (the default), 50, 20, then the default 40; one fixed index; 1-pixel lines.
const std::vector<int> kSizes{30, -1, 50, 20};

TspGridAxis Axis(int first, int extent, int offset = 0) {
  return {kSizes, 40, 6, 1, first, offset, 1, extent};
}

TEST(GridAxis, PlacesCountsAndScrollLimitFollowTheView) {
  struct Case {
    const char* Name;
    TspGridAxis Axis;
    std::vector<int> Shown;
    int Fitting;
    int Room;
    int MaxFirst;
  };
  const Case cases[] = {
      // Starts 0, 31, 72, 123, 144: the last shows in part and does not fit.
      {"partly shown last", Axis(1, 150), {0, 1, 2, 3, 4}, 3, 3, 3},
      // Room for more places than indexes remain: the rows' window of records wants it.
      {"room past the count", Axis(4, 250), {0, 4, 5}, 2, 5, 1},
      // Not even the last index fits: it stays the last first index.
      {"narrower than any", Axis(1, 40), {0, 1}, 0, 0, 5},
      {"fixed wider than the view", Axis(1, 20), {0}, 0, 0, 5},
      // Places without length would fit forever.
      {"zero sizes", TspGridAxis{{}, 0, 6, 1, 1, 0, 0, 100}, {0, 1, 2, 3, 4, 5}, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Axis.Shown(), c.Shown);
    EXPECT_EQ(c.Axis.FittingCount(), c.Fitting);
    EXPECT_EQ(c.Axis.RoomCount(), c.Room);
    EXPECT_EQ(c.Axis.MaxFirst(), c.MaxFirst);
  }
}

TEST(GridAxis, StartsAndPointsFollowTheScrollPosition) {
  struct Case {
    const char* Name;
    TspGridAxis Axis;
    int Index;
    bool Shown;
    int Start;
  };
  const Case starts[] = {
      {"fixed", Axis(3, 150), 0, true, 0},
      {"first scrolling", Axis(3, 150), 3, true, 31},
      {"scrolled out", Axis(3, 150), 2, false, 0},
      {"after first", Axis(3, 150), 4, true, 52},
      {"moved by the offset", Axis(1, 150, 10), 2, true, 62},
  };
  for (const Case& c : starts) {
    SCOPED_TRACE(c.Name);
    int start = -99;
    EXPECT_EQ(c.Axis.Start(c.Index, start), c.Shown);
    if (c.Shown) {
      EXPECT_EQ(start, c.Start);
    }
  }
  const TspGridAxis view = Axis(3, 150);
  // Each index owns its cell and the line after it.
  const std::pair<int, int> points[] = {{-1, -1}, {0, 0},  {30, 0}, {31, 3},
                                        {51, 3},  {52, 4}, {92, 4}, {93, 5}};
  for (auto [pos, index] : points) EXPECT_EQ(view.At(pos), index) << pos;
}

} // namespace
