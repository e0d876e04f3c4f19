#pragma once
// The composed images of a menu level: the window's background, the item images at the
// items' width (normal, highlighted, the animation frames), the divider and the header
// control's image. Each is taken from the skin's image cache, so a level keeps none of them.

#include "skin/controls/skin_binding.h"
#include "skin/frame/menu_look.h"

#include <QImage>
#include <QSize>

class QPainter;

class TspMenuImages {
public:
  TspMenuImages(const TspSkinImages& images, const TspMenuLook& look, int itemWidth)
      : FImages(images), FLook(look), FItemWidth(itemWidth) {}

  // Draws the window's background at `size`: the popup picture composed, else the plain
  // look's frame.
  void DrawBackground(QPainter& p, QSize size) const;
  // The background drawn into an image of its own.
  QImage Background(QSize size) const;
  // The normal or highlighted item image, as high as the items; null without skinned items.
  QImage Item(bool highlighted) const;
  // Frame `frame` (1 to the look's FrameCount) of the highlighted item's animation.
  QImage Frame(int frame) const;
  // The separator's image; null without a divider rectangle.
  QImage Divider() const;
  // The header control's image at the item's size; null without the control's picture.
  QImage Header() const;

private:
  // A piece of the item picture composed across the items' width with fixed ends, brought
  // to the items' height when the skin's item height is not used.
  QImage ItemPiece(const TspRect& source, int left, int right, bool stretch, bool toItemHeight,
                   int kind) const;

  TspSkinImages FImages;
  const TspMenuLook& FLook;
  int FItemWidth;
};

// Frame `frame` (1-based) of the item animation strip: stacked when the strip is taller
// than an item, side by side otherwise.
TspRect MenuFrameRect(const TspMenuLook& look, int frame);
