/*
 * Builds the composed images of a menu level from its look: the window background as a nine-part
 * composition of the popup picture, and strips of the item picture stretched across the items'
 * width with fixed ends. Every composition goes through the skin image cache, keyed by its
 * parameters, with a lambda that composes it, so the class holds only the cache handle, the look
 * and the item width. Item, Frame and Divider all go through ItemPiece and differ only in source
 * rectangle, end offsets, stretch flag, height rule and kind tag.
 */
#include "skin/frame/menu_images.h"

#include "skin/controls/plain_look.h"
#include "skin/render/composition.h"

#include <QPainter>

namespace {

constexpr TColor kSysWindow = 0x80000005;
constexpr TColor kSysBtnShadow = 0x80000010;

// What ItemPiece composes, apart from the record kinds.
enum : int { kNormalPiece, kFramePiece, kDividerPiece };

} // namespace

// Frames are cut in equal parts from AnimateSkinRect: a strip 100 high with a SkinRect 20 high and
// 5 frames gives h = 20, and frame 3 spans Top+40 to Top+60. Integer division leaves any remainder
// at the strip's end unused; Frame keeps `frame` within 1 to FrameCount.
TspRect MenuFrameRect(const TspMenuLook& look, int frame) {
  TspRect r = look.AnimateSkinRect;
  const int n = look.FrameCount;
  if (r.Height() > look.SkinRect.Height()) {
    const int h = r.Height() / n;
    r.Top += (frame - 1) * h;
    r.Bottom = r.Top + h;
  } else {
    const int w = r.Width() / n;
    r.Left += (frame - 1) * w;
    r.Right = r.Left + w;
  }
  return r;
}

void TspMenuImages::DrawBackground(QPainter& p, QSize size) const {
  const int w = size.width(), h = size.height();
  if (FLook.SkinnedWindow) {
    const QImage& pic = FLook.WindowPicture;
    const TspNinePartGeometry& g = FLook.WindowGeometry;
    const TspStretchFlags& f = FLook.WindowFlags;
    const TspRect whole{0, 0, pic.width(), pic.height()};
    // The cache key holds the composition kind, the whole picture as source, its nine-part
    // geometry and its stretch flags; the target size is passed to the cache alongside.
    const TspControlGeometry key{kCompositionNinePart, whole, g, {}, f};
    const QImage background =
        FImages.Image(pic, key, TspSkinImages::kMenuBackgroundKind, whole, size, [&] {
          QImage image(w, h, QImage::Format_RGB32);
          ComposeNinePartImage(image, pic, whole, g, w, h,
                               TargetGeometry(g, pic.width(), pic.height(), w, h), true, f);
          return image;
        });
    p.drawImage(0, 0, background);
    return;
  }
  // Without a drawable popup picture: a window-colour fill, a one-pixel border in the shadow
  // colour and a one-pixel inner ring in the window colour; with a one-pixel pen, drawRect(0, 0, w
  // - 1, h - 1) covers the pixel columns 0 to w - 1.
  p.fillRect(0, 0, w, h, SkinColor(kSysWindow));
  p.setPen(SkinColor(kSysBtnShadow));
  p.setBrush(Qt::NoBrush);
  p.drawRect(0, 0, w - 1, h - 1);
  p.setPen(SkinColor(kSysWindow));
  p.drawRect(1, 1, w - 3, h - 3);
}

QImage TspMenuImages::Background(QSize size) const {
  // RGB32 has no alpha channel, so the background image is always opaque.
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  DrawBackground(p, size);
  p.end();
  return image;
}

QImage TspMenuImages::ItemPiece(const TspRect& source, int left, int right, bool stretch,
                                bool toItemHeight, int kind) const {
  // Null when the items are not skinned, the source rectangle is empty or the level has no
  // positive width, so nothing is composed at zero size.
  if (!FLook.SkinnedItems || source.IsEmpty() || FItemWidth <= 0) return {};
  const QImage& picture = FLook.ItemPicture;
  // With toItemHeight the piece is brought to the look's ItemHeight, e.g. a source 20 high with
  // ItemHeight 24 gives FItemWidth x 24; otherwise, as for the divider, it keeps the source's
  // height.
  const QSize size(FItemWidth, toItemHeight ? FLook.ItemHeight : source.Height());
  return FImages.Image(
      picture, {TspSkinImages::kMenuItemKind, kind, left, right, stretch, toItemHeight}, source,
      size, [&] {
        QImage image;
        ComposeHorizontalImage(image, picture, source, left, right, stretch, FItemWidth);
        // Without the skin's item size the item images stretch to the default height.
        if (toItemHeight) image = ScaledPiece(image, size);
        return image;
      });
}

QImage TspMenuImages::Item(bool highlighted) const {
  return highlighted ? ItemPiece(FLook.ActiveSkinRect, FLook.ItemLeftOffset, FLook.ItemRightOffset,
                                 FLook.StretchEffect, true, kNormalPiece)
                     : ItemPiece(FLook.SkinRect, FLook.ItemLeftOffset, FLook.ItemRightOffset,
                                 FLook.InactiveStretchEffect, true, kNormalPiece);
}

QImage TspMenuImages::Frame(int frame) const {
  if (frame < 1 || frame > FLook.FrameCount) return {};
  // Frames stretch as the normal image does, or with stretcheffect when only that is on.
  const bool stretch = FLook.InactiveStretchEffect || FLook.StretchEffect;
  return ItemPiece(MenuFrameRect(FLook, frame), FLook.ItemLeftOffset, FLook.ItemRightOffset,
                   stretch, true, kFramePiece);
}

QImage TspMenuImages::Divider() const {
  // toItemHeight is false, so the divider keeps the height of DividerRect.
  return ItemPiece(FLook.DividerRect, FLook.DividerLeftOffset, FLook.DividerRightOffset,
                   FLook.DividerStretchEffect, false, kDividerPiece);
}

QImage TspMenuImages::Header() const {
  if (FLook.HeaderPicture.isNull()) return {};
  const TspControlGeometry& g = FLook.HeaderGeometry;
  // The header is fetched by the header control's own geometry and skin rectangle, at the items'
  // width and height.
  return FImages.Get(FLook.HeaderPicture, g, g.SkinRect, QSize(FItemWidth, FLook.ItemHeight));
}
