/*
 * Lays out a skinned grid with fixed leading columns and rows, tracks its scroll position and
 * current cell, and drives attached skinned scroll bars in place of platform ones. Column and row
 * arithmetic goes through the TspGridAxis values built by ColAxis and RowAxis, so every geometry
 * query sees the current sizes, left column, top row and pixel offset. Size and option setters
 * clamp the counts and the top-left corner, then resync the horizontal bar and repaint. Bar
 * commands arrive through callbacks set in AttachBar and go to HScroll or VScroll, which move the
 * view through SetLeftCol, SetTopRow or SetColOffset. Those setters copy already painted pixels
 * where a plain scroll matches the next paint.
 */
#include "skin/controls/custom_grid.h"

#include "skin/controls/scroll_bar.h"
#include "skin/data/skin_data.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// ColLeft of a scrolling column left of the left column.
constexpr int kColNotShown = std::numeric_limits<int>::min();

// a * b / c rounded to the nearest, 0 for c = 0 (a grid where everything fits).
int MulDiv(int a, int b, int c) {
  // The 64-bit product keeps a * b from overflowing, and half of c is added away from zero before
  // the truncating divide: MulDiv(3, 127, 10) is (381 + 5) / 10 = 38, and MulDiv(-3, 127, 10) is
  // -38.
  if (c == 0) return 0;
  const qint64 p = qint64(a) * b;
  return int((p + (p >= 0 ? c / 2 : -c / 2)) / c);
}

} // namespace

TspSkinCustomGrid::TspSkinCustomGrid(QWidget* parent) : TspSkinControl(parent) {
  // Names the skin record the control paints from, which GridRecord later reads.
  SetSkinDataName(QStringLiteral("grid"));
  setFocusPolicy(Qt::StrongFocus);
  // Tracking delivers moves with no button held, so mouseMoveEvent can show the sizing cursor over
  // column lines.
  setMouseTracking(true);
  FFont = font();
}

TspSkinCustomGrid::~TspSkinCustomGrid() {
  // Set first so SyncScrollRanges and ApplyBarVisibility do nothing while the bars are detached.
  FDestroying = true;
  // The bars' callbacks capture this grid; clearing them keeps a bar that outlives the grid from
  // calling into it.
  DetachBar(FHScrollBar);
  DetachBar(FVScrollBar);
}

// --- Published properties -------------------------------------------------------------------

void TspSkinCustomGrid::SetUseSkinFont(bool value) {
  if (FUseSkinFont == value) return;
  FUseSkinFont = value;
  update();
}

void TspSkinCustomGrid::SetUseSkinCellHeight(bool value) {
  if (FUseSkinCellHeight == value) return;
  FUseSkinCellHeight = value;
  update();
}

void TspSkinCustomGrid::SetGridLineColor(TColor value) {
  if (FGridLineColor == value) return;
  FGridLineColor = value;
  update();
}

void TspSkinCustomGrid::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  update();
}

void TspSkinCustomGrid::SetWallpaper(const QImage& value) {
  FWallpaper = value;
  // A null picture leaves FTransparent as it was, so clearing the wallpaper does not turn
  // transparency off.
  if (!value.isNull()) FTransparent = true;
  update();
}

void TspSkinCustomGrid::SetWallpaperStretch(bool value) {
  FWallpaperStretch = value;
  update();
}

void TspSkinCustomGrid::SetColor(TColor value) {
  FColor = value;
  update();
}

void TspSkinCustomGrid::SetFixedColor(TColor value) {
  FFixedColor = value;
  update();
}

void TspSkinCustomGrid::SetFont(const QFont& value) {
  FFont = value;
  update();
}

// --- Geometry -------------------------------------------------------------------------------

void TspSkinCustomGrid::SetColCount(int value) {
  value = std::max(value, 1);
  if (value == FColCount) return;
  FColCount = value;
  // At least one column always scrolls, because the fixed count is kept below the column count.
  FFixedCols = std::min(FFixedCols, FColCount - 1);
  // Shrinking can leave the left column or the current cell past the end, so they are clamped
  // before the bar range is rebuilt from them.
  ClampTopLeft();
  SyncScrollRanges();
  update();
}

void TspSkinCustomGrid::SetRowCount(int value) {
  value = std::max(value, 1);
  if (value == FRowCount) return;
  // Row changes skip SyncScrollRanges, which only sizes the horizontal bar from the columns.
  FRowCount = value;
  FFixedRows = std::min(FFixedRows, FRowCount - 1);
  ClampTopLeft();
  update();
}

