/*
 * Paints one row of a skinned list box or combo box into a Format_RGB32 image. ItemLookOf reduces
 * either record to one TspListItemLook. DrawSkinItem picks a face rectangle from the owner-draw
 * state, builds the row's image through Composed, with Compose as the builder, and copies it in
 * with CopyRows. DrawPlainItem fills the row from the palette instead. Both return a text colour
 * and a text rectangle for the row. DrawItemContent and DrawItemText then draw an optional
 * image-list picture and single-line, elided, possibly tab-separated text.
 */
#include "skin/controls/list_item_painter.h"

#include "skin/controls/focus_dots.h"
#include "skin/controls/image_list.h"
#include "skin/controls/plain_look.h"
#include "skin/render/composition.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstring>

// Copies source into target with its top-left at origin, row by row with memcpy, clipped to
// target. Both images must be Format_RGB32, 4 bytes a pixel, or nothing is copied. A negative
// origin skips the source's first columns or rows: origin.x -3 starts each copy at source column
// 3.
void CopyRows(QImage& target, QPoint origin, const QImage& source) {
  if (source.isNull() || target.format() != QImage::Format_RGB32 ||
      source.format() != QImage::Format_RGB32)
    return;
  const int x0 = std::max(0, origin.x()), y0 = std::max(0, origin.y());
  const int x1 = std::min(target.width(), origin.x() + source.width());
  const int y1 = std::min(target.height(), origin.y() + source.height());
  if (x1 <= x0 || y1 <= y0) return;
  // Target 100 wide, origin.x 90 and source 20 wide give x0 90 and x1 100, so 40 bytes of each row
  // are copied.
  const size_t bytes = size_t(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y)
    std::memcpy(target.scanLine(y) + size_t(x0) * 4,
                source.constScanLine(y - origin.y()) + size_t(x0 - origin.x()) * 4, bytes);
}

namespace {

// Fills r, clipped to target, with one colour; only Format_RGB32 targets are filled, so each scan
// line can be treated as an array of QRgb.
void FillRows(QImage& target, const QRect& r, QRgb colour) {
  const QRect c = r & target.rect();
  if (c.isEmpty() || target.format() != QImage::Format_RGB32) return;
  for (int y = c.top(); y <= c.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
    std::fill(line + c.left(), line + c.left() + c.width(), colour);
  }
}

// The item keys that list box and combo box records name alike; only their stretch keys differ.
template <class Record> TspListItemLook SharedItemLook(const Record& r) {
  TspListItemLook l;
  l.itemrect = r.itemrect;
  l.activeitemrect = r.activeitemrect;
  l.focusitemrect = r.focusitemrect;
  l.itemtextrect = r.itemtextrect;
  l.itemleftoffset = r.itemleftoffset;
  l.itemrightoffset = r.itemrightoffset;
  l.fontcolor = r.fontcolor;
  l.activefontcolor = r.activefontcolor;
  l.focusfontcolor = r.focusfontcolor;
  l.showfocus = r.showfocus;
  return l;
}

} // namespace

// A list box record has one stretch flag, used for both the default and the focused face;
// normalstretcheffect keeps its default value here.
TspListItemLook ItemLookOf(const TspDataSkinListBox& r) {
  TspListItemLook l = SharedItemLook(r);
  l.stretcheffect = l.focusstretcheffect = r.stretcheffect;
  return l;
}

// The combo box item flag serves the default face and also the normal face that a skin-height row
// uses when no other state applies; the focused face has its own flag.
TspListItemLook ItemLookOf(const TspDataSkinComboBox& r) {
  TspListItemLook l = SharedItemLook(r);
  l.stretcheffect = l.normalstretcheffect = r.itemstretcheffect;
  l.focusstretcheffect = r.focusitemstretcheffect;
  return l;
}

// Disabled text is the average of the text colour and the picture's pixel at the centre of
// itemrect, so it fades toward the face: text (0,0,0) over (200,100,50) gives (100,50,25). An
// empty rect, or a centre outside the picture, returns the text colour unchanged.
QColor DisabledItemTextColor(const QColor& text, const QImage& picture, const TspRect& itemrect) {
  const QPoint middle(itemrect.Left + itemrect.Width() / 2, itemrect.Top + itemrect.Height() / 2);
  if (itemrect.IsEmpty() || !picture.rect().contains(middle)) return text;
  const QColor back(picture.pixel(middle));
  return QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                (text.blue() + back.blue()) / 2);
}

