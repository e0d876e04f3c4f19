#pragma once
// The one paint pipeline of the skinned controls, whichever Qt class they derive from: bring
// the record up to date, draw the skinned look (with a record) or the plain look into one
// off-screen image, blend it over what lies behind the control, copy it to the screen. A
// control describes its looks; the steps and their order live here only.

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>
#include <optional>

class QPaintDevice;
class QWidget;

// What a control draws. Each drawing step gets the image of the painted area.
struct TspSkinLook {
  // Brings the control's record up to date; true when there is one to draw.
  std::function<bool()> ReadRecord;
  // The skinned look, with a record.
  std::function<void(QImage&)> Skinned;
  // The plain look, without a record; also what stands in for a skinned look that cannot
  // be drawn. May be empty: the filled image stays.
  std::function<void(QImage&)> Plain;
  // Drawn over either look, but not over the plain look standing in for a failed one.
  std::function<void(QImage&)> Over;
  // The image starts at the area's size filled with this colour (with its alpha when it is
  // see-through); without one it starts null and the look makes it.
  std::optional<QColor> Fill;
};

// The blend over the parent's background: the control's own image at `Value` (0..255,
// 255 opaque) over what lies behind it.
struct TspSkinBlend {
  bool On = false;
  int Value = 200;
};

// `area` of `control` as a paint draws it, blended when `blend` is on. Null for an empty
// area. Exceptions of the looks pass through.
QImage SkinLookImage(QWidget* control, const TspSkinLook& look, TspSkinBlend blend,
                     const QRect& area);
// The plain look of `area` alone: no record read, nothing over it, no blend.
QImage SkinPlainImage(const TspSkinLook& look, const QRect& area);
// Paints `area` of `control` onto `device` (the control itself unless given) from one
// image. Nothing may leave a paint handler: a record the checks let through but that still
// cannot be drawn (pixels that cannot be had) gives the plain look.
void PaintSkinLook(QWidget* control, const TspSkinLook& look, TspSkinBlend blend, const QRect& area,
                   QPaintDevice* device = nullptr);
