// Painting the page control: frame, tab strip, every tab in its look with its image,
// caption and close button, and the page backgrounds; composed into one image per paint.

#include "skin/controls/page_control_internal.h"
#include "skin/controls/plain_look.h"

#include "skin/controls/color_key.h"
#include "skin/controls/control_image.h"
#include "skin/controls/focus_dots.h"
#include "skin/controls/mnemonic.h"
#include "skin/controls/paint_parent_background.h"
#include "skin/data/record_ref.h"
#include "skin/render/composition.h"
#include "skin/render/draw_helpers.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <algorithm>

using namespace page_control_detail;

namespace {

// A small cross of two diagonals in the middle of `r`.
void DrawCross(QPainter& p, const QRect& r, const QColor& color) {
  // The arm length s is half the shorter side less one, but never below 2; a 16×16 rect gives s =
  // 7, so each diagonal runs 3 pixels either side of the centre, while a 3×3 rect still gets s =
  // 2.
  const int s = std::max(std::min(r.width(), r.height()) / 2 - 1, 2);
  const QPoint c = r.center();
  // The pen change is undone on restore, so the caller's painter keeps its own pen.
  p.save();
  p.setPen(QPen(color, 1));
  p.drawLine(c.x() - s / 2, c.y() - s / 2, c.x() + s / 2, c.y() + s / 2);
  p.drawLine(c.x() - s / 2, c.y() + s / 2, c.x() + s / 2, c.y() - s / 2);
  p.restore();
}

// The image of a horizontal tab turned to its place: left tabs face right, right tabs left.
QImage Oriented(const QImage& image, TspTabPosition position) {
  switch (position) {
  case TspTabPosition::tpLeft:
    // QImage::transformed sizes the result to the rotated bounds, so a 60×22 tab image comes back
    // 22×60 with its origin at the top-left.
    return image.transformed(QTransform().rotate(-90));
  case TspTabPosition::tpRight:
    return image.transformed(QTransform().rotate(90));
  default:
    return image;
  }
}

} // namespace

// --- Painting
// -----------------------------------------------------------------------------------------

QImage TspSkinPageControl::Piece(const QImage& picture, const TspRect& rect, QSize size) {
  return TspSkinImages(FBinding.SkinData()).Piece(picture, rect, size);
}

void TspSkinPageControl::PaintBackgroundPiece(QPainter& p, const QRect& target,
                                              const QRect& paintArea, const QImage* wallpaper) {
  // Only the overlap with the area being painted is filled; with no overlap nothing is drawn.
  const QRect area = target & paintArea;
  if (area.isEmpty()) return;
  const TspDataSkinTabControl* rec = Record();
  const TspSkinData* skin = SkinData();
  auto tile = [&](const QImage& image) {
    if (image.isNull()) return;
    p.save();
    // The brush origin sits at the target's corner, not the area's, so repainting a small part of
    // the target gives the same tile pixels as painting all of it.
    p.setBrushOrigin(target.topLeft());
    p.fillRect(area, QBrush(image));
    p.restore();
  };
  // Uses rec, so it is only called from branches where rec is non-null.
  auto stretchSize = [&](QSize piece, QSize over) {
    return StretchTileSize(rec->stretcheffect, int(rec->stretchtype), piece, over);
  };
  // Order of choice: a given wallpaper, then the skin's background picture, then a plain button
  // fill when there is no record, then the client part of the control's picture, and a plain fill
  // when that picture is missing.
  if (wallpaper) {
    tile(*wallpaper);
  } else if (rec && skin && skin->ValidPictureIndex(rec->bgpictureindex)) {
    const QImage& bg = skin->ActivePictures[size_t(rec->bgpictureindex)];
    const TspRect whole{0, 0, bg.width(), bg.height()};
    tile(Piece(bg, whole, stretchSize(bg.size(), target.size())));
  } else if (!rec) {
    p.fillRect(area, palette().color(QPalette::Button));
  } else if (const QImage* picture = FBinding.Picture(rec->pictureindex)) {
    const TspRect& s = rec->skinrect;
    const TspRect& c = rec->clientrect;
    // The client rect is relative to the skin rect: skinrect Left 10, Top 20 with clientrect {5,
    // 6, 50, 60} gives the source {15, 26, 60, 80}.
    const TspRect piece{s.Left + c.Left, s.Top + c.Top, s.Left + c.Right, s.Top + c.Bottom};
    // Here the stretch size is measured against the whole control's size rather than the target's.
    tile(Piece(*picture, piece, stretchSize(piece.ToQRect().size(), size())));
  } else {
    p.fillRect(area, palette().color(QPalette::Button));
  }
}

