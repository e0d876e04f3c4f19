/*
 * Paints one menu item from an item view and its level's view, either in the skinned look
 * (composed images, the skin's text rectangle and glyph rectangles from the item picture) or in
 * the plain look (system colours, a light highlight fill and glyphs drawn pixel by pixel). Both
 * looks share the caption, mark and arrow helpers below. Separators and headers return early,
 * before any caption, arrow or mark is drawn. Background chooses the skinned item image in a fixed
 * order: animation frame, morph, highlighted, normal.
 */
#include "skin/frame/menu_item_painter.h"

#include "skin/controls/plain_look.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr TColor kSysWindowText = 0x80000008;
constexpr TColor kSysBtnShadow = 0x80000010;
const QColor kPlainHighlight(193, 212, 243);

// The caption's top so that its text is centred in `r`; one pixel higher for an odd height.
int CaptionTop(const QFont& font, const QRect& r) {
  const QFontMetrics fm(font);
  // A font set in points reports pixelSize -1, so it gets no correction; e.g. a rectangle 20 high,
  // a font 14 high and pixel size 13 give top + 3 - 1.
  const int odd = font.pixelSize() > 0 ? font.pixelSize() % 2 : 0;
  return r.top() + (r.height() - fm.height()) / 2 - odd;
}

void DrawCentred(QPainter& p, const QImage& picture, const TspRect& src, const QRect& box) {
  // Integer halves round down: a glyph 9 wide in a box 16 wide starts 3 pixels in.
  const QRect s = src.ToQRect();
  p.drawImage(QPoint(box.left() + (box.width() - s.width()) / 2,
                     box.top() + (box.height() - s.height()) / 2),
              picture, s);
}

// Three parallel two-segment strokes, 7 pixels wide, centred on `c`.
void DrawCheckGlyph(QPainter& p, const QPoint& c, const QColor& color) {
  // Each row k draws a falling stroke of 3 pixels from x - 3 and a rising stroke of 4 pixels from
  // x, spanning x - 3 to x + 3; the three rows stacked give the strokes a thickness of 3.
  for (int k = 0; k < 3; ++k) {
    const int y = c.y() - 1 + k;
    for (int i = 0; i < 3; ++i) p.fillRect(c.x() - 3 + i, y + i - 1, 1, 1, color);
    for (int i = 0; i < 4; ++i) p.fillRect(c.x() + i, y + 1 - i, 1, 1, color);
  }
}

// A right-pointing triangle 4 pixels wide and 7 high with its top-left at (x, y).
void DrawArrowGlyph(QPainter& p, int x, int y, const QColor& color) {
  // Column i is 7 - 2i high starting at y + i (heights 7, 5, 3, 1), so the tip is at (x + 3, y +
  // 3).
  for (int i = 0; i < 4; ++i) p.fillRect(x + i, y + i, 1, 7 - 2 * i, color);
}

void DrawCaption(QPainter& p, const TspMenuItemView& item, const QRect& textRect,
                 const QColor& color) {
  const QFontMetrics fm(p.font());
  const int top = CaptionTop(p.font(), textRect);
  const int baseline = top + fm.ascent();
  p.setPen(color);
  // The clip holds only for the caption; it is restored before the shortcut is drawn, so the
  // shortcut is not clipped.
  p.save();
  p.setClipRect(textRect, Qt::IntersectClip);
  const QString& text = item.Caption.Text;
  const bool rtl = item.RightToLeft;
  const int width = fm.horizontalAdvance(text);
  // Right-to-left captions end at the rectangle's right edge: right 99 and width 40 start the text
  // at 60. The drawing rectangle is one pixel wider than the text.
  const int x = rtl ? textRect.right() + 1 - width : textRect.left();
  // The accelerator is underlined the way every control underlines it: by the toolkit, from
  // the one parse of the caption.
  p.drawText(QRect(x, top, width + 1, fm.height()),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
             ToolkitMnemonicText(item.Caption));
  p.restore();
  if (!item.ShortCut.isEmpty()) {
    // The shortcut is always right-aligned to textRect's right edge and drawn on the caption's
    // baseline.
    const int sx = textRect.right() + 1 - fm.horizontalAdvance(item.ShortCut);
    p.drawText(sx, baseline, item.ShortCut);
  }
}

