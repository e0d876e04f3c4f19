// The data grid's cells: the indicator with its glyphs, the titles and the data cells, from
// the record's cell images or in the plain look.
#include "skin/controls/db_grid.h"

#include "skin/controls/plain_look.h"
#include "skin/data/skin_data.h"
#include "store/table_cursor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

// The glyphs, 6 x 11, '#' black.
const char* const kGlyphs[5][11] = {
    // arrow: row r has min(r, 10 - r) + 1 pixels from the left
    {"#     ", "##    ", "###   ", "####  ", "##### ", "######", "##### ", "####  ", "###   ",
     "##    ", "#     "},
    // edit: an I-beam
    {"      ", "## ## ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ", "  #   ",
     "## ## ", "      "},
    // insert: an asterisk
    {"      ", "      ", "  #   ", "# # # ", " ###  ", "#####", " ###  ", "# # # ", "  #   ",
     "      ", "      "},
    // multi-dot: a round dot
    {"      ", "      ", "      ", " ##   ", "####  ", "####  ", " ##   ", "      ", "      ",
     "      ", "      "},
    // multi-arrow: an arrow outline
    {"#     ", "##    ", "# #   ", "#  #  ", "#   # ", "#    #", "#   # ", "#  #  ", "# #   ",
     "##    ", "#     "},
};

// Each row is read up to its terminating null, so a shorter row leaves its remaining pixels
// transparent; only '#' is painted.
QImage GlyphImage(const char* const rows[11]) {
  QImage image(6, 11, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 6 && rows[y][x]; ++x)
      if (rows[y][x] == '#') image.setPixel(x, y, qRgb(0, 0, 0));
  return image;
}

// The three strokes of the plain check box's mark, from (x, y).
void DrawPlainCheck(QPainter& p, int x, int y, const QColor& colour) {
  p.setPen(colour);
  // Three parallel strokes, each one pixel above the last: at (0, 0) the first is (0, 5), (1, 6),
  // then the rising line (2, 7), (3, 6), (4, 5), (5, 4), (6, 3).
  for (int k = 0; k < 3; ++k) {
    const int a = y - k + 5;
    p.drawPoint(x, a);
    p.drawPoint(x + 1, a + 1);
    for (int i = 0; i < 5; ++i) p.drawPoint(x + 2 + i, a + 2 - i);
  }
}

// The image with its bottom-left pixel's colour left out.
QImage KeyedImage(const QImage& source) {
  // Converting to ARGB32 lets each scan line be read as QRgb values; a null image is returned as
  // it is.
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return image;
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
  }
  return image;
}

// The part of `text` that can show in `width` pixels with `alignment`: no character is
// narrower than a pixel but marks that join others, so twice as many characters as pixels
// keep every visible one, taken from the end the alignment shows. A value of any length
// then costs one cell's worth of measuring and drawing.
QString ShowablePart(const QString& text, int width, TAlignment alignment) {
  // A 100-pixel cell keeps 216 characters; a negative width counts as zero and keeps 16.
  const qsizetype keep = 2 * qsizetype(std::max(width, 0)) + 16;
  if (text.size() <= keep) return text;
  if (alignment == TAlignment::taRightJustify) return text.right(keep);
  // Centred text keeps the middle slice: 1000 characters with 216 kept start at index 392.
  if (alignment == TAlignment::taCenter) return text.mid((text.size() - keep) / 2, keep);
  return text.left(keep);
}

} // namespace

const TspImageList& TspSkinCustomDBGrid::BuiltinIndicators() {
  // Built on first use and shared by every grid; the images follow the table's order, which
  // DrawIndicatorCell's glyph numbers index.
  static TspImageList list;
  if (list.Images.empty())
    for (const auto& rows : kGlyphs) list.Images.push_back(GlyphImage(rows));
  return list;
}

bool TspSkinCustomDBGrid::RowMarked(int record) const {
  if (!(FOptions & dgMultiSelect) || FSelectedRows.Count() == 0) return false;
  const TTableCursor* cursor = DataSet();
  // record counts from the first buffered row, and FirstRow turns it into a row of the cursor.
  const int row = FDataLink.FirstRow() + record;
  if (!cursor || row < 0 || row >= cursor->RecordCount()) return false;
  // Rows are told apart by their key, as the cursor's bookmarks are.
  const int key = cursor->FieldIndex(QStringLiteral("ID"));
  // A data set without an ID field marks no row.
  return key >= 0 && FSelectedRows.Contains(cursor->FieldAtRow(row, key));
}