void TspSkinPageControl::PaintFrame(QPainter& p) {
  const TspDataSkinTabControl* rec = Record();
  const QImage* picture = rec ? FBinding.Picture(rec->pictureindex) : nullptr;
  const QRect f = FrameRect();
  // Without a picture or with an empty frame nothing is drawn.
  if (!picture || f.width() <= 0 || f.height() <= 0) return;
  TspNinePartGeometry g;
  g.ClientRect = rec->clientrect;
  g.LT = rec->lefttoppoint;
  g.RT = rec->righttoppoint;
  g.LB = rec->leftbottompoint;
  g.RB = rec->rightbottompoint;
  TspStretchFlags flags;
  flags.leftstretch = rec->leftstretch;
  flags.topstretch = rec->topstretch;
  flags.rightstretch = rec->rightstretch;
  flags.bottomstretch = rec->bottomstretch;
  const TspBorderStrips s =
      TspSkinImages(FBinding.SkinData()).BorderStrips(*picture, rec->skinrect, g, flags, f.size());
  // The side strips start below the top strip: for a frame at y 30 with an 8-pixel top strip, left
  // and right are drawn from y 38. With no top strip they start at the frame's top.
  const int top = s.Top.isNull() ? 0 : s.Top.height();
  if (!s.Top.isNull()) p.drawImage(f.topLeft(), s.Top);
  if (!s.Left.isNull()) p.drawImage(f.left(), f.top() + top, s.Left);
  if (!s.Right.isNull())
    p.drawImage(f.left() + f.width() - s.Right.width(), f.top() + top, s.Right);
  // The right and bottom strips are aligned to the frame's far edges by their own width and
  // height.
  if (!s.Bottom.isNull()) p.drawImage(f.left(), f.top() + f.height() - s.Bottom.height(), s.Bottom);
}

void TspSkinPageControl::PaintStripBackground(QPainter& p, const QRect& strip) {
  p.save();
  // IntersectClip keeps the caller's clip and adds the strip, so nothing spills past it; the
  // restore at the end drops both.
  p.setClipRect(strip, Qt::IntersectClip);
  const TspDataSkinTabControl* rec = Record();
  const QImage* picture = rec ? FBinding.Picture(rec->pictureindex) : nullptr;
  // A transparent strip shows the parent even when a picture exists; without a picture the strip
  // gets the button colour.
  if (FTabsBGTransparent || !picture) {
    if (FTabsBGTransparent)
      PaintParentBackground(this, p);
    else
      p.fillRect(strip, palette().color(QPalette::Button));
  } else {
    const TspRect& s = rec->skinrect;
    const TspRect& c = rec->clientrect;
    const TspRect client{s.Left + c.Left, s.Top + c.Top, s.Left + c.Right, s.Top + c.Bottom};
    // The skin's tab background rect is used when it is non-empty, else the frame's client part,
    // computed as in PaintBackgroundPiece.
    const QImage tile = Piece(*picture, Nonempty(rec->tabsbgrect, client), QSize());
    if (!tile.isNull()) {
      // Tiles start at the strip's corner so they line up however much of the strip is repainted.
      p.setBrushOrigin(strip.topLeft());
      p.fillRect(strip, QBrush(tile));
    }
  }
  p.restore();
}

