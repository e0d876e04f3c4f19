// Painting of the generic grid: background, lines and cells area by area into the one image
// of the paint, and the record's cell images.
#include "skin/controls/custom_grid.h"

#include "skin/controls/focus_dots.h"
#include "skin/controls/grid_cell_painter.h"
#include "skin/controls/paint_parent_background.h"
#include "skin/controls/plain_look.h"
#include "skin/data/skin_data.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace {

constexpr TColor kSilver = 0xC0C0C0; // RGB(192, 192, 192)
constexpr TColor kGray = 0x808080;   // RGB(128, 128, 128)

} // namespace

void TspSkinCustomGrid::SetDefaultDrawing(bool value) {
  FDefaultDrawing = value;
  update();
}

bool TspSkinCustomGrid::GridFocused() const {
  const QWidget* focus = QApplication::focusWidget();
  // True while the focus is on the grid or any widget inside it, so an editor placed in the grid
  // still counts as the grid having focus.
  return focus && (focus == this || isAncestorOf(focus));
}

// The base draws no content; PaintGrid calls this for every painted cell after its background
// step, clipped to the cell.
void TspSkinCustomGrid::DrawCell(QPainter&, int, int, const QRect&, TGridDrawState) {}

QImage TspSkinCustomGrid::CellImage(bool fixed, bool focused, QSize cell, QRect* textRect) {
  const TspDataSkinGridControl* rec = GridRecord();
  const QImage* picture = GridPicture();
  if (!rec || !picture) return {};
  const TspGridCellImage c =
      TspGridCellPainter::Image(ImageCache(), *picture, GridCellLookOf(*rec, fixed, focused), cell,
                                {FUseSkinCellHeight, layoutDirection() == Qt::RightToLeft});
  // textRect is written only when an image was composed; otherwise the caller's value is left as
  // it was.
  if (textRect && !c.Image.isNull()) *textRect = c.TextRect;
  return c.Image;
}

QPoint TspSkinCustomGrid::CellImageAt(const QRect& cell, const QImage& image) const {
  return TspGridCellPainter::Origin(cell, image, layoutDirection() == Qt::RightToLeft);
}

void TspSkinCustomGrid::DrawSkinImage(QImage& image) {
  // Without a grid record the skinned path paints the plain way.
  PaintGrid(image, GridRecord() != nullptr);
}

void TspSkinCustomGrid::DrawDefaultImage(QImage& image) {
  PaintGrid(image, false);
}

void TspSkinCustomGrid::PaintLines(QPainter& p, const std::vector<int>& cols,
                                   const std::vector<int>& rows, const QRect& area,
                                   TColor lineColor, bool fixedCols, bool fixedRows, bool skinned) {
  if (cols.empty() || rows.empty() || area.isEmpty()) return;
  const bool fixedArea = fixedCols || fixedRows;
  // Areas with a fixed column or row follow the fixed-line options, the body the ordinary ones. A
  // line that is switched off is still filled, in the cell colour, so its width never shows the
  // background.
  const bool vert = FGridOptions & (fixedArea ? goFixedVertLine : goVertLine);
  const bool horz = FGridOptions & (fixedArea ? goFixedHorzLine : goHorzLine);
  const TColor cellColour = fixedArea ? FFixedColor : (skinned ? GridRecord()->bgcolor : FColor);
  const int clw = ColLineWidth(), rlw = RowLineWidth();
  if (clw > 0) {
    const QColor c = SkinColor(vert ? lineColor : cellColour);
    for (int col : cols) {
      // Each line sits right after its cell: the column's left edge plus its width.
      const int x = ColLeft(col) + ColWidths(col);
      p.fillRect(QRect(x, area.top(), clw, area.height()), c);
    }
  }
  if (rlw > 0) {
    const QColor c = SkinColor(horz ? lineColor : cellColour);
    for (int row : rows) {
      const int y = RowTop(row) + RowHeights(row);
      p.fillRect(QRect(area.left(), y, area.width(), rlw), c);
    }
  }
}