void TspSkinCustomDBGrid::DrawCell(QPainter& p, int col, int row, const QRect& rect,
                                   TGridDrawState state) {
  // k and r are the data column and the record within the buffer; a negative k is the indicator
  // column and a negative r the title row.
  const int k = col - FIndicatorOffset;
  const int r = row - FTitleOffset;
  if (k < 0) {
    if (r < 0) {
      // The corner: the plain title look.
      const QImage image = CellImage(true, false, rect.size(), nullptr);
      if (!image.isNull()) p.drawImage(rect.topLeft(), image);
      return;
    }
    DrawIndicatorCell(p, r, rect);
    return;
  }
  if (k >= FColumns.Count()) {
    // Columns past the defined ones are filled with the skin's background, or the grid's colour
    // without a skin.
    p.fillRect(rect, SkinColor(GridRecord() ? GridRecord()->bgcolor : Color()));
    return;
  }
  const TspColumn& column = *FColumns[k];
  // A column that is not showing draws nothing.
  if (!column.Showing()) return;
  if (r < 0) {
    DrawTitleCell(p, column, rect);
    return;
  }
  DrawDataCell(p, col, r, rect, state);
}

void TspSkinCustomDBGrid::DrawIndicatorCell(QPainter& p, int record, const QRect& rect) {
  const TspDataSkinGridControl* rec = GridRecord();
  int glyph = -1;
  const TTableCursor* cursor = DataSet();
  // Only the active record or a marked one within the buffered records gets a glyph; -1 means
  // none.
  if (cursor && record < FDataLink.RecordCount()) {
    const bool active = record == FDataLink.ActiveRecord();
    const bool marked = RowMarked(record);
    if (active || marked) {
      switch (cursor->State()) {
      case TDataSetState::dsBrowse:
        // Browsing shows the active and marked row as 4, a marked row as 3 and the active row as
        // 0; editing and inserting show 1 and 2 whichever row it is.
        glyph = active && marked ? 4 : marked ? 3 : 0;
        break;
      case TDataSetState::dsEdit:
        glyph = 1;
        break;
      case TDataSetState::dsInsert:
        glyph = 2;
        break;
      default:
        glyph = 0;
        break;
      }
    }
  }
  // The grid's own image list replaces the built-in glyphs.
  const TspImageList& glyphs = FIndicatorImageList ? *FIndicatorImageList : BuiltinIndicators();
  const QImage image = glyph >= 0 ? glyphs.Image(glyph) : QImage();
  if (rec) {
    QRect text;
    // CellImage fills text with the image's text area, which the glyph is centred in once moved to
    // where the image is drawn: a 20-pixel area at x 0 puts a 6-pixel glyph at x 7.
    const QImage cell = CellImage(true, false, rect.size(), &text);
    if (!cell.isNull()) p.drawImage(CellImageAt(rect, cell), cell);
    if (!image.isNull()) {
      text.translate(CellImageAt(rect, cell));
      p.drawImage(text.left() + text.width() / 2 - image.width() / 2,
                  text.top() + text.height() / 2 - image.height() / 2, image);
    }
    return;
  }
  const bool both = (FOptions & dgColLines) && (FOptions & dgRowLines);
  // With both kinds of grid lines the border drawn below takes one pixel, so the inset is 1;
  // otherwise 2.
  const int frame = both ? 1 : 2;
  p.fillRect(rect, SkinColor(FixedColor()));
  if (!image.isNull()) {
    const int y = rect.top() + (rect.height() - image.height()) / 2;
    // Read from the right, the arrow points left from the cell's left edge.
    if (layoutDirection() == Qt::RightToLeft)
      p.drawImage(rect.left() + frame, y, image.mirrored(true, false));
    else
      p.drawImage(rect.right() + 1 - image.width() - frame, y, image);
  }
  if (both) {
    // The border is drawn darkened from the fixed colour.
    p.setPen(SkinColor(DarkenColor(ColorToRGB(FixedColor()), 20)));
    p.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void TspSkinCustomDBGrid::DrawTitleCell(QPainter& p, const TspColumn& column, const QRect& rect) {
  const TspDataSkinGridControl* rec = GridRecord();
  if (rec) {
    QRect text;
    const QImage cell = CellImage(true, false, rect.size(), &text);
    if (!cell.isNull()) p.drawImage(CellImageAt(rect, cell), cell);
    QFont font = HeaderFont(&column);
    TColor bg = column.Title().Color();
    // The handler may change the font the title is drawn with.
    if (OnGetCellParam) OnGetCellParam(this, const_cast<TspColumn*>(&column), gdFixed, bg, font);
    p.setFont(font);
    p.setPen(SkinColor(rec->fixedfontcolor));
    DrawCellText(p, text.translated(CellImageAt(rect, cell)), 0, column.Title().Caption(),
                 column.Title().Alignment(), true, QColor());
    return;
  }
  const bool both = (FOptions & dgColLines) && (FOptions & dgRowLines);
  const int frame = both ? 1 : 2;
  const TColor colour = column.Title().Color();
  p.fillRect(rect, SkinColor(colour));
  p.setFont(column.Title().Font());
  p.setPen(SkinColor(column.Title().FontColor()));
  QRect area = rect;
  // An expanded column's title leaves room for a scroll bar's width on the right.
  if (column.Expanded())
    area.setRight(area.right() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  // With both kinds of lines the text stays one pixel inside the drawn border.
  DrawCellText(p, both ? area.adjusted(1, 1, -1, -1) : area, frame, column.Title().Caption(),
               column.Title().Alignment(), true, QColor());
  if (both) {
    p.setPen(SkinColor(DarkenColor(ColorToRGB(colour), 20)));
    p.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void TspSkinCustomDBGrid::DrawDataCell(QPainter& p, int col, int record, const QRect& rect,
                                       TGridDrawState state) {
  const TspDataSkinGridControl* rec = GridRecord();
  // DrawCell has already checked that this column exists and is showing.
  const TspColumn* column = FColumns[col - FIndicatorOffset];
  const TTableCursor* cursor = DataSet();
  QFont font = DataFont(column);
  TColor bg = rec ? rec->bgcolor : column->Color();
  // Rows past the buffered records get the background only.
  if (!cursor || record >= FDataLink.RecordCount()) {
    p.fillRect(rect, SkinColor(bg));
    return;
  }
  const bool focused = GridFocused();
  const bool editing = EditorShowing();
  const bool selected = state & gdSelected;
  // Marked rows always highlight; the selected cell only when the grid is focused or always shows
  // its selection, and not under an open editor unless whole rows are selected.
  const bool highlight =
      RowMarked(record) || (selected && ((FOptions & dgAlwaysShowSelection) || focused) &&
                            (!editing || (FOptions & dgRowSelect)));
  // The handler may change the background and font before anything is drawn.
  if (OnGetCellParam) OnGetCellParam(this, const_cast<TspColumn*>(column), state, bg, font);
  const int field = column->FieldIndex();
  const TFieldKind kind = field >= 0 ? cursor->FieldKind(field) : TFieldKind::Other;
  const QVariant value = FDataLink.Value(record, field);
  const QString text = CellText(record, *column);
  p.setFont(font);

  if (DefaultDrawing()) {
    QRect textRect;
    bool onImage = false;
    QColor textColour;
    if (rec) {
      // The focus look is for the focused cell, or for every cell of the selected row with row
      // select.
      const bool focusLook =
          focused && ((state & gdFocused) || (selected && (FOptions & dgRowSelect)));
      if (focusLook || selected || highlight) {
        // A null cell image falls back to the plain fill below, keeping the focus or selection
        // text colour.
        const QImage cell = CellImage(false, focusLook, rect.size(), &textRect);
        if (!cell.isNull()) {
          p.drawImage(CellImageAt(rect, cell), cell);
          onImage = true;
          textRect.translate(CellImageAt(rect, cell));
        }
        textColour = SkinColor(focusLook ? rec->focusfontcolor : rec->selectfontcolor);
        if (OnGetCellParam) OnGetCellParam(this, const_cast<TspColumn*>(column), state, bg, font);
      }
      if (!onImage) {
        const TspRect& tr = rec->celltextrect;
        const TspRect& sel = rec->selectcellrect;
        if (!Transparent()) p.fillRect(rect, SkinColor(bg));
        // The insets of the cell images' text rectangle, on the mirrored sides when read
        // from the right.
        int inLeft = tr.Left, inRight = sel.Width() - tr.Right;
        if (layoutDirection() == Qt::RightToLeft) std::swap(inLeft, inRight);
        // A 100 x 20 cell at (0, 0) with a text rectangle of 3, 2, 97, 18 inside a 100 x 20
        // selection image gives insets of 3, so the text spans x 3 to 96 and y 2 to 17.
        textRect =
            QRect(QPoint(rect.left() + inLeft, rect.top() + tr.Top),
                  QPoint(rect.right() - inRight, rect.bottom() + 1 + tr.Bottom - sel.Height() - 1));
        // textColour is still a default QColor unless the selection branch set it, so only then
        // does the skin's font colour apply.
        if (textColour == QColor()) textColour = SkinColor(rec->fontcolor);
      }
    } else {
      textRect = rect;
      if (highlight) {
        // The plain look highlights in the system highlight colours.
        bg = clHighlight;
        textColour = SkinColor(clHighlightText);
      } else {
        textColour = isEnabled() ? SkinColor(clWindowText) : SkinColor(clGrayText);
      }
      if (!Transparent() || highlight) p.fillRect(rect, SkinColor(bg));
      FFocusDotsColor = textColour;
    }
    p.setPen(textColour);
    if (kind == TFieldKind::Boolean) {
      // A null value shows as unchecked.
      DrawBooleanMark(p, rect, !value.isNull() && value.toBool(), rec != nullptr, textColour);
    } else {
      // The text's background is left unfilled over a cell image, in a transparent grid or over a
      // skin background picture.
      const bool transparentText =
          onImage || Transparent() ||
          (rec && SkinData() && SkinData()->ValidPictureIndex(rec->bgpictureindex));
      // The plain look indents the text 2 pixels beyond DrawCellText's own indent.
      DrawCellText(p, textRect, rec ? 0 : 2, text, column->Alignment(), transparentText,
                   SkinColor(bg));
    }
  }
  // OnDrawDataCell is raised only while the columns are in their default state, OnDrawColumnCell
  // always; both come after the default drawing, or alone when it is off.
  if (OnDrawDataCell && FColumns.State() == TspDBGridColumnsState::csDefault)
    OnDrawDataCell(this, p, rect, field, state);
  if (OnDrawColumnCell)
    OnDrawColumnCell(this, p, rect, col - FIndicatorOffset, const_cast<TspColumn*>(column), state);
}

void TspSkinCustomDBGrid::DrawBooleanMark(QPainter& p, const QRect& area, bool value, bool skinned,
                                          const QColor& colour) {
  const int cx = area.left() + area.width() / 2, cy = area.top() + area.height() / 2;
  if (!skinned) {
    // The plain mark is drawn only when checked, 4 pixels up and left of the cell's centre.
    if (value) DrawPlainCheck(p, cx - 4, cy - 4, colour);
    return;
  }
  // The skin's check box images; a skin without the record shows no mark.
  const TspSkinData* data = SkinData();
  const TspDataSkinCheckRadioControl* box = FCheckBoxRecord.Get(data);
  // No check box record or no valid picture leaves the cell without a mark.
  if (!box || !data->ValidPictureIndex(box->pictureindex)) return;
  const TspRect& r = value ? box->checkimagerect : box->uncheckimagerect;
  if (r.IsEmpty()) return;
  const QImage& picture = data->ActivePictures[size_t(box->pictureindex)];
  // The keyed copy is made only when the cache has no image for this picture, kind and rectangle.
  const QImage mark =
      ImageCache().Image(picture, {TspSkinImages::kGridMarkKind}, r, QSize(r.Width(), r.Height()),
                         [&] { return KeyedImage(picture.copy(r.ToQRect())); });
  p.drawImage(cx - mark.width() / 2, cy - mark.height() / 2, mark);
}

void TspSkinCustomDBGrid::DrawCellText(QPainter& p, const QRect& rect, int dx, const QString& text,
                                       TAlignment alignment, bool transparent,
                                       const QColor& background) {
  // An empty rectangle draws nothing, not even the background.
  if (rect.isEmpty()) return;
  if (!transparent && background.isValid()) p.fillRect(rect, background);
  if (text.isEmpty()) return;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  // Right to left swaps left and right justification; centred text stays centred.
  if (rtl && alignment != TAlignment::taCenter)
    alignment = alignment == TAlignment::taLeftJustify ? TAlignment::taRightJustify
                                                       : TAlignment::taLeftJustify;
  const QString shown = ShowablePart(text, rect.width(), alignment);
  const QFontMetrics fm(p.font());
  const int tw = fm.horizontalAdvance(shown);
  // Left-aligned text starts 2 pixels plus dx in, right-aligned ends 3 pixels from the right edge,
  // and centred text ignores dx: in a 100-pixel cell at x 10, 40-pixel text centres at x 40 or
  // right-aligns at x 67.
  int x = rect.left() + dx + 2;
  if (alignment == TAlignment::taRightJustify) x = rect.right() + 1 - tw - 3;
  if (alignment == TAlignment::taCenter) x = rect.left() + rect.width() / 2 - tw / 2;
  int y = rect.top() + rect.height() / 2 - fm.height() / 2;
  // Fonts with an odd pixel size are drawn one pixel higher.
  if (p.font().pixelSize() > 0 && p.font().pixelSize() % 2 == 1) --y;
  p.save();
  // Clipping keeps long text inside its cell; save and restore take the clip off again for the
  // next cell.
  p.setClipRect(rect, Qt::IntersectClip);
  p.drawText(x, y + fm.ascent(), shown);
  p.restore();
}