QImage TspSkinPageControl::TabFace(const TspRect& source, QSize size) {
  const TspDataSkinTabControl* rec = Record();
  const QImage* picture = rec ? FBinding.Picture(rec->pictureindex) : nullptr;
  if (!picture || source.IsEmpty() || size.isEmpty()) return QImage();
  // FTabHeight 0 means the tab keeps the skin's height and only its width is stretched between
  // fixed ends; any other height stretches the face both ways.
  const bool fixedHeight = FTabHeight == 0;
  const QColor fill = palette().color(QPalette::Button);
  // The face is built by the lambda only when TspSkinImages asks for it; the list holds the
  // settings the lambda reads besides the picture, source and size, including the fill colour.
  return TspSkinImages(FBinding.SkinData())
      .Image(*picture,
             {TspSkinImages::kTabFaceKind, fixedHeight, rec->tableftoffset, rec->tabrightoffset,
              rec->tabstretcheffect, int(fill.rgb())},
             source, size, [&] {
               QImage face;
               if (fixedHeight) {
                 ComposeHorizontalImage(face, *picture, source, rec->tableftoffset,
                                        rec->tabrightoffset, rec->tabstretcheffect, size.width());
               } else {
                 // In the stretched case the face is first filled with the button colour, then the
                 // picture is stretched with a middle part from the left offset to width minus
                 // right offset and the middle half vertically: a 24-high source keeps rows 6 to
                 // 18 as the stretched band.
                 face = QImage(size, QImage::Format_RGB32);
                 face.fill(fill);
                 const int w = source.Width(), h = source.Height();
                 ComposeStretchedImage(
                     face, *picture, source,
                     TspRect{rec->tableftoffset, h / 4, w - rec->tabrightoffset, h - h / 4}, true);
               }
               return face;
             });
}

void TspSkinPageControl::DrawCloseButton(QPainter& p, const QRect& r, TspSkinTabSheet* page) {
  const TspDataSkinTabControl* rec = Record();
  const QImage* picture = rec ? FBinding.Picture(rec->pictureindex) : nullptr;
  // Pressed counts only while the button is also hot, so dragging off it shows the normal state.
  const bool pressed = page->FClosePressed && page->FCloseHot, hot = page->FCloseHot;
  if (!rec) {
    // With no skin record the cross is white when hot or pressed and black otherwise.
    DrawCross(p, r, hot || pressed ? Qt::white : Qt::black);
    return;
  }
  if (!rec->closebuttonrect.IsEmpty() && picture) {
    // Missing state rects fall back in a chain: active to normal, down to active. A skin with only
    // closebuttonrect draws it in all three states.
    const TspRect active = Nonempty(rec->closebuttonactiverect, rec->closebuttonrect);
    const TspRect down = Nonempty(rec->closebuttondownrect, active);
    const TspRect source = pressed ? down : hot ? active : rec->closebuttonrect;
    QImage piece = picture->copy(source.ToQRect());
    // copy() gives a separate image, so keying out the transparent colour leaves the skin picture
    // untouched.
    if (rec->buttontransparent) KeyOutColor(piece, SkinColor(rec->buttontransparentcolor).rgb());
    p.drawImage(r.topLeft(), piece);
    return;
  }
  // No close button of its own: the skin's small tool button with a cross.
  const TspSkinData* skin = SkinData();
  // A function-local static, built once and shared by every page control.
  static TspControlRecordRef<TspDataSkinButtonControl> toolButton(
      QStringLiteral("resizetoolbutton"));
  const TspDataSkinButtonControl* button = toolButton.Get(skin);
  const QImage* buttonPicture = button ? RecordPicture(*button, skin->ActivePictures) : nullptr;
  // Without the tool button or its picture, a cross in the tab's font colour is all that shows.
  if (!button || !buttonPicture) {
    DrawCross(p, r, SkinColor(rec->fontcolor));
    return;
  }
  // Same fallback chain as the control's own close button: active to normal, down to active.
  const TspRect active = Nonempty(button->activeskinrect, button->skinrect);
  const TspRect source = pressed ? Nonempty(button->downskinrect, active)
                         : hot   ? active
                                 : button->skinrect;
  // Cached: every tab draws one, on every paint.
  p.drawImage(r.topLeft(), TspSkinImages(FBinding.SkinData())
                               .Get(*buttonPicture, ControlGeometry(*button), source, r.size()));
  // The cross is drawn over the tool button in the font colour of the matching state.
  DrawCross(p, r,
            SkinColor(pressed ? button->downfontcolor
                      : hot   ? button->activefontcolor
                              : button->fontcolor));
}

