/*
 * Picks the look a grid cell gets from the grid record and turns it into a cell-sized image plus a
 * text rectangle. Image asks the skin cache with a key built from the look and layout fields, and
 * runs Compose only when the cache needs a new image. Compose either composes the picture across
 * the width at the look's own height, or stretches it around the text rectangle onto a white cell.
 * Mirroring comes last, first to the image and then to the text rectangle, and Origin aligns the
 * result to the cell's matching edge.
 */
#include "skin/controls/grid_cell_painter.h"

#include "skin/render/composition.h"

TspGridCellLook GridCellLookOf(const TspDataSkinGridControl& record, bool fixed, bool focused) {
  if (fixed)
    return {record.fixedcellrect, record.fixedcellleftoffset, record.fixedcellrightoffset,
            record.fixedcelltextrect, record.fixedcellstretcheffect};
  const TspRect& primary = focused ? record.focuscellrect : record.selectcellrect;
  const TspRect& other = focused ? record.selectcellrect : record.focuscellrect;
  return {primary.IsEmpty() ? other : primary, record.cellleftoffset, record.cellrightoffset,
          record.celltextrect, record.cellstretcheffect};
}

namespace {

QImage Compose(const QImage& picture, const TspGridCellLook& look, QSize size,
               TspGridCellLayout layout) {
  QImage image;
  if (layout.SkinCellHeight) {
    ComposeHorizontalImage(image, picture, look.Source, look.LeftOffset, look.RightOffset,
                           look.Stretch, size.width());
  } else {
    image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TspRect inner{look.LeftOffset, look.TextRect.Top, look.Source.Width() - look.RightOffset,
                        look.TextRect.Bottom};
    ComposeStretchedImage(image, picture, look.Source, inner, true);
  }
  // Read from the right, the image's ends change sides.
  if (layout.Mirrored && !image.isNull()) image = image.mirrored(true, false);
  return image;
}

} // namespace

TspGridCellImage TspGridCellPainter::Image(const TspSkinImages& images, const QImage& picture,
                                           const TspGridCellLook& look, QSize size,
                                           TspGridCellLayout layout) {
  if (look.Source.IsEmpty() || size.width() <= 0 || size.height() <= 0) return {};
  const TspRect& t = look.TextRect;
  const QImage image =
      images.Image(picture,
                   {TspSkinImages::kGridCellKind, look.LeftOffset, look.RightOffset, look.Stretch,
                    layout.SkinCellHeight, layout.Mirrored, t.Left, t.Top, t.Right, t.Bottom},
                   look.Source, size, [&] { return Compose(picture, look, size, layout); });
  if (image.isNull()) return {};
  TspRect text = t;
  // The text rectangle widens by however much the composed image is wider than the source: a
  // 40-pixel source composed to 100 widens it by 60. Its height grows only when the whole cell is
  // stretched.
  text.Right += image.width() - look.Source.Width();
  if (!layout.SkinCellHeight) text.Bottom += size.height() - look.Source.Height();
  QRect r = text.ToQRect();
  // The text goes with the mirrored ends.
  if (layout.Mirrored) r.moveLeft(image.width() - r.left() - r.width());
  return {image, r};
}

QPoint TspGridCellPainter::Origin(const QRect& cell, const QImage& image, bool mirrored) {
  // The image's right edge meets the cell's right edge; QRect::right() is inclusive, hence the +
  // 1.
  if (mirrored) return {cell.right() + 1 - image.width(), cell.top()};
  return cell.topLeft();
}