void DrawItemText(QPainter& p, const QRect& r, const QString& text, const QList<int>& tabWidths,
                  TspTextAlignment alignment) {
  if (r.width() <= 0 || r.height() <= 0 || text.isEmpty()) return;
  const QFontMetrics fm = p.fontMetrics();
  Qt::Alignment align = Qt::AlignVCenter;
  switch (alignment) {
  case TspTextAlignment::taRightJustify:
    align |= Qt::AlignRight;
    break;
  case TspTextAlignment::taCenter:
    align |= Qt::AlignHCenter;
    break;
  default:
    align |= Qt::AlignLeft;
    break;
  }
  // Text without tabs, or with no column widths, is drawn on one line in the requested alignment
  // and elided at the right to fit.
  if (tabWidths.isEmpty() || !text.contains(QLatin1Char('\t'))) {
    p.drawText(r, int(align) | Qt::TextSingleLine, fm.elidedText(text, Qt::ElideRight, r.width()));
    return;
  }
  // Tabbed text is drawn left-aligned in columns whatever the alignment. Column i is tabWidths[i]
  // wide, with negatives counted as 0, and parts past the list take the rest of the row. For r
  // spanning 0..99 with widths {40,30}, three parts start at x 0, 40 and 70, and the third is 30
  // wide.
  const QStringList parts = text.split(QLatin1Char('\t'));
  int x = r.left();
  // The loop stops once x reaches the right edge, so parts that no longer fit are not drawn.
  for (int i = 0; i < parts.size() && x < r.right(); ++i) {
    const int w = i < tabWidths.size() ? std::max(tabWidths[i], 0) : r.right() - x + 1;
    const QRect cell(x, r.top(), std::min(w, r.right() - x + 1), r.height());
    p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fm.elidedText(parts[i], Qt::ElideRight, cell.width()));
    x += w;
  }
}

// A valid image-list picture is drawn at the text rect's left, centred vertically in a row
// itemHeight high measured from y 0; the text then starts 2 pixels past the picture.
void DrawItemContent(QPainter& p, QRect text, int itemHeight, const TspImageList* images,
                     int imageIndex, const QString& s, const QList<int>& tabWidths,
                     TspTextAlignment alignment) {
  if (images && images->ValidIndex(imageIndex)) {
    const QImage& img = images->Images[size_t(imageIndex)];
    if (!img.isNull()) {
      p.drawImage(text.left(), (itemHeight - img.height()) / 2, img);
      text.setLeft(text.left() + img.width() + 2);
    }
  }
  DrawItemText(p, text, s, tabWidths, alignment);
}

// True only when the picture exists, the rect is non-empty and the rect lies wholly within the
// picture.
bool UsableItemRect(const TspRect& r, const QImage* picture) {
  return picture && !r.IsEmpty() && picture->rect().contains(r.ToQRect());
}

namespace {
QImage Compose(const QImage& picture, const TspListItemLook& look, const TspRect& state,
               bool stretch, bool skinItemHeight, QSize size);
} // namespace

// Hands images.Image a key made of the item kind, the stretch and height modes, the text rect's
// edges and the side offsets, together with the state rect, the size and a lambda that builds the
// image with Compose.
QImage TspListItemPainter::Composed(const TspSkinImages& images, const QImage& picture,
                                    const TspListItemLook& look, const TspRect& state, bool stretch,
                                    bool skinItemHeight, QSize size) {
  const TspRect& t = look.itemtextrect;
  return images.Image(picture,
                      {TspSkinImages::kListItemKind, stretch, skinItemHeight, t.Left, t.Top,
                       t.Right, t.Bottom, look.itemleftoffset, look.itemrightoffset},
                      state, size,
                      [&] { return Compose(picture, look, state, stretch, skinItemHeight, size); });
}

namespace {
QImage Compose(const QImage& picture, const TspListItemLook& look, const TspRect& state,
               bool stretch, bool skinItemHeight, QSize size) {
  QImage image;
  // Skin-height rows keep itemleftoffset and itemrightoffset fixed at the ends, and the middle of
  // the face is fitted to the row's width according to the stretch flag.
  if (skinItemHeight) {
    ComposeHorizontalImage(image, picture, state, look.itemleftoffset, look.itemrightoffset,
                           stretch, size.width());
    // A record whose item is not as high as the row it is drawn in (a combo box field of
    // another height) is scaled once here.
    if (!image.isNull() && image.height() != size.height()) image = ScaledPiece(image, size);
  } else {
    // Rows of another height compose the whole state rect onto the row, passing the text rect
    // shrunk by 1 pixel on each side as the client part.
    image = QImage(size, QImage::Format_RGB32);
    const TspRect t = look.itemtextrect;
    const TspRect client{t.Left + 1, t.Top + 1, t.Right - 1, t.Bottom - 1};
    ComposeStretchedImage(image, picture, state, client, true);
  }
  // CopyRows copies only Format_RGB32 images, so any other result is converted here.
  if (!image.isNull() && image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_RGB32);
  return image;
}
} // namespace