void TspSkinPageControl::DrawTabContent(QPainter& p, int tabIndex, QRect box, bool selected,
                                        bool hot, const QFont& font, const QColor& color) {
  TspSkinTabSheet* page = TabPage(tabIndex);
  if (!page) return;
  const TspDataSkinTabControl* rec = Record();
  if (FShowCloseButtons) {
    // Every tab uses the size of CloseButtonRect(-1). The content box then loses the button, a
    // 2-pixel gap and 3 more pixels when skinned: a 14-pixel button moves a skinned box's right
    // edge left by 19.
    const int size = CloseButtonRect(-1).width();
    DrawCloseButton(p, CloseButtonInBox(box, size, rec != nullptr), page);
    box.setRight(box.right() - size - 2 - (rec ? 3 : 0));
  }
  // The callback replaces caption and image drawing only; the close button is already drawn and
  // the box already narrowed.
  if (OnDrawSkinTab) {
    OnDrawSkinTab(tabIndex, box, selected, hot, p);
    return;
  }
  p.setFont(font);
  p.setPen(color);
  const QFontMetrics fm(font);
  const QImage image = FImages ? FImages->Image(page->FImageIndex) : QImage();
  const QString caption = ToolkitMnemonicText(page->FCaption);
  const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
  // With no image and no extended layout the caption is just centred in the box.
  if (image.isNull() && !FTabExtededDraw) {
    p.drawText(box, Qt::AlignCenter | flags, caption);
    return;
  }
  // An empty caption measures as an empty size, so the placement reserves no room for text.
  const QSize text = caption.isEmpty() ? QSize() : fm.size(flags, caption);
  if (FTabExtededDraw) {
    const TspGlyphCaptionPlacement at = PlaceGlyphAndCaption(
        TspRect::FromQRect(box), image.size(), text, FTabLayout, FTabMargin, FTabSpacing);
    if (!image.isNull()) p.drawImage(at.Glyph.X, at.Glyph.Y, image);
    p.drawText(QRect(at.Caption.X, at.Caption.Y, text.width() + 2, text.height()),
               Qt::AlignCenter | flags, caption);
    return;
  }
  // Reached only with an image: image, 2-pixel gap and text are centred as a group. Box 100 wide
  // at x 0, image 16, text 40 gives a 58-wide group at x 21 and text at x 39.
  const int group = image.width() + 2 + text.width();
  const int x = box.left() + (box.width() - group) / 2;
  const int cy = box.top() + box.height() / 2;
  p.drawImage(x, cy - image.height() / 2, image);
  p.drawText(QRect(x + image.width() + 2, box.top(), text.width() + 1, box.height()),
             Qt::AlignLeft | Qt::AlignVCenter | flags, caption);
}

