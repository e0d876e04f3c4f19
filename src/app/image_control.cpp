/*
 * Paints a picture at the place PictureRect computes. It keeps one scaled copy, which Changed
 * discards whenever the picture or a placement flag changes.
 */
#include "app/image_control.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void TImage::SetPicture(const QImage& value, const TPictureSource& source) {
  FPicture = value;
  FSource = source;
  Changed();
}

QSize TImage::DecodeBox() const {
  return FProportional || FStretch ? size() : QSize();
}

void TImage::SetCenter(bool value) {
  if (FCenter == value) return;
  FCenter = value;
  Changed();
}

void TImage::SetProportional(bool value) {
  if (FProportional == value) return;
  FProportional = value;
  Changed();
}

void TImage::SetStretch(bool value) {
  if (FStretch == value) return;
  FStretch = value;
  Changed();
}

QRect TImage::PictureRect() const {
  if (FPicture.isNull()) return {};
  QSize size = FPicture.size();
  const QSize box = this->size();
  // Example: a 400 by 300 picture in a 169 by 65 box scales to 86 by 65 (65 × 400 / 300). Centring
  // then puts it at ((169 − 86) / 2, 0) = (41, 0).
  if (FProportional) {
    // Shrinks always, grows only when stretching.
    if (FStretch || size.width() > box.width() || size.height() > box.height())
      size.scale(box, Qt::KeepAspectRatio);
  } else if (FStretch) {
    size = box;
  }
  QPoint at(0, 0);
  if (FCenter) at = QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
  return {at, size};
}

void TImage::Changed() {
  FScaled = QImage();
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  const QRect target = PictureRect();
  if (target.isEmpty()) return;
  // A picture already at its drawn size is painted as it is, without making a scaled copy.
  if (target.size() == FPicture.size()) {
    QPainter(this).drawImage(target.topLeft(), FPicture);
    return;
  }
  // Scaled again only when the target size differs from the cached copy's size.
  if (FScaled.size() != target.size())
    FScaled = FPicture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter(this).drawImage(target.topLeft(), FScaled);
}