void TspSkinCustomGrid::SetFixedCols(int value) {
  value = std::clamp(value, 0, FColCount - 1);
  if (value == FFixedCols) return;
  FFixedCols = value;
  ClampTopLeft();
  SyncScrollRanges();
  update();
}

void TspSkinCustomGrid::SetFixedRows(int value) {
  value = std::clamp(value, 0, FRowCount - 1);
  if (value == FFixedRows) return;
  FFixedRows = value;
  ClampTopLeft();
  update();
}

void TspSkinCustomGrid::ClampTopLeft() {
  // The left column, top row and current cell stay in the scrolling part. The max() keeps the
  // clamp's bounds ordered even when the fixed count reaches the last index.
  FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
  FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
  FCol = std::clamp(FCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
  FRow = std::clamp(FRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
}

void TspSkinCustomGrid::SetDefaultColWidth(int value) {
  FDefaultColWidth = std::max(value, 0);
  ColWidthsChanged();
}

void TspSkinCustomGrid::SetDefaultRowHeight(int value) {
  FDefaultRowHeight = std::max(value, 0);
  RowHeightsChanged();
}

void TspSkinCustomGrid::SetGridLineWidth(int value) {
  FGridLineWidth = std::max(value, 0);
  ColWidthsChanged();
}

int TspSkinCustomGrid::ColWidths(int col) const {
  return ColAxis().Size(col);
}

void TspSkinCustomGrid::SetColWidths(int col, int value) {
  if (col < 0 || col >= FColCount) return;
  // Widths are stored sparsely: entries added by growth hold -1, which the axis reads as the
  // default width. Columns past ColCount are ignored.
  if (col >= int(FColWidths.size())) FColWidths.resize(col + 1, -1);
  value = std::max(value, 0);
  if (FColWidths[col] == value) return;
  FColWidths[col] = value;
  ColWidthsChanged();
}

int TspSkinCustomGrid::RowHeights(int row) const {
  return RowAxis().Size(row);
}

void TspSkinCustomGrid::SetRowHeights(int row, int value) {
  if (row < 0) return;
  // Unlike columns, a row height may be set for any row index, including rows not yet in the grid.
  if (row >= int(FRowHeights.size())) FRowHeights.resize(row + 1, -1);
  value = std::max(value, 0);
  if (FRowHeights[row] == value) return;
  FRowHeights[row] = value;
  RowHeightsChanged();
}

bool TspSkinCustomGrid::TabStops(int col) const {
  // A column that was never set, or lies outside the stored range, counts as a tab stop.
  return col < 0 || col >= int(FTabStops.size()) || FTabStops[col];
}

void TspSkinCustomGrid::SetTabStops(int col, bool value) {
  if (col < 0) return;
  // New entries default to 1, so growing for one column leaves the columns before it as tab stops.
  if (col >= int(FTabStops.size())) FTabStops.resize(col + 1, 1);
  FTabStops[col] = value;
}

void TspSkinCustomGrid::SetGridOptions(TspGridOptions value) {
  if (value == FGridOptions) return;
  FGridOptions = value;
  SyncScrollRanges();
  update();
}

void TspSkinCustomGrid::ColWidthsChanged() {
  SyncScrollRanges();
  update();
}

void TspSkinCustomGrid::RowHeightsChanged() {
  update();
}

int TspSkinCustomGrid::ColLineWidth() const {
  // Any vertical line option gives every column the full line width, fixed or not.
  return FGridOptions & (goFixedVertLine | goVertLine) ? FGridLineWidth : 0;
}

int TspSkinCustomGrid::RowLineWidth() const {
  return FGridOptions & (goFixedHorzLine | goHorzLine) ? FGridLineWidth : 0;
}

TspGridAxis TspSkinCustomGrid::ColAxis() const {
  return {FColWidths, FDefaultColWidth, FColCount,      FFixedCols,
          FLeftCol,   ColOffset(),      ColLineWidth(), width()};
}

TspGridAxis TspSkinCustomGrid::RowAxis() const {
  return {FRowHeights, FDefaultRowHeight, FRowCount, FFixedRows, FTopRow,
          0,           RowLineWidth(),    height()};
}

int TspSkinCustomGrid::FixedWidth() const {
  return ColAxis().FixedExtent();
}

int TspSkinCustomGrid::ColLeft(int col) const {
  int x = 0;
  // A failed Start means the column is a scrolling one left of the left column and has no place in
  // the control.
  return ColAxis().Start(col, x) ? x : kColNotShown;
}

int TspSkinCustomGrid::RowTop(int row) const {
  int y = 0;
  return RowAxis().Start(row, y) ? y : -1;
}

std::vector<int> TspSkinCustomGrid::ShownCols() const {
  return ColAxis().Shown();
}

std::vector<int> TspSkinCustomGrid::ShownRows() const {
  return RowAxis().Shown();
}

int TspSkinCustomGrid::VisibleColCount() const {
  return ColAxis().FittingCount();
}

int TspSkinCustomGrid::VisibleRowCount() const {
  // The rows the client area has room for, whether or not that many rows exist: the data grid
  // sizes its window of records by it.
  return RowAxis().RoomCount();
}

QRect TspSkinCustomGrid::CellRect(int col, int row) const {
  // A cell is empty off the grid, when hidden by scrolling, or when it starts past the right or
  // bottom edge. A cell that starts inside but runs over the edge keeps its full size.
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return {};
  const int x = ColLeft(col), y = RowTop(row);
  if (x == kColNotShown || y < 0 || x >= width() || y >= height()) return {};
  return QRect(x, y, ColWidths(col), RowHeights(row));
}

QRect TspSkinCustomGrid::VisibleCellRect(int col, int row) const {
  const QRect cell = CellRect(col, row);
  // Fixed cells are never covered. A scrolling cell is cut at the fixed columns' right edge, which
  // matters when the single column is scrolled by pixels.
  if (col < FFixedCols || cell.isEmpty()) return cell;
  return cell & QRect(FixedWidth(), 0, width() - FixedWidth(), height());
}

TGridCoord TspSkinCustomGrid::MouseCoord(int x, int y) const {
  TGridCoord at;
  at.X = ColAxis().At(x);
  at.Y = RowAxis().At(y);
  // Both axes must hit a cell. Otherwise the default coordinate (-1, -1) is returned.
  if (at.X < 0 || at.Y < 0) return {};
  return at;
}

int TspSkinCustomGrid::MaxLeftCol() const {
  return ColAxis().MaxFirst();
}

void TspSkinCustomGrid::SetLeftCol(int value) {
  value = std::clamp(value, FFixedCols, std::max(FFixedCols, FColCount - 1));
  if (value == FLeftCol) return;
  // The pixel distance between the old and the new left column, before the columns move.
  const int lw = ColLineWidth();
  // For example, moving the left column from 3 to 5 over 64-pixel columns with 1-pixel lines gives
  // dx = 130, negated to -130 so the content shifts left.
  int dx = 0;
  for (int c = std::min(value, FLeftCol); c < std::max(value, FLeftCol); ++c)
    dx += ColWidths(c) + lw;
  if (value > FLeftCol) dx = -dx;
  FLeftCol = value;
  // The derived class hears of the move before the bar and the pixels follow it.
  TopLeftChanged();
  SyncScrollPositions();
  // Read from the right, the columns run the other way: repaint rather than mirror the move.
  if (layoutDirection() == Qt::RightToLeft)
    update();
  else
    MoveArea(QRect(FixedWidth(), 0, width() - FixedWidth(), height()), dx, 0);
}

void TspSkinCustomGrid::SetTopRow(int value) {
  value = std::clamp(value, FFixedRows, std::max(FFixedRows, FRowCount - 1));
  if (value == FTopRow) return;
  FTopRow = value;
  TopLeftChanged();
  update();
}

void TspSkinCustomGrid::SetCol(int value) {
  FocusCell(value, FRow, true);
}

void TspSkinCustomGrid::SetRow(int value) {
  FocusCell(FCol, value, true);
}

bool TspSkinCustomGrid::SelectCell(int, int) {
  return true;
}

void TspSkinCustomGrid::FocusCell(int col, int row, bool show) {
  if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount)
    throw EInvalidGridOperation("Grid index out of range");
  MoveCurrent(col, row, show);
}

void TspSkinCustomGrid::MoveCurrent(int col, int row, bool show) {
  // SelectCell is only asked when the cell actually changes, and a refusal leaves the current cell
  // and the view untouched.
  if ((col != FCol || row != FRow) && !SelectCell(col, row)) return;
  const int oldRow = FRow;
  // The current cell is stored before any scrolling, so TopLeftChanged sees the new cell.
  FCol = col;
  FRow = row;
  if (show) {
    if (col >= FFixedCols) {
      if (col < FLeftCol) {
        SetLeftCol(col);
      } else {
        int left = FLeftCol;
        // Searches the smallest left column, from the current one up to MaxLeftCol, from which
        // `col` fully fits. FLeftCol is swapped in only because VisibleColCount reads it through
        // ColAxis, and it is restored before SetLeftCol.
        while (left < col && left < MaxLeftCol()) {
          const int saved = FLeftCol;
          FLeftCol = left;
          const bool fits = col < FLeftCol + std::max(VisibleColCount(), 1);
          FLeftCol = saved;
          if (fits) break;
          ++left;
        }
        SetLeftCol(left);
      }
    }
    if (row >= FFixedRows) {
      if (row < FTopRow)
        SetTopRow(row);
      else if (row >= FTopRow + std::max(VisibleRowCount(), 1))
        SetTopRow(row - std::max(VisibleRowCount(), 1) + 1);
    }
  }
  // Only the rows of the old and the new current cell change their look.
  for (const int r : {oldRow, FRow}) {
    // RowTop gives -1 for rows scrolled above the view, and such rows are skipped. The strip
    // includes the row's line.
    const int top = RowTop(r);
    if (top >= 0 && top < height()) update(QRect(0, top, width(), RowHeights(r) + RowLineWidth()));
  }
}

// --- Scrolling ------------------------------------------------------------------------------

void TspSkinCustomGrid::SyncScrollRanges() {
  TspSkinScrollBar* bar = FHScrollBar;
  // The bar is read before the destroying check, but nothing is done with it during destruction.
  if (FDestroying) return;
  if (!bar) {
    // Without a bar the column still keeps within its range as sizes change.
    SetColOffset(ScrollsByPixels() ? FColOffset : 0);
    return;
  }
  // Set by ApplyBarVisibility while a bar is shown or hidden, so a resize caused by that call does
  // not start this sync again.
  if (FInUpdate) return;
  // Two passes at most: a second one runs only if showing or hiding the bar changed the grid's
  // width, which changes every range.
  for (int pass = 0; pass < 2; ++pass) {
    const int clientWidth = width();
    const int maxLeft = MaxLeftCol();
    if (ScrollsByPixels()) {
      const int range = MaxColOffset();
      FHBarWanted = range > 0;
      bar->SetScrollParams(0, std::max(range, 0), 0, std::clamp(FColOffset, 0, std::max(range, 0)));
      bar->SetSmallChange(std::max(clientWidth / 10, 1));
      bar->SetLargeChange(std::max(clientWidth - FixedWidth(), 1));
    } else if (FFixedCols < maxLeft) {
      // In cell mode the bar always spans 0 to 127, and the left column maps onto that scale. The
      // bar's current position is kept.
      bar->SetScrollParams(0, 127, 0, bar->Position());
      const int steps = FColCount - VisibleColCount() - FFixedCols;
      // For example, 20 columns with 1 fixed and 8 visible give 11 steps, so one click moves 127 /
      // 11 = 11 units, about a column.
      const int small = std::max(127 / std::max(1, steps), 1);
      bar->SetSmallChange(small);
      bar->SetLargeChange(small);
      FHBarWanted = true;
    } else {
      bar->SetScrollParams(0, 0, 0, 0);
      FHBarWanted = false;
    }
    ApplyBarVisibility(bar, FHBarWanted);
    // Showing or hiding the bar may have resized the grid (an aligned grid).
    if (width() == clientWidth) break;
  }
  // Growing the window can lower MaxLeftCol below the current left column.
  if (FLeftCol > MaxLeftCol()) SetLeftCol(MaxLeftCol());
  SetColOffset(ScrollsByPixels() ? FColOffset : 0);
  SyncScrollPositions();
}

int TspSkinCustomGrid::MaxColOffset() const {
  if (!ScrollsByPixels()) return 0;
  // For example, a 500-pixel column in a 300-pixel grid with 65 pixels of fixed columns can scroll
  // by 500 - 235 = 265 pixels.
  return std::max(ColWidths(FFixedCols) - (width() - FixedWidth()), 0);
}

void TspSkinCustomGrid::SetColOffset(int value) {
  value = std::clamp(value, 0, MaxColOffset());
  if (value == FColOffset) return;
  // Scrolling the offset up by 40 gives dx = -40, moving the painted content left.
  const int dx = FColOffset - value;
  FColOffset = value;
  TopLeftChanged();
  SyncScrollPositions();
  MoveArea(QRect(FixedWidth(), 0, width() - FixedWidth(), height()), dx, 0);
}

void TspSkinCustomGrid::MoveArea(const QRect& area, int dx, int dy) {
  // Moved pixels would not match a background picture or what lies behind.
  const TspDataSkinGridControl* rec = GridRecord();
  const bool background =
      FTransparent || (rec && SkinData() && SkinData()->ValidPictureIndex(rec->bgpictureindex));
  // The scroll is also dropped when the distance covers the whole area, since nothing painted
  // would remain in view.
  if (background || std::abs(dx) >= area.width() || std::abs(dy) >= area.height())
    update(area);
  else
    scroll(dx, dy, area);
}

void TspSkinCustomGrid::SyncScrollPositions() {
  TspSkinScrollBar* bar = FHScrollBar;
  if (!bar) return;
  if (ScrollsByPixels()) {
    const int range = MaxColOffset();
    // In right-to-left mode the bar's position counts from the other end: range - offset.
    bar->SetPositionQuiet(layoutDirection() == Qt::RightToLeft ? range - FColOffset : FColOffset);
    return;
  }
  const int span = MaxLeftCol() - FFixedCols;
  // For example, with 1 fixed column, MaxLeftCol 11 and left column 6: MulDiv(5, 127, 10) = 64, or
  // 127 - 64 = 63 read from the right. A grid where all columns fit has span 0, and MulDiv then
  // gives 0.
  int position = MulDiv(FLeftCol - FFixedCols, 127, span);
  if (layoutDirection() == Qt::RightToLeft) position = 127 - position;
  bar->SetPositionQuiet(position);
}

void TspSkinCustomGrid::HScroll(int code, int position) {
  // Clicking a bar hands the keyboard focus to the grid, where it can take it.
  if (isVisible() && focusPolicy() != Qt::NoFocus && isEnabled()) setFocus();
  if (ScrollsByPixels()) {
    const int range = MaxColOffset();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The line step falls back to a tenth of the width, the same value SyncScrollRanges gives the
    // bar.
    const int line = FHScrollBar ? FHScrollBar->SmallChange() : std::max(width() / 10, 1);
    const int page = std::max(width() - FixedWidth(), 1);
    int offset = FColOffset;
    switch (code) {
    case SB_LINEUP:
      offset -= line;
      break;
    case SB_LINEDOWN:
      offset += line;
      break;
    case SB_PAGEUP:
      offset -= page;
      break;
    case SB_PAGEDOWN:
      offset += page;
      break;
    case SB_THUMBTRACK:
      if (!(FGridOptions & goThumbTracking)) return;
      [[fallthrough]];
    case SB_THUMBPOSITION:
      // The bar reads from the right in a right-to-left grid.
      offset = rtl ? range - position : position;
      break;
    case SB_TOP:
      offset = 0;
      break;
    case SB_BOTTOM:
      offset = range;
      break;
    default:
      // Unknown codes change nothing.
      return;
    }
    SetColOffset(offset);
    // Called even when SetColOffset returned early on an unchanged, clamped value, so the bar
    // snaps back to the real offset.
    SyncScrollPositions();
    return;
  }
  const int maxLeft = MaxLeftCol();
  const int lw = ColLineWidth();
  int left = FLeftCol;
  // Steps pass over columns nobody can see.
  auto step = [&](int from, int by) {
    int c = from + by;
    while (c > FFixedCols && c < maxLeft && ColWidths(c) == 0) c += by;
    return c;
  };
  switch (code) {
  case SB_LINEUP:
    left = step(left, -1);
    break;
  case SB_LINEDOWN:
    left = step(left, 1);
    break;
  case SB_PAGEUP: {
    int fixed = 0;
    // Sums the fixed columns with their lines, so room is the width left for scrolling columns.
    for (int c = 0; c < FFixedCols; ++c) fixed += ColWidths(c) + lw;
    const int room = width() - fixed;
    int used = 0, n = 0;
    // Counts the columns left of the current left column that fit into that room. At least one
    // step is always taken.
    for (int c = left - 1; c >= FFixedCols && used + ColWidths(c) <= room; --c, ++n)
      used += ColWidths(c) + lw;
    left -= std::max(n, 1);
    break;
  }
  case SB_PAGEDOWN:
    // The last fully visible column becomes the new left one; at least one column is always
    // advanced.
    left += std::max(VisibleColCount() - 1, 1);
    break;
  case SB_THUMBTRACK:
    if (!(FGridOptions & goThumbTracking)) return;
    [[fallthrough]];
  case SB_THUMBPOSITION:
    // The bar shows 127 - x when read from the right.
    if (layoutDirection() == Qt::RightToLeft) position = 127 - position;
    // The inverse of SyncScrollPositions: position 64 over a span of 10 gives 1 + (640 + 63) / 127
    // = 6.
    left = FFixedCols + MulDiv(position, maxLeft - FFixedCols, 127);
    break;
  case SB_TOP:
    left = FFixedCols;
    break;
  case SB_BOTTOM:
    left = maxLeft;
    break;
  default:
    return;
  }
  SetLeftCol(std::clamp(left, FFixedCols, maxLeft));
}

void TspSkinCustomGrid::VScroll(int code, int position) {
  const int visible = std::max(VisibleRowCount(), 1);
  // The top row's maximum leaves a full view of rows at the bottom, but never drops below the
  // fixed rows.
  const int maxTop = std::max(FFixedRows, FRowCount - visible);
  int top = FTopRow;
  switch (code) {
  case SB_LINEUP:
    --top;
    break;
  case SB_LINEDOWN:
    ++top;
    break;
  case SB_PAGEUP:
    top -= visible;
    break;
  case SB_PAGEDOWN:
    top += visible;
    break;
  case SB_THUMBTRACK:
    if (!(FGridOptions & goThumbTracking)) return;
    [[fallthrough]];
  case SB_THUMBPOSITION:
    // The thumb's 0 to 127 scale maps onto the top rows the same way HScroll maps columns.
    top = FFixedRows + MulDiv(position, maxTop - FFixedRows, 127);
    break;
  case SB_TOP:
    top = FFixedRows;
    break;
  case SB_BOTTOM:
    top = maxTop;
    break;
  default:
    return;
  }
  SetTopRow(std::clamp(top, FFixedRows, maxTop));
}

void TspSkinCustomGrid::DetachBar(TspSkinScrollBar* bar) {
  if (!bar) return;
  bar->OnLastChange = nullptr;
  bar->OnChange = nullptr;
  bar->OnUpButtonClick = nullptr;
  bar->OnDownButtonClick = nullptr;
  bar->OnPageUp = nullptr;
  bar->OnPageDown = nullptr;
}

void TspSkinCustomGrid::AttachBar(TspSkinScrollBar* bar, bool vertical) {
  bar->setEnabled(true);
  // Starts hidden; SyncScrollRanges and ApplyBarVisibility decide when it shows.
  bar->hide();
  // Every command reaches the grid at once, as a message sent to its window would.
  if (vertical) {
    bar->OnLastChange = [this](QObject*) { VScroll(SB_THUMBPOSITION, FVScrollBar->Position()); };
    bar->OnUpButtonClick = [this](QObject*) { VScroll(SB_LINEDOWN, 0); };
    bar->OnDownButtonClick = [this](QObject*) { VScroll(SB_LINEUP, 0); };
    bar->OnPageUp = [this](QObject*) { VScroll(SB_PAGEUP, 0); };
    bar->OnPageDown = [this](QObject*) { VScroll(SB_PAGEDOWN, 0); };
  } else {
    bar->OnLastChange = [this](QObject*) { HScroll(SB_THUMBPOSITION, FHScrollBar->Position()); };
    bar->OnUpButtonClick = [this](QObject*) {
      // The horizontal buttons step the bar's position quietly by its small change and then apply
      // it as a thumb position, so they work in both pixel and cell mode.
      FHScrollBar->SetPositionQuiet(FHScrollBar->Position() + FHScrollBar->SmallChange());
      HScroll(SB_THUMBPOSITION, FHScrollBar->Position());
    };
    bar->OnDownButtonClick = [this](QObject*) {
      FHScrollBar->SetPositionQuiet(FHScrollBar->Position() - FHScrollBar->SmallChange());
      HScroll(SB_THUMBPOSITION, FHScrollBar->Position());
    };
    bar->OnPageUp = [this](QObject*) { HScroll(SB_PAGEUP, 0); };
    bar->OnPageDown = [this](QObject*) { HScroll(SB_PAGEDOWN, 0); };
  }
}

void TspSkinCustomGrid::SetHScrollBar(TspSkinScrollBar* value) {
  if (value == FHScrollBar) return;
  DetachBar(FHScrollBar);
  FHScrollBar = value;
  // A new bar's visibility is recomputed by SyncScrollRanges rather than taken from the old one.
  FHBarWanted = false;
  if (value) AttachBar(value, false);
  SyncScrollRanges();
}

void TspSkinCustomGrid::SetVScrollBar(TspSkinScrollBar* value) {
  if (value == FVScrollBar) return;
  DetachBar(FVScrollBar);
  FVScrollBar = value;
  FVBarWanted = false;
  if (value) AttachBar(value, true);
  SyncScrollRanges();
}

void TspSkinCustomGrid::ApplyBarVisibility(TspSkinScrollBar* bar, bool visible) {
  if (!bar || FDestroying) return;
  // A bar shows only while it is wanted and the grid itself is not hidden.
  const bool show = visible && !isHidden();
  if (bar->isHidden() == !show) return;
  // The bar's showing must not re-enter the update that showed it.
  const bool was = FInUpdate;
  // The old value is restored rather than cleared, so a call nested in another keeps the outer
  // guard.
  FInUpdate = true;
  bar->setVisible(show);
  FInUpdate = was;
}

// --- Events ---------------------------------------------------------------------------------

void TspSkinCustomGrid::resizeEvent(QResizeEvent* e) {
  TspSkinControl::resizeEvent(e);
  // Mirrored drawing, the row-select frame of the plain look and what lies behind all
  // depend on the width.
  if (layoutDirection() == Qt::RightToLeft || FTransparent ||
      ((FGridOptions & goRowSelect) && !GridRecord()))
    update();
  // A new width changes MaxLeftCol, the pixel range and whether the bar is needed.
  SyncScrollRanges();
  SizeChanged();
}

void TspSkinCustomGrid::showEvent(QShowEvent* e) {
  TspSkinControl::showEvent(e);
  ApplyBarVisibility(FHScrollBar, FHBarWanted);
  ApplyBarVisibility(FVScrollBar, FVBarWanted);
  // Ranges are recomputed because the grid may have been resized while hidden.
  SyncScrollRanges();
}

void TspSkinCustomGrid::hideEvent(QHideEvent* e) {
  TspSkinControl::hideEvent(e);
  // Only the grid's own hiding hides its bars, not its window's.
  if (isHidden()) {
    ApplyBarVisibility(FHScrollBar, false);
    ApplyBarVisibility(FVScrollBar, false);
  }
}

void TspSkinCustomGrid::changeEvent(QEvent* e) {
  TspSkinControl::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::EnabledChange) update();
  if (e->type() == QEvent::LayoutDirectionChange) {
    // The bar reads the other way now.
    SyncScrollPositions();
    update();
  }
}