QImage TspSkinPageControl::TabImage(int tabIndex, bool selected, bool hot, bool focused) {
  const auto& layout = Layout();
  // An index outside the layout gives a null image.
  if (tabIndex < 0 || tabIndex >= int(layout.size())) return QImage();
  // The box is laid out as a horizontal tab, length × item height; it is turned later for side
  // tabs.
  const int length = layout[size_t(tabIndex)].Length, s = ItemHeight();
  const TspDataSkinTabControl* rec = Record();
  const QFont font = TabFont();
  QImage face;
  QColor color;
  QRect box(0, 0, length, s);
  if (rec) {
    const TspRect active = Nonempty(rec->activetabrect, rec->tabrect);
    const TspRect focus = Nonempty(rec->focustabrect, active);
    // Hot unselected tabs use the mouse-in rect when the skin has one; selected and focused use
    // the focus rect (falling back to active, then the normal tab rect); unselected use the normal
    // tab rect; selected without focus use the active rect.
    const TspRect source = hot && !selected && !rec->mouseintabrect.IsEmpty() ? rec->mouseintabrect
                           : selected && focused                              ? focus
                           : !selected                                        ? rec->tabrect
                                                                              : active;
    // A selected tab grows by how much its source is taller than the normal tab: tabrect 22 high
    // and active 25 gives grow 3. With FTabHeight 0 the face simply takes the source's height.
    const int grow = selected ? source.Height() - rec->tabrect.Height() : 0;
    face =
        TabFace(source, FTabHeight == 0 ? QSize(length, source.Height()) : QSize(length, s + grow));
    if (face.isNull()) {
      face = QImage(length, s, QImage::Format_RGB32);
      face.fill(palette().color(QPalette::Button));
    } else {
      // A deep copy, detached from the image TabFace returned, before anything is drawn onto it.
      face = face.copy();
    }
    // The first tab at the strip's left edge joins the frame's corner.
    if (selected && tabIndex == 0 && Horizontal() && TabRect(0).left() == 0) {
      const TspRect corner =
          focused ? Nonempty(rec->tableftbottomfocusrect, rec->tableftbottomactiverect)
                  : rec->tableftbottomactiverect;
      const QImage* picture = FBinding.Picture(rec->pictureindex);
      if (!corner.IsEmpty() && picture) {
        QPainter cp(&face);
        // The corner piece is drawn at the face's bottom-left, sized as in the picture.
        cp.drawImage(0, face.height() - corner.Height(), *picture, corner.Left, corner.Top,
                     corner.Width(), corner.Height());
      }
    }
    color = SkinColor(hot && !selected      ? rec->mouseinfontcolor
                      : selected && focused ? rec->focusfontcolor
                      : !selected           ? rec->fontcolor
                                            : rec->activefontcolor);
    if (!selected && rec->tabrect.Height() != active.Height())
      box.translate(0, 2); // unselected captions sit lower, by the selected tab's overhang
  } else {
    // Plain look: unselected tabs take the button colour or the hot fill; the selected tab takes a
    // fill by focus and a one-pixel frame.
    face = QImage(length, s, QImage::Format_RGB32);
    QPainter fp(&face);
    if (!selected) {
      face.fill(hot ? SkinColor(kPlainHotFill) : palette().color(QPalette::Button));
    } else {
      face.fill(focused ? SkinColor(kPlainDownFill) : SkinColor(kPlainHotFill));
      fp.setPen(SkinColor(kPlainFrame));
      // The rect is shrunk by one so its right and bottom lines fall inside the image.
      fp.drawRect(face.rect().adjusted(0, 0, -1, -1));
    }
    color = palette().color(QPalette::ButtonText);
  }

  const bool bottom = FTabPosition == TspTabPosition::tpBottom;
  if (bottom) {
    // Bottom tabs are the top tabs turned upside down; the item is the image's lower part.
    face = face.mirrored(false, true);
    // The box goes to the image's lower part: a 25-high selected face with item height 22 puts the
    // box at y 3. An unselected box that was moved down 2 is taken 2 back up.
    box.moveTop(face.height() - s - (box.top() > 0 ? 2 : 0));
  }
  const bool turned = !Horizontal();
  // With horizontal text the face is turned before the content is drawn, so the caption stays
  // level and fills the turned face; otherwise it is turned afterwards and the caption turns with
  // the tab.
  if (turned && FTextInHorizontal) {
    face = Oriented(face, FTabPosition);
    box = face.rect();
  }
  {
    // The focus dots are drawn straight onto the image before the painter opens, so the caption
    // lies over them; the braces close that painter before the face is turned or returned.
    if (rec && rec->showfocus && focused && selected)
      DrawFocusDots(face,
                    box.adjusted(rec->focusoffsetx, rec->focusoffsety, -rec->focusoffsetx,
                                 -rec->focusoffsety),
                    color);
    QPainter p(&face);
    DrawTabContent(p, tabIndex, box, selected, hot, font, color);
  }
  if (turned && !FTextInHorizontal) face = Oriented(face, FTabPosition);
  return face;
}