void TspSkinCustomGrid::PaintGrid(QImage& image, bool skinned) {
  if (width() < 1 || height() < 1) return;
  const TspDataSkinGridControl* rec = skinned ? GridRecord() : nullptr;
  const QImage* bgPicture = nullptr;
  if (rec && SkinData() && SkinData()->ValidPictureIndex(rec->bgpictureindex))
    bgPicture = &SkinData()->ActivePictures[size_t(rec->bgpictureindex)];

  QPainter p(&image);
  // Background: the record's picture tiled, what lies behind, or one fill that the cells and
  // the area past the last cell share.
  const bool ownBackground = (bgPicture && !FTransparent) || FTransparent;
  if (FTransparent) {
    if (FWallpaper.isNull()) {
      QImage behind;
      PaintParentBackground(this, behind);
      p.drawImage(0, 0, behind);
    } else if (FWallpaperStretch) {
      p.drawImage(image.rect(), FWallpaper);
    } else {
      p.drawTiledPixmap(image.rect(), QPixmap::fromImage(FWallpaper));
    }
  } else if (bgPicture) {
    p.drawTiledPixmap(image.rect(), QPixmap::fromImage(*bgPicture));
  } else {
    image.fill(SkinColor(rec ? rec->bgcolor : FColor));
  }

  TColor lineColor = rec ? rec->linescolor : FGridLineColor;
  // A silver grid colour forces gray lines, whatever the record or the line colour property says.
  if (ColorToRGB(FColor) == kSilver) lineColor = kGray;

  const std::vector<int> cols = ShownCols(), rows = ShownRows();
  // Shown lists the fixed indexes first, so the first index at or above the fixed count splits the
  // list: cols {0, 5, 6, 7} with one fixed column give {0} and {5, 6, 7}.
  const auto split = [](const std::vector<int>& all, int fixed) {
    const auto at = std::find_if(all.begin(), all.end(), [fixed](int v) { return v >= fixed; });
    return std::pair{std::vector<int>(all.begin(), at), std::vector<int>(at, all.end())};
  };
  const auto [fixedCols, scrollCols] = split(cols, FFixedCols);
  const auto [fixedRows, scrollRows] = split(rows, FFixedRows);
  const auto extent = [this](const std::vector<int>& cs, const std::vector<int>& rs) {
    if (cs.empty() || rs.empty()) return QRect();
    const int l = ColLeft(cs.front()), t = RowTop(rs.front());
    // The area runs from the first cell's top-left to just past the last cell's trailing line.
    const int r = ColLeft(cs.back()) + ColWidths(cs.back()) + ColLineWidth();
    const int b = RowTop(rs.back()) + RowHeights(rs.back()) + RowLineWidth();
    return QRect(l, t, r - l, b - t);
  };

  struct TArea {
    const std::vector<int>& Cols;
    const std::vector<int>& Rows;
    bool FixedCols, FixedRows;
  };
  // Corner, fixed rows, fixed columns, then the scrolling body; the first loop draws the lines of
  // all four areas before the second loop draws any cell.
  const TArea areas[] = {{fixedCols, fixedRows, true, true},
                         {scrollCols, fixedRows, false, true},
                         {fixedCols, scrollRows, true, false},
                         {scrollCols, scrollRows, false, false}};
  // A column scrolled by pixels slides under the fixed columns.
  const QRect scrollArea(FixedWidth(), 0, width() - FixedWidth(), height());
  const auto clipArea = [&](const TArea& a) {
    // Areas with fixed columns are drawn unclipped; the others are clipped to the right of
    // FixedWidth, so a column that is partly scrolled cannot paint over the fixed columns.
    if (a.FixedCols)
      p.setClipping(false);
    else
      p.setClipRect(scrollArea);
  };
  for (const TArea& a : areas) {
    clipArea(a);
    PaintLines(p, a.Cols, a.Rows, extent(a.Cols, a.Rows), lineColor, a.FixedCols, a.FixedRows,
               rec != nullptr);
  }
  p.setClipping(false);

  const bool focused = GridFocused();
  const bool rowSelect = FGridOptions & goRowSelect;
  std::vector<QRect> focusRects;
  QColor focusColour;
  for (const TArea& a : areas) {
    clipArea(a);
    const bool fixedArea = a.FixedCols || a.FixedRows;
    for (int row : a.Rows)
      for (int col : a.Cols) {
        const QRect cell(ColLeft(col), RowTop(row), ColWidths(col), RowHeights(row));
        if (cell.isEmpty() || !cell.intersects(image.rect())) continue;
        TGridDrawState state = 0;
        if (fixedArea) state |= gdFixed;
        // With row selection every cell of the current row counts as current.
        const bool current = row == FRow && (col == FCol || rowSelect);
        if (!fixedArea && current) state |= gdSelected;
        if (!fixedArea && row == FRow && col == FCol && focused) state |= gdFocused;
        // The focused cell is left unpainted while the editor is showing.
        if ((state & gdFocused) && EditorShowing()) continue;
        p.save();
        // Fixed-column areas carry no clip, so the cell replaces it; scrolling cells intersect
        // with the area clip and stay right of the fixed columns.
        p.setClipRect(cell, a.FixedCols ? Qt::ReplaceClip : Qt::IntersectClip);
        if (FDefaultDrawing) {
          if (!rec) {
            // The plain look highlights selected cells, but not the focused one unless the whole
            // row is selected.
            if ((state & gdSelected) && (!(state & gdFocused) || rowSelect)) {
              p.fillRect(cell, SkinColor(clHighlight));
              p.setPen(SkinColor(clHighlightText));
            } else {
              if (fixedArea || !FTransparent)
                p.fillRect(cell, SkinColor(fixedArea ? FFixedColor : FColor));
              p.setPen(SkinColor(clWindowText));
            }
            if (fixedArea) {
              p.setPen(SkinColor(DarkenColor(ColorToRGB(FFixedColor), 20)));
              p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
          } else if (!fixedArea && !(state & (gdSelected | gdFocused)) && !ownBackground) {
            p.fillRect(cell, SkinColor(rec->bgcolor));
          }
        }
        // Reset before each DrawCell so a subclass can choose this cell's focus-dot colour; left
        // invalid, the window text colour is used.
        FFocusDotsColor = QColor();
        DrawCell(p, col, row, cell, state);
        p.restore();
        if (!rec && (state & gdFocused) && FDefaultDrawing && !rowSelect &&
            !((FGridOptions & goEditing) && (FGridOptions & goAlwaysShowEditor))) {
          // Focus rectangles are gathered, cut to the scrolling area, and drawn onto the image
          // only after the painter has ended.
          focusRects.push_back(cell & scrollArea);
          focusColour = FFocusDotsColor.isValid() ? FFocusDotsColor : SkinColor(clWindowText);
        }
      }
  }
  p.setClipping(false);
  if (!rec && rowSelect && focused) {
    // With row selection a single dotted rectangle spans the current row, from the first scrolling
    // column to the right edge of the last shown cell.
    const QRect rowRect = CellRect(FFixedCols, FRow);
    if (!rowRect.isEmpty()) {
      const QRect last = extent(scrollCols, scrollRows);
      focusRects.push_back(
          QRect(rowRect.left(), rowRect.top(), last.right() - rowRect.left(), rowRect.height()));
      focusColour = SkinColor(clHighlightText);
    }
  }
  p.end();
  for (const QRect& r : focusRects) DrawFocusDots(image, r, focusColour);
}