bool TspSkinCustomGrid::InSizingZone(int x, int y, int* col) const {
  if (!(FGridOptions & goColSizing)) return false;
  if (!FColSizingwithLine) {
    int fixedBottom = 0;
    for (int r = 0; r < FFixedRows; ++r) fixedBottom += RowHeights(r) + RowLineWidth();
    // Without FColSizingwithLine, sizing only starts in the band of the fixed rows (the titles).
    if (y < 0 || y >= fixedBottom) return false;
  }
  const int w = std::max(ColLineWidth(), 1);
  // The zone is at least 7 pixels wide around each line. With a 1-pixel line, f = 3, so it runs
  // from 3 pixels before a column's right edge to 4 pixels past it.
  const int f = w <= 6 ? (7 - w) / 2 : 0;
  for (int c : ShownCols()) {
    // The indicator and other fixed columns keep their width.
    if (c < FFixedCols) continue;
    const int start = ColLeft(c) + ColWidths(c);
    if (x >= start - f && x < start + std::max(w, 7) - f) {
      if (col) *col = c;
      return true;
    }
  }
  return false;
}

void TspSkinCustomGrid::mousePressEvent(QMouseEvent* e) {
  int col = -1;
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton && InSizingZone(p.x(), p.y(), &col)) {
    FSizingCol = col;
    FSizingStartX = p.x();
    FSizingStartWidth = ColWidths(col);
    // A sizing press returns without the base class handling, so no click reaches the cell.
    return;
  }
  const TGridCoord cell = MouseCoord(p.x(), p.y());
  // A left press on a title of a scrolling column is only recorded here. The move starts once the
  // drag passes the threshold in mouseMoveEvent.
  if (e->button() == Qt::LeftButton && (FGridOptions & goColMoving) && cell.Y >= 0 &&
      cell.Y < FFixedRows && cell.X >= FFixedCols) {
    FMoveFrom = cell.X;
    FMoveStartX = p.x();
    FMoving = false;
  }
  TspSkinControl::mousePressEvent(e);
}

