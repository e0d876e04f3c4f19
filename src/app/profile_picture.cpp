/*
 * Paints a 130-pixel transparent square holding a pale disc with a darker head and body on it.
 */
#include "app/profile_picture.h"

#include <QPainter>
#include <QPainterPath>

QImage BuiltInProfilePicture() {
  constexpr int kSide = 130;
  QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(222, 224, 236));
  p.drawEllipse(QRectF(1, 1, kSide - 2, kSide - 2));
  // The figure stays inside the disc: the shoulders are cut off by it.
  QPainterPath disc;
  disc.addEllipse(QRectF(1, 1, kSide - 2, kSide - 2));
  p.setClipPath(disc);
  p.setBrush(QColor(109, 111, 150));
  p.drawEllipse(QRectF(41, 22, 48, 52));
  // The body runs to y 170, past the bottom edge; the clip shapes it to the disc.
  p.drawEllipse(QRectF(17, 80, 96, 90));
  p.end();
  return picture;
}