TspSkinLook TspSkinPageControl::Look(const QRect& area) {
  // Each step paints in the control's coordinates onto the image of `area`. Every look covers
  // the whole area, so the image starts unfilled: a page control fills most of a window, and
  // a fill first would double what each paint writes.
  const auto painter = [area](QImage& image, auto paint) {
    // The first step creates the image at the area's size; later steps draw onto the same image.
    // The translation lets each step paint in control coordinates.
    if (image.isNull()) image = QImage(area.size(), QImage::Format_RGB32);
    QPainter p(&image);
    p.translate(-area.topLeft());
    paint(p);
  };
  TspSkinLook look;
  // Reports true only when a skin record could be read.
  look.ReadRecord = [this] {
    ReadSkinRecord();
    return Record() != nullptr;
  };
  look.Skinned = [this, area, painter](QImage& image) {
    painter(image, [&](QPainter& p) {
      // Shows the background only: no frame, strip or tabs.
      if (Layout().empty()) {
        // No tab: the control shows its background only.
        PaintBackgroundPiece(p, rect(), area, nullptr);
        return;
      }
      // The page area needs a background only when no visible active page covers it.
      if (!FActivePage || !FActivePage->isVisible())
        PaintBackgroundPiece(p, PageArea(), area, nullptr);
      PaintFrame(p);
      const QRect strip = StripRect();
      // The strip is skipped when the repainted area misses it.
      if (strip.intersects(area)) PaintStripBackground(p, strip);
    });
  };
  look.Plain = [this, area, painter](QImage& image) {
    painter(image, [&](QPainter& p) {
      p.fillRect(area, palette().color(QPalette::Button));
      // The border is drawn only when there are tabs.
      if (!Layout().empty()) DrawBorderFrame(p);
    });
  };
  look.Over = [this, area, painter](QImage& image) {
    // Tabs are drawn over whichever base look was painted.
    painter(image, [&](QPainter& p) { PaintTabs(p, area); });
  };
  return look;
}

void TspSkinPageControl::PaintTabs(QPainter& p, const QRect& area) {
  const int count = int(Layout().size());
  const bool focused = hasFocus();
  const int selected = TabIndex();
  p.save();
  // With a skin record, unselected tabs are clipped to the strip; the selected tab is drawn after
  // the restore so it may reach past the strip onto the frame.
  if (Record()) p.setClipRect(StripRect(), Qt::IntersectClip);
  for (int i = 0; i < count; ++i) {
    if (i == selected) continue;
    const QRect r = TabRect(i);
    if (!r.intersects(area)) continue;
    p.drawImage(r.topLeft(), TabImage(i, false, i == FHotTab, focused));
  }
  p.restore();
  if (selected >= 0) {
    // The selected tab overlaps the frame, so it comes last.
    const QImage tab = TabImage(selected, true, selected == FHotTab, focused);
    const QRect r = TabRect(selected);
    QPoint at = r.topLeft();
    // Bottom and right selected tabs grow away from their rect, so they are moved back by the
    // growth: rect 22 high and tab 25 high puts the top 3 pixels higher. Top and left tabs grow
    // from their corner and need no shift.
    if (FTabPosition == TspTabPosition::tpBottom) at.ry() -= tab.height() - r.height();
    if (FTabPosition == TspTabPosition::tpRight) at.rx() -= tab.width() - r.width();
    if (QRect(at, tab.size()).intersects(area)) p.drawImage(at, tab);
  }
}

void TspSkinPageControl::DrawBorderFrame(QPainter& p) {
  p.save();
  p.setPen(palette().color(QPalette::Dark));
  // Shrunk by one so the right and bottom lines stay inside the frame rect.
  p.drawRect(FrameRect().adjusted(0, 0, -1, -1));
  p.restore();
}

QImage TspSkinPageControl::PaintImage() {
  // Composes the whole control.
  return SkinLookImage(this, Look(rect()), {}, rect());
}

void TspSkinPageControl::paintEvent(QPaintEvent* event) {
  // Only the part asked for is composed: hot tracking repaints single tabs.
  const QRect area = event->rect() & rect();
  // The area is first cut to the widget, so a paint rect reaching outside it composes no larger
  // image.
  PaintSkinLook(this, Look(area), {}, area);
}