void DrawMark(QPainter& p, const TspMenuLook& look, const TspMenuItemView& item, const QRect& box,
              const QColor& color) {
  const bool highlighted = item.Highlighted;
  // An item picture takes the place of the check mark; a checked item with a picture gets a
  // one-pixel frame around the picture instead.
  if (item.Image && !item.Image->isNull()) {
    const QImage& image = *item.Image;
    const QRect r(box.left() + (box.width() - image.width()) / 2,
                  box.top() + (box.height() - image.height()) / 2, image.width(), image.height());
    p.drawImage(r.topLeft(), image);
    if (item.Checked) {
      p.setPen(color);
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(-1, -1, 0, 0));
    }
    return;
  }
  if (!item.Checked) return;
  if (look.SkinnedItems) {
    const TspRect& normal = item.Radio ? look.RadioRect : look.CheckRect;
    const TspRect& active = item.Radio ? look.ActiveRadioRect : look.ActiveCheckRect;
    // The active rectangle is used only when the item is highlighted and the skin gives one; an
    // empty rectangle falls through to the drawn glyphs.
    const TspRect& src = highlighted && !active.IsEmpty() ? active : normal;
    if (!src.IsEmpty()) {
      DrawCentred(p, look.ItemPicture, src, box);
      return;
    }
  }
  const QPoint c = box.center();
  if (item.Radio) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The 6 x 6 ellipse starts 2.5 pixels before the centre, so its own centre is c + 0.5, the
    // middle of pixel c; antialiasing is switched off afterwards so the painter's later fills stay
    // unblended.
    p.drawEllipse(QRectF(c.x() - 2.5, c.y() - 2.5, 6, 6));
    p.setRenderHint(QPainter::Antialiasing, false);
  } else {
    DrawCheckGlyph(p, c, color);
  }
}

} // namespace

QImage TspMenuItemPainter::Background(const TspMenuLevelView& level, const TspMenuItemView& item) {
  const TspMenuLook& look = *level.Look;
  const TspMenuImages& images = *level.Images;
  // Frame returns null for Frame 0, so a running animation frame comes first. With morphing, the
  // Highlighted flag is not consulted: a full morph gives the highlighted image, a partial one the
  // step's blend, anything else the normal image.
  if (const QImage frame = images.Frame(item.Frame); !frame.isNull()) return frame;
  if (look.Morphing) {
    if (item.MorphKf >= 1) return images.Item(true);
    if (item.MorphKf > 0 && item.MorphImage) return *item.MorphImage;
    // InactiveTransparent returns null so that the window background shows under normal items.
    return look.InactiveTransparent ? QImage() : images.Item(false);
  }
  if (item.Highlighted) return images.Item(true);
  return look.InactiveTransparent ? QImage() : images.Item(false);
}