void TspSkinCustomGrid::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (FSizingCol >= 0) {
    // The new width is the start width plus the drag distance, never below 0. SetColWidths then
    // resyncs the bar and repaints.
    SetColWidths(FSizingCol, std::max(FSizingStartWidth + p.x() - FSizingStartX, 0));
    return;
  }
  // A title dragged a few pixels becomes a column move.
  if (FMoveFrom >= 0 && (e->buttons() & Qt::LeftButton) && std::abs(p.x() - FMoveStartX) >= 4) {
    FMoving = true;
    setCursor(Qt::DragMoveCursor);
    return;
  }
  if (InSizingZone(p.x(), p.y(), nullptr))
    setCursor(Qt::SplitHCursor);
  else
    unsetCursor();
  TspSkinControl::mouseMoveEvent(e);
}

void TspSkinCustomGrid::mouseReleaseEvent(QMouseEvent* e) {
  // Cleared on each release, so the flag is true only from the release that ended sizing until the
  // next release.
  FSizingJustEnded = false;
  if (FSizingCol >= 0) {
    const int col = FSizingCol;
    FSizingCol = -1;
    FSizingJustEnded = true;
    ColumnSized(col);
    return;
  }
  if (FMoveFrom >= 0) {
    const int from = FMoveFrom;
    FMoveFrom = -1;
    if (FMoving) {
      FMoving = false;
      unsetCursor();
      const QPoint p = e->position().toPoint();
      // The target is hit-tested in the middle of row 0, so only the release x matters. Left of
      // the control gives the left column; anything else off the cells gives the last column.
      int to = MouseCoord(p.x(), RowTop(0) + RowHeights(0) / 2).X;
      if (to < 0) to = p.x() < 0 ? FLeftCol : FColCount - 1;
      // A column can only be moved among the scrolling columns.
      to = std::clamp(to, FFixedCols, FColCount - 1);
      if (to != from) ColumnMoved(from, to);
    }
  }
  TspSkinControl::mouseReleaseEvent(e);
}

