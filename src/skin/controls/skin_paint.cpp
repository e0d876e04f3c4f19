/*
 * Implements the paint pipeline. SkinLookImage starts an image from the look's fill colour, then
 * lets the skinned or the plain step draw into it, depending on whether ReadRecord reports a
 * record. It then draws the overlay and, when asked, blends the result over the parent's
 * background. PaintSkinLook runs that, falls back to SkinPlainImage when a look throws, and copies
 * the one image to the device at the area's top-left corner.
 */
#include "skin/controls/skin_paint.h"

#include "skin/controls/paint_parent_background.h"
#include "skin/controls/skin_binding.h"

#include <QPainter>
#include <QWidget>
#include <exception>

namespace {
QImage StartImage(const TspSkinLook& look, const QRect& area) {
  if (!look.Fill) return QImage();
  // A see-through fill keeps its alpha: the toolkit shows what lies behind through it.
  QImage image(area.size(), look.Fill->alpha() < 255 ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_RGB32);
  image.fill(*look.Fill);
  return image;
}
} // namespace

QImage SkinLookImage(QWidget* control, const TspSkinLook& look, TspSkinBlend blend,
                     const QRect& area) {
  if (area.isEmpty()) return QImage();
  // ReadRecord runs before the image is started, so the choice between the two looks follows the
  // record as it stands at this paint.
  const bool record = look.ReadRecord && look.ReadRecord();
  QImage image = StartImage(look, area);
  if (record) {
    if (look.Skinned) look.Skinned(image);
  } else if (look.Plain) {
    look.Plain(image);
  }
  if (look.Over) look.Over(image);
  if (blend.On) {
    QImage background;
    PaintParentBackground(control, background);
    // PaintParentBackground renders the whole control; a smaller area cuts out the same rectangle
    // so both images line up pixel for pixel before the blend.
    if (area != control->rect()) background = background.copy(area);
    BlendOverBackground(image, background, blend.Value);
  }
  return image;
}

QImage SkinPlainImage(const TspSkinLook& look, const QRect& area) {
  if (area.isEmpty()) return QImage();
  QImage image = StartImage(look, area);
  if (look.Plain) look.Plain(image);
  return image;
}

void PaintSkinLook(QWidget* control, const TspSkinLook& look, TspSkinBlend blend, const QRect& area,
                   QPaintDevice* device) {
  QImage image;
  try {
    image = SkinLookImage(control, look, blend, area);
  } catch (const std::exception&) {
    // skintool info names the records it refuses; a paint does not repeat it.
    image = SkinPlainImage(look, area);
  }
  if (image.isNull()) return;
  QPainter p(device ? device : control);
  p.drawImage(area.topLeft(), image);
}