void TspMenuItemPainter::PaintSkinned(QPainter& p, const TspMenuLevelView& level,
                                      const TspMenuItemView& item) {
  const TspMenuLook& look = *level.Look;
  const QRect r = item.Rect;
  if (item.Separator) {
    const QImage divider = level.Images->Divider();
    if (!divider.isNull())
      p.drawImage(QPoint(r.left(), r.top() + (r.height() - divider.height()) / 2), divider);
    return;
  }
  const bool hi = item.Highlighted;
  const QImage background = Background(level, item);
  // The header's control image takes the place of the item background; the background is drawn
  // only when the header has no image.
  if (item.Header) {
    // The header control's image, centred in the item when the skin fixes its height.
    const QImage header = level.Images->Header();
    if (!header.isNull())
      p.drawImage(QPoint(r.left(), r.top() + (r.height() - header.height()) / 2), header);
    else if (!background.isNull())
      p.drawImage(r.topLeft(), background);
    p.setFont(look.HeaderFont);
    p.setPen(look.HeaderColor);
    p.drawText(r, Qt::AlignCenter, item.Caption.Text);
    return;
  }
  if (!background.isNull()) p.drawImage(r.topLeft(), background);
  // The text rectangle follows the item's right edge; vertically it is the skin's unless
  // the items have the default height.
  const TspRect& tr = look.TextRect;
  // The text rectangle keeps its distance from the item's right edge: with SkinRect 100 wide and
  // TextRect.Right 90, an item 200 wide gets right = 190.
  const int right = r.width() - (look.SkinRect.Width() - tr.Right);
  // When UseSkinSize set ItemHeight from SkinRect, the skin's vertical text placement applies;
  // otherwise the text takes the item's full height.
  const bool skinHeight = look.ItemHeight == look.SkinRect.Height();
  const QRect t(r.left() + tr.Left, skinHeight ? r.top() + tr.Top : r.top(), right - tr.Left,
                skinHeight ? tr.Height() : r.height());
  const QColor color = !item.Enabled ? look.DisabledFontColor
                       : hi          ? look.ActiveFontColor
                                     : look.FontColor;
  const QColor glyphColor = !look.UseImageColor ? color
                            : hi                ? look.ActiveImageColor
                                                : look.ImageColor;
  // With an ImageRect the picture is placed there, so the caption reserves no image column.
  const int imageColumn = look.ImageRect.IsEmpty() ? level.ImageColumn : 0;
  p.setFont(look.Font);
  DrawCaption(p, item,
              QRect(t.left() + imageColumn, t.top(), t.width() - imageColumn - 16, t.height()),
              color);
  if (item.HasSubMenu) {
    const TspRect& src =
        hi && !look.ActiveArrowRect.IsEmpty() ? look.ActiveArrowRect : look.ArrowRect;
    if (!src.IsEmpty()) {
      const int aw = src.Width();
      // The arrow is centred in a box aw + 5 wide against the text rectangle's right edge.
      DrawCentred(p, look.ItemPicture, src,
                  QRect(t.right() + 1 - aw - 5, t.top(), aw + 5, t.height()));
    } else {
      // The drawn arrow is 4 wide, so starting 7 before the right edge leaves a 3-pixel margin;
      // the -3 centres its 7-pixel height.
      DrawArrowGlyph(p, t.right() + 1 - 7, t.center().y() - 3, glyphColor);
    }
  }
  const QRect box = look.ImageRect.IsEmpty() ? QRect(t.left() + 2, t.top(), ImageSize, t.height())
                                             : look.ImageRect.ToQRect().translated(r.topLeft());
  DrawMark(p, look, item, box, glyphColor);
}

void TspMenuItemPainter::PaintPlain(QPainter& p, const TspMenuLevelView& level,
                                    const TspMenuItemView& item) {
  const TspMenuLook& look = *level.Look;
  const QRect r = item.Rect;
  // The caption column starts after the 16-pixel image plus 3 when some item of the level has a
  // picture, else at 22.
  const int column = level.HasImages ? ImageSize + 3 : 22;
  if (item.Separator) {
    // The plain separator is one line running from the caption column to the item's right edge,
    // one pixel above the middle.
    p.fillRect(QRect(column, r.top() + r.height() / 2 - 1, r.right() + 1 - column, 1),
               SkinColor(kSysBtnShadow));
    return;
  }
  const bool hi = item.Highlighted;
  if (hi) {
    p.fillRect(r, kPlainHighlight);
    p.setPen(SkinColor(kSysBtnShadow));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  const QColor color =
      item.Enabled || item.Header ? SkinColor(kSysWindowText) : SkinColor(kSysBtnShadow);
  if (item.Header) {
    p.setFont(look.HeaderFont);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, item.Caption.Text);
    return;
  }
  p.setFont(look.Font);
  // The caption is measured from the level's window width rather than from the item's rectangle.
  DrawCaption(p, item, QRect(column, r.top(), level.WindowWidth - 19 - column, r.height()), color);
  if (item.HasSubMenu) DrawArrowGlyph(p, r.right() + 1 - 7 - 4, r.center().y() - 3, color);
  // The mark's box runs from the item's left edge to the caption column.
  DrawMark(p, look, item, QRect(r.left(), r.top(), column - r.left(), r.height()), color);
}