bool TspSkinCustomGrid::WheelHandledByEvents(const QWheelEvent& e) {
  const int delta = e.angleDelta().y();
  const QPoint at = e.position().toPoint();
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, e.modifiers(), delta, at, handled);
  if (handled) return true;
  // A negative delta (turned towards the user) goes to OnMouseWheelDown.
  const auto& step = delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
  if (step) step(this, e.modifiers(), at, handled);
  return handled;
}

void TspSkinCustomGrid::wheelEvent(QWheelEvent* e) {
  const int delta = e->angleDelta().y();
  // Horizontal-only wheel turns are ignored, so a parent can take them.
  if (delta == 0) {
    e->ignore();
    return;
  }
  if (WheelHandledByEvents(*e)) {
    e->accept();
    return;
  }
  // The current row moves within the rows shown, the view following it.
  const int row = std::clamp(FRow + (delta < 0 ? 1 : -1), FFixedRows, FRowCount - 1);
  if (row != FRow) MoveCurrent(FCol, row, true);
  e->accept();
}

// --- Record ---------------------------------------------------------------------------------

const TspDataSkinGridControl* TspSkinCustomGrid::GridRecord() const {
  const auto* rec = RecordAs<TspDataSkinGridControl>();
  // A record without a fixed cell rectangle is treated as absent, and painting falls back to the
  // plain look.
  return rec && !rec->fixedcellrect.IsEmpty() ? rec : nullptr;
}

const QImage* TspSkinCustomGrid::GridPicture() const {
  const auto* rec = GridRecord();
  if (!rec || !SkinData() || !SkinData()->ValidPictureIndex(rec->pictureindex)) return nullptr;
  // Returns a pointer into the skin data's ActivePictures, not a copy, after checking the index
  // with ValidPictureIndex.
  return &SkinData()->ActivePictures[size_t(rec->pictureindex)];
}
