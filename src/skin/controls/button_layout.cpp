/*
 * Lays out and draws a button face made of a glyph and a caption. CaptionMeasureBox gives the
 * space the glyph cell leaves for the caption, MeasureCaption measures the caption inside that
 * box, PlaceGlyphAndCaption positions glyph and caption in the content rectangle, and DrawCaption
 * draws the caption at its placed point with the same flags. GlyphCellSize and GlyphCellToDraw
 * choose one cell from a horizontal strip of equal glyph cells.
 */
#include "skin/controls/button_layout.h"

#include "skin/controls/mnemonic.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

QSize CaptionMeasureBox(const TspRect& content, QSize glyphCell, TspButtonLayout layout) {
  const bool across =
      layout == TspButtonLayout::blGlyphLeft || layout == TspButtonLayout::blGlyphRight;
  return across ? QSize(content.Width() - glyphCell.width(), content.Height())
                : QSize(content.Width(), content.Height() - glyphCell.height());
}

TspGlyphCaptionPlacement PlaceGlyphAndCaption(const TspRect& content, QSize glyphCell, QSize text,
                                              TspButtonLayout layout, int margin, int spacing) {
  const int gw = glyphCell.width(), gh = glyphCell.height();
  const int tw = text.width(), th = text.height();
  // An empty glyph cell takes no spacing, so the caption alone is centred or set at the margin.
  const int s = glyphCell.isEmpty() ? 0 : spacing;
  const int cx = content.Left + content.Width() / 2;
  const int cy = content.Top + content.Height() / 2;
  // Any margin below -1 counts as -1, which centres glyph and caption together as one block.
  if (margin < -1) margin = -1;

  TspGlyphCaptionPlacement p;
  switch (layout) {
  case TspButtonLayout::blGlyphLeft:
  case TspButtonLayout::blGlyphRight:
    p.Glyph.Y = cy - gh / 2;
    p.Caption.Y = cy - th / 2;
    if (margin == -1) {
      // With gw 16, tw 40, s 4 and cx 50, half is 30: the glyph starts at 20 and the caption at 50
      // + 30 - 40 = 40, which leaves the 4-pixel gap after the glyph's last column at 35.
      const int half = (gw + tw + s) / 2;
      if (layout == TspButtonLayout::blGlyphLeft) {
        p.Glyph.X = cx - half;
        p.Caption.X = cx + half - tw;
      } else {
        p.Caption.X = cx - half;
        p.Glyph.X = cx + half - gw;
      }
    } else if (layout == TspButtonLayout::blGlyphLeft) {
      p.Glyph.X = content.Left + margin;
      p.Caption.X = content.Left + margin + gw + s;
    } else {
      // The glyph sits `margin` pixels in from the right edge, and the caption is placed to its
      // left.
      p.Glyph.X = content.Right - gw - margin;
      p.Caption.X = p.Glyph.X - s - tw;
    }
    break;
  case TspButtonLayout::blGlyphTop:
  case TspButtonLayout::blGlyphBottom:
    p.Glyph.X = cx - gw / 2;
    p.Caption.X = cx - tw / 2;
    if (margin == -1) {
      const int half = (th + gh + s) / 2;
      if (layout == TspButtonLayout::blGlyphTop) {
        p.Glyph.Y = cy - half;
        p.Caption.Y = cy + half - th;
      } else {
        p.Caption.Y = cy - half;
        p.Glyph.Y = cy + half - gh;
      }
    } else if (layout == TspButtonLayout::blGlyphTop) {
      p.Glyph.Y = content.Top + margin;
      p.Caption.Y = p.Glyph.Y + gh + s;
    } else {
      p.Glyph.Y = content.Bottom - gh - margin;
      p.Caption.Y = p.Glyph.Y - s - th;
    }
    break;
  }
  return p;
}

// Returns a 1-based cell: 3 for active and down with at least 3 cells, 4 for active with at least
// 4 cells, 2 for disabled with at least 2 cells, otherwise 1. For example, active and down with 2
// cells falls through to 1 when enabled.
int GlyphCellToDraw(bool active, bool down, bool enabled, int numGlyphs) {
  if (active && down && numGlyphs > 2) return 3;
  if (active && numGlyphs > 3) return 4;
  if (enabled || numGlyphs < 2) return 1;
  return 2;
}

QSize GlyphCellSize(const QImage& strip, int numGlyphs) {
  if (strip.isNull() || numGlyphs < 1) return QSize(0, 0);
  // Integer division drops the remainder: a strip 70 wide with 4 glyphs gives cells 17 wide and
  // ignores the last 2 columns.
  const int w = strip.width() / numGlyphs;
  if (w <= 0) return QSize(0, 0);
  return QSize(w, strip.height());
}

int CaptionTextFlags() {
  return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs |
         Qt::TextShowMnemonic;
}

QSize MeasureCaption(const QFont& font, const QString& caption, QSize box) {
  if (caption.isEmpty()) return QSize(0, 0);
  const QFontMetrics fm(font);
  // The box is clamped to 0 because a glyph cell wider or taller than the content makes
  // CaptionMeasureBox negative.
  return fm
      .boundingRect(QRect(0, 0, std::max(box.width(), 0), std::max(box.height(), 0)),
                    CaptionTextFlags(), ToolkitMnemonicText(caption))
      .size();
}

void DrawCaption(QPainter& painter, const QFont& font, const QString& caption, TspPoint at,
                 QSize text) {
  if (caption.isEmpty()) return;
  // An odd pixel size draws one pixel higher, and the rectangle is two pixels wider than measured.
  const int up = QFontInfo(font).pixelSize() % 2 != 0 ? 1 : 0;
  painter.setFont(font);
  painter.drawText(QRect(at.X, at.Y - up, text.width() + 2, text.height()), CaptionTextFlags(),
                   ToolkitMnemonicText(caption));
}