// Draws the skinned face of one row at origin in target and returns its text colour and a text
// rect relative to the row.
TspListItemFrame TspListItemPainter::DrawSkinItem(const TspSkinImages& images, QImage& target,
                                                  QPoint origin, QSize size, const QImage& picture,
                                                  const TspListItemLook& look, bool skinItemHeight,
                                                  TspOwnerDrawState state) {
  TspListItemFrame f;
  TspRect rect = look.itemrect;
  bool stretch = look.stretcheffect;
  TColor colour = look.fontcolor;
  bool dots = false;
  const auto useFocusFace = [&] {
    rect = look.focusitemrect;
    stretch = look.focusstretcheffect;
    colour = look.focusfontcolor;
  };
  const auto useActiveFace = [&] {
    rect = look.activeitemrect;
    colour = look.activefontcolor;
  };
  // With skin height, a focused row that is not selected keeps the default face and gets focus
  // dots. A focused, selected row uses the focus face if the skin has one, otherwise the active
  // face. A plain row uses normalstretcheffect.
  if (skinItemHeight) {
    if (state.Focused && !state.Selected) {
      dots = true;
    } else if (state.Focused && state.Selected && !look.focusitemrect.IsEmpty()) {
      useFocusFace();
    } else if (state.Selected && !look.activeitemrect.IsEmpty()) {
      useActiveFace();
    } else {
      stretch = look.normalstretcheffect;
    }
  } else {
    // Otherwise focus takes the focus face whenever one exists and selection takes the active
    // face; dots follow showfocus for any focused row.
    if (state.Focused && !look.focusitemrect.IsEmpty()) {
      useFocusFace();
    } else if (state.Selected && !look.activeitemrect.IsEmpty()) {
      useActiveFace();
    }
    dots = look.showfocus && state.Focused;
  }
  // A state rectangle outside the picture (a damaged skin) could ask for a huge image.
  if (!picture.rect().contains(rect.ToQRect())) rect = look.itemrect;
  // When no face lies inside the picture, nothing is drawn and the whole row becomes the text
  // rect.
  if (!picture.rect().contains(rect.ToQRect())) return {QRect(QPoint(), size), SkinColor(colour)};
  CopyRows(target, origin, Composed(images, picture, look, rect, stretch, skinItemHeight, size));
  f.TextColor = SkinColor(colour);
  // The text rect widens with the row: an itemrect 100 wide in a 160-wide row gives dW 60, so a
  // 70-wide text rect becomes 130 wide.
  const int dW = size.width() - look.itemrect.Width();
  // Skin-height rows keep the text rect's vertical place from the skin; other rows give the text
  // the row's full height.
  if (skinItemHeight)
    f.TextRect = QRect(look.itemtextrect.Left, look.itemtextrect.Top,
                       look.itemtextrect.Width() + dW, look.itemtextrect.Height());
  else
    f.TextRect = QRect(look.itemtextrect.Left, 0, look.itemtextrect.Width() + dW, size.height());
  // Dots are drawn after the face, over the whole row, in the text colour.
  if (dots) DrawFocusDots(target, QRect(origin, size), f.TextColor);
  return f;
}

TspListItemFrame TspListItemPainter::DrawPlainItem(QImage& target, QPoint origin, QSize size,
                                                   const QPalette& palette,
                                                   TspOwnerDrawState state) {
  TspListItemFrame f;
  // Colours come from the palette's Disabled group for disabled rows and from its Active group
  // otherwise.
  const QPalette::ColorGroup group = state.Disabled ? QPalette::Disabled : QPalette::Active;
  const QRect r(origin, size);
  if (state.Selected) {
    FillRows(target, r, palette.color(group, QPalette::Highlight).rgb());
    f.TextColor = palette.color(group, QPalette::HighlightedText);
  } else {
    FillRows(target, r, palette.color(group, QPalette::Base).rgb());
    f.TextColor = palette.color(group, QPalette::Text);
  }
  if (state.Focused) DrawFocusDots(target, r, f.TextColor);
  // The text keeps a 2-pixel margin on each side.
  f.TextRect = QRect(2, 0, size.width() - 4, size.height());
  return f;
}
