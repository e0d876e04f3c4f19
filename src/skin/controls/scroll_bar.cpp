/*
 * Implements a skinned scroll bar that lays out two arrow buttons, a track and a thumb, either
 * from a skin record's rectangles or from a fixed plain geometry, and clamps its position through
 * ClampPosition. UpdateLayout recomputes the part rectangles and the thumb's travel from the
 * current size and values; both painting paths and the press and hover paths call it first, so hit
 * tests use fresh rectangles. A press on a button or the track steps at once and then auto-repeats
 * through FTimer, while a press on the thumb starts a drag that maps the mouse offset back to a
 * position. Position changes made through StepTo fire OnChange, while SetScrollParams and
 * SetPositionQuiet change the position without notice. Disabling or hiding the bar cancels any
 * capture, repeat and hover.
 */
#include "skin/controls/scroll_bar.h"

#include "skin/controls/color_key.h"
#include "skin/controls/plain_look.h"
#include "skin/data/record_check.h"
#include "skin/render/composition.h"
#include "skin/render/draw_helpers.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Nearest integer, halves to the even neighbour (the rounding of the thumb arithmetic).
qint64 RoundEven(double v) {
  // Halves go to the even neighbour for negatives too: -2.5 has floor -3 and rest 0.5, and -3 % 2
  // is -1, so the result is -2; 2.5 gives 2 and 3.5 gives 4.
  const double f = std::floor(v);
  const double rest = v - f;
  const qint64 i = qint64(f);
  if (rest > 0.5) return i + 1;
  if (rest < 0.5) return i;
  return (i % 2 == 0) ? i : i + 1;
}

// Saturates a 64-bit intermediate into int range, so sums such as Max - PageSize + 1, computed in
// qint64, never wrap when stored back into an int field.
int ToInt(qint64 v) {
  return int(
      std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int kPlainButton = 17; // length of the plain look's arrow buttons (frame included)
// Fixed thumb length of the plain look, which is also its minimum when a page size is set.
constexpr int kPlainThumb = 16;

} // namespace

// The bar starts horizontal, 200 x 19 and unfocusable; mouse tracking lets hover light parts
// without a button held.
TspSkinScrollBar::TspSkinScrollBar(QWidget* parent) : TspSkinCustomControl(parent) {
  SetSkinDataName(QStringLiteral("hscrollbar"));
  SetDefaultHeight(19);
  resize(200, 19);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  FTimer.setTimerType(Qt::PreciseTimer);
  connect(&FTimer, &QTimer::timeout, this, [this] { RepeatTick(); });
}

TspSkinScrollBar::~TspSkinScrollBar() = default;

// --- Properties ------------------------------------------------------------------------------

void TspSkinScrollBar::SetKind(TspScrollBarKind value) {
  // Turning the bar swaps its default width and height and its current size, and swaps a standard
  // horizontal or vertical record name for the other; any other name is kept.
  if (value == FKind) return;
  FKind = value;
  const int dw = DefaultWidth(), dh = DefaultHeight();
  SetDefaultWidth(dh);
  SetDefaultHeight(dw);
  auto swapName = [](const QString& name) {
    if (name == QLatin1String("hscrollbar")) return QStringLiteral("vscrollbar");
    if (name == QLatin1String("vscrollbar")) return QStringLiteral("hscrollbar");
    return name;
  };
  // With Both on, the name in use is the Both record's, so the name swapped is the saved one that
  // SetBoth restores.
  if (FBoth)
    FSavedSkinDataName = swapName(FSavedSkinDataName);
  else
    SetSkinDataName(swapName(SkinDataName()));
  resize(height(), width());
  if (SkinData())
    ApplySkin();
  else
    update();
}

qint64 TspSkinScrollBar::ClampPosition(qint64 value) const {
  // With Min 0, Max 99 and PageSize 10 the highest position is 90, so the page then covers 90 ..
  // 99; with PageSize 0 the highest position is Max itself.
  const qint64 hi = FPageSize != 0 ? qint64(FMax) - FPageSize + 1 : qint64(FMax);
  // The lower end wins when a page larger than the range leaves no room.
  return std::max<qint64>(FMin, std::min(value, hi));
}

void TspSkinScrollBar::SetMin(int value) {
  FMin = value;
  // Only the lower end is enforced here; the position is not checked against Max.
  if (FPosition < FMin) FPosition = FMin;
  update();
}

void TspSkinScrollBar::SetMax(int value) {
  FMax = value;
  // Pulled back to the last position the page leaves; never below Min.
  FPosition = ToInt(ClampPosition(FPosition));
  update();
}

void TspSkinScrollBar::SetPosition(int value) {
  StepTo(value);
}

void TspSkinScrollBar::StepTo(qint64 value) {
  const int c = ToInt(ClampPosition(value));
  if (c == FPosition) return;
  FPosition = c;
  update();
  if (OnChange) OnChange(this);
}

// With Min 0, Max 99 and Position 95 the check reads 100 >= value + 95, so a page of 5 is kept and
// a page of 6 is refused; a negative page is refused too. No OnChange fires and the position is
// not re-clamped.
void TspSkinScrollBar::SetPageSize(int value) {
  // A page must fit in the range beside the current position; otherwise the old one stays.
  if (value >= 0 && qint64(FMax) - FMin + 1 >= qint64(value) + (qint64(FPosition) - FMin))
    FPageSize = value;
  update();
}

void TspSkinScrollBar::SetSmallChange(int value) {
  FSmallChange = value;
  update();
}

void TspSkinScrollBar::SetLargeChange(int value) {
  FLargeChange = value;
  update();
}

// Sets the whole range at once, without the page check of SetPageSize and without OnChange, so a
// caller mirroring another control does not hear its own update; a negative page becomes 0 and the
// position is clamped to the new range.
void TspSkinScrollBar::SetScrollParams(int min, int max, int pageSize, int position) {
  FMin = min;
  FMax = max;
  FPageSize = std::max(0, pageSize);
  FPosition = ToInt(ClampPosition(position));
  update();
}

// Moves the position as SetPosition does, but fires no OnChange.
void TspSkinScrollBar::SetPositionQuiet(int value) {
  FPosition = ToInt(ClampPosition(value));
  update();
}

// While Both is on, the bar uses FBothSkinDataName and keeps the previous name in
// FSavedSkinDataName for when Both is turned off.
void TspSkinScrollBar::SetBoth(bool value) {
  if (value == FBoth) return;
  FBoth = value;
  if (value) {
    FSavedSkinDataName = SkinDataName();
    SetSkinDataName(FBothSkinDataName);
  } else {
    SetSkinDataName(FSavedSkinDataName);
  }
  if (SkinData())
    ApplySkin();
  else
    update();
}

// A new Both name takes effect at once only while Both is on; otherwise it waits for SetBoth.
void TspSkinScrollBar::SetBothSkinDataName(const QString& value) {
  FBothSkinDataName = value;
  if (!FBoth) return;
  SetSkinDataName(value);
  if (SkinData())
    ApplySkin();
  else
    update();
}

void TspSkinScrollBar::SetBothMarkerWidth(int value) {
  // Negative widths are ignored; the width is cut from the right end of the plain horizontal
  // layout.
  if (value < 0) return;
  FBothMarkerWidth = value;
  update();
}

// Dropping focusability also drops any focus the bar holds, which ends the pressed thumb look of a
// focused bar.
void TspSkinScrollBar::SetCanFocused(bool value) {
  FCanFocused = value;
  setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
  if (!value && hasFocus()) clearFocus();
  update();
}

// --- Layout ------------------------------------------------------------------------------------

void TspSkinScrollBar::UpdateLayout() {
  const TspDataSkinScrollBarControl* rec = RecordIndex() != -1 ? ScrollRecord() : nullptr;
  const int w = width(), h = height();
  // Builds a QRect from left, top, right and bottom edges, with right and bottom exclusive.
  auto r = [](int l, int t, int rr, int b) { return QRect(l, t, rr - l, b - t); };
  QRect nearButton, farButton;
  if (!rec) {
    // Plain look: 17-pixel buttons at each end inside a one-pixel border, with the track between
    // them.
    if (Vertical()) {
      nearButton = r(1, 1, w - 1, kPlainButton);
      farButton = r(1, h - kPlainButton, w - 1, h - 1);
      FTrack = r(1, kPlainButton, w - 1, h - kPlainButton);
    } else {
      // With Both on, the horizontal bar leaves FBothMarkerWidth pixels free at its right end.
      const int l = w - (FBoth ? FBothMarkerWidth : 0);
      nearButton = r(1, 1, kPlainButton, h - 1);
      farButton = r(l - kPlainButton, 1, l - 1, h - 1);
      FTrack = r(kPlainButton, 1, l - kPlainButton, h - 1);
    }
  } else {
    // The record's rectangles lie in its skin rectangle; the far end moves with the length.
    const int delta = Vertical() ? h - rec->skinrect.Height() : w - rec->skinrect.Width();
    // Example: a skin rectangle 100 wide drawn 250 wide gives delta 150, so the track's right edge
    // grows by 150.
    TspRect track = rec->trackarea;
    if (Vertical())
      track.Bottom += delta;
    else
      track.Right += delta;
    FTrack = track.ToQRect();
    // A button at or past the record's split point belongs to the far end and moves by delta,
    // while the others stay put; in the example above, a button at Left 83 with the split at 80
    // moves to 233.
    auto place = [&](TspRect b) {
      if (Vertical() && b.Top >= rec->leftbottompoint.Y) {
        b.Top += delta;
        b.Bottom += delta;
      } else if (!Vertical() && b.Left >= rec->righttoppoint.X) {
        b.Left += delta;
        b.Right += delta;
      }
      return b.ToQRect();
    };
    // The up button is the far one (right or bottom) and the down button the near one, which
    // matches StepUpButton adding SmallChange.
    farButton = place(rec->upbuttonrect);
    nearButton = place(rec->downbuttonrect);
  }
  // A bar shorter than its two buttons would give a negative track; holding the size at zero makes
  // the travel below come out as zero.
  if (FTrack.width() < 0) FTrack.setWidth(0);
  if (FTrack.height() < 0) FTrack.setHeight(0);

  // Thumb length along the track.
  const int n = Vertical() ? FTrack.height() : FTrack.width();
  // range counts positions inclusively, so Min 0 and Max 99 give 100; ratio is the share of the
  // range one page covers.
  const qint64 range = qint64(FMax) - FMin + 1;
  const double ratio = range == 0 ? 0.0 : double(FPageSize) / double(range);
  qint64 t;
  int across = 0;
  if (!rec) {
    // Plain example: a track of 166 and a page of 10 out of 100 give 16.6, which rounds to 17 and
    // is above the minimum of 16.
    t = FPageSize == 0 ? kPlainThumb : std::max<qint64>(kPlainThumb, RoundEven(n * ratio));
  } else {
    const TspRect& tr = rec->thumbrect;
    int m = rec->thumbminsize;
    // A record minimum of 0 falls back to the thumb picture's own length; with no page the thumb
    // takes thumbminpagesize, or else that minimum.
    if (m == 0) m = Vertical() ? tr.Height() : tr.Width();
    if (FPageSize == 0)
      t = rec->thumbminpagesize != 0 ? rec->thumbminpagesize : m;
    else
      t = std::max<qint64>(RoundEven(n * ratio), m);
    across = Vertical() ? tr.Width() : tr.Height();
  }
  // A thumb longer than the whole bar shows no more than the bar: a minimum size the skin
  // gives in the millions would otherwise compose an image that long.
  const int along = Vertical() ? height() : width();
  // Halving and then doubling makes the length even, so the 17 of the plain example becomes 16
  // with half 8; the length is also capped at the bar's own length.
  const int half = ToInt(std::clamp<qint64>(t, 0, std::max(along, 0)) / 2);
  FThumbLength = 2 * half;

  // Where the thumb stands within its travel.
  double f;
  // Without a page the fraction runs over Min .. Max; with a page it runs over the positions
  // ClampPosition allows, Min .. Max - PageSize + 1.
  if (FPageSize == 0) {
    f = FMax == FMin ? 0.0 : double(qint64(FPosition) - FMin) / double(qint64(FMax) - FMin);
  } else {
    const qint64 den = qint64(FMax) + 1 - FPageSize - FMin;
    // A page that fills the whole range leaves no travel; a vertical thumb then sits at the top
    // and a horizontal one at the right end.
    f = den <= 0 ? (Vertical() ? 0.0 : 1.0) : double(qint64(FPosition) - FMin) / double(den);
  }
  f = std::clamp(f, 0.0, 1.0);
  // Example: a track of 166 and half 8 give travel 150; with Min 0, Max 99, page 10 and position
  // 45 the fraction is 45 / 90 = 0.5, so the thumb starts 75 pixels into the track.
  const int travel = std::max(0, n - 2 * half);
  FThumbOffset = ToInt(RoundEven(f * travel));
  const int start = Vertical() ? FTrack.top() : FTrack.left();
  // FTravelFirst and FTravelLast are the two ends of travel for the thumb's centre; mouseMoveEvent
  // takes their difference as the drag's span in pixels.
  FTravelFirst = start + half;
  FTravelLast = start + half + travel;

  QRect thumb;
  if (Vertical()) {
    // A skinned thumb keeps the record's breadth, centred across the track; a plain thumb fills
    // the whole breadth of the track.
    const int x = rec ? FTrack.left() + FTrack.width() / 2 - across / 2 : FTrack.left();
    thumb = QRect(x, start + FThumbOffset, rec ? across : FTrack.width(), FThumbLength);
  } else {
    const int y = rec ? FTrack.top() + FTrack.height() / 2 - across / 2 : FTrack.top();
    thumb = QRect(start + FThumbOffset, y, FThumbLength, rec ? across : FTrack.height());
  }
  FParts[ThumbPart].Rect = thumb;
  FParts[UpButtonPart].Rect = farButton;
  FParts[DownButtonPart].Rect = nearButton;
}

int TspSkinScrollBar::PartAt(QPoint p) const {
  // The first part in index order that holds the point wins; a disabled bar's thumb cannot be hit,
  // just as it is not drawn.
  for (int i = 0; i < 3; ++i) {
    if (i == ThumbPart && !isEnabled()) continue;
    if (!FParts[i].Rect.isEmpty() && FParts[i].Rect.contains(p)) return i;
  }
  return -1;
}

// --- Painting ----------------------------------------------------------------------------------

void TspSkinScrollBar::DrawDefaultImage(QImage& image) {
  // Plain look: the button colour fills the whole bar, then each part is filled and framed in its
  // normal, hot or pressed colours.
  const QPalette& pal = palette();
  image.fill(pal.color(QPalette::Button));
  UpdateLayout();
  QPainter p(&image);
  const bool focusedLook = FCanFocused && hasFocus();
  auto draw = [&](int index, int arrow) {
    const TPartState& s = FParts[index];
    if (s.Rect.isEmpty()) return;
    // The thumb looks pressed while held, or while a focusable bar has the focus; a button looks
    // pressed only while held with the mouse still over it, so dragging off a held button shows it
    // released.
    const bool pressed = index == ThumbPart ? s.Down || focusedLook : s.Down && s.MouseIn;
    QColor frame = pal.color(QPalette::Dark);
    QColor fill = pal.color(QPalette::Button);
    if (pressed) {
      frame = SkinColor(kPlainFrame);
      fill = SkinColor(kPlainDownFill);
    } else if (s.MouseIn) {
      frame = SkinColor(kPlainFrame);
      fill = SkinColor(kPlainHotFill);
    }
    p.fillRect(s.Rect, fill);
    p.setPen(frame);
    p.drawRect(s.Rect.adjusted(0, 0, -1, -1));
    if (arrow) {
      const QColor glyph =
          isEnabled() ? QColor(Qt::black) : pal.color(QPalette::Disabled, QPalette::ButtonText);
      DrawArrow(p, TspRect::FromQRect(s.Rect), QColorToColor(glyph), arrow);
    }
  };
  // A disabled bar draws no thumb, only its two buttons with greyed arrows.
  if (isEnabled()) draw(ThumbPart, 0);
  draw(UpButtonPart, Vertical() ? 4 : 2);
  draw(DownButtonPart, Vertical() ? 3 : 1);
}

namespace {
QImage ComposePiece(const QImage& picture, const TspRect& stateRect, QSize size, bool vertical,
                    bool compose, int end1, int end2, bool stretch, bool transparent,
                    TColor colour);
} // namespace

// Returns a cached image keyed by every parameter that changes the result, the orientation
// included, and composes the image only on a cache miss.
QImage TspSkinScrollBar::PieceImage(const QImage& picture, const TspRect& stateRect, QSize size,
                                    bool compose, int end1, int end2, bool stretch,
                                    bool transparent, TColor colour) {
  // A state the picture does not hold has no image (and must not size an allocation).
  if (!PictureHolds(picture, stateRect)) return QImage();
  const bool vertical = Vertical();
  return ImageCache().Image(picture,
                            {TspSkinImages::kScrollPieceKind, compose, end1, end2, stretch,
                             transparent, int(colour), vertical},
                            stateRect, size, [&] {
                              return ComposePiece(picture, stateRect, size, vertical, compose, end1,
                                                  end2, stretch, transparent, colour);
                            });
}

namespace {
QImage ComposePiece(const QImage& picture, const TspRect& stateRect, QSize size, bool vertical,
                    bool compose, int end1, int end2, bool stretch, bool transparent,
                    TColor colour) {
  QImage img;
  // Composing builds the piece to the wanted length along the bar's axis and then scales it to the
  // full size.
  if (compose && !size.isEmpty()) {
    if (vertical)
      ComposeVerticalImage(img, picture, stateRect, end1, end2, stretch, size.height());
    else
      ComposeHorizontalImage(img, picture, stateRect, end1, end2, stretch, size.width());
    img = ScaledPiece(img, size);
  } else {
    // Parts outside the picture come out black rather than read out of bounds.
    img = picture.copy(stateRect.ToQRect()).convertToFormat(QImage::Format_RGB32);
    // An empty size keeps the picture's own size, as the thumb glyph needs.
    if (!size.isEmpty()) img = ScaledPiece(img, size);
  }
  if (img.isNull()) return img;
  if (transparent) KeyOutColor(img, SkinColor(colour).rgb());
  return img;
}
} // namespace

// Draws the record's composed bar through the base class, then overlays only what differs from it:
// hot or pressed buttons, the thumb and its glyph.
void TspSkinScrollBar::DrawSkinImage(QImage& image) {
  const TspDataSkinScrollBarControl* rec = ScrollRecord();
  const QImage* picture = rec ? Binding().Picture(rec->pictureindex) : nullptr;
  if (!picture) {
    // A record of another kind, or one without its picture: the bar stays usable.
    DrawDefaultImage(image);
    return;
  }
  TspSkinCustomControl::DrawSkinImage(image);
  UpdateLayout();
  QPainter p(&image);
  auto button = [&](const TPartState& s, const TspRect& hot, const TspRect& down) {
    TspRect state;
    // A held button shows pressed only with the mouse over it; a missing pressed picture falls
    // back to the hot one.
    if (s.MouseIn && s.Down)
      state = down.IsEmpty() ? hot : down;
    else if (s.MouseIn)
      state = hot;
    // The composed bar already shows the normal button.
    if (state.IsEmpty() || s.Rect.isEmpty()) return;
    const QImage piece = ImageCache().Piece(*picture, state, s.Rect.size());
    if (!piece.isNull()) p.drawImage(s.Rect.topLeft(), piece);
  };
  button(FParts[UpButtonPart], rec->activeupbuttonrect, rec->downupbuttonrect);
  button(FParts[DownButtonPart], rec->activedownbuttonrect, rec->downdownbuttonrect);

  const TPartState& thumb = FParts[ThumbPart];
  if (!isEnabled() || thumb.Rect.isEmpty()) return;
  const bool pressed = thumb.Down || (FCanFocused && hasFocus());
  const TspRect hot = rec->activethumbrect.IsEmpty() ? rec->thumbrect : rec->activethumbrect;
  const TspRect down = rec->downthumbrect.IsEmpty() ? hot : rec->downthumbrect;
  // Missing hot and pressed thumb pictures fall back to the normal and hot ones in turn; the glyph
  // below follows the same states.
  const TspRect state = pressed ? down : thumb.MouseIn ? hot : rec->thumbrect;
  if (!state.IsEmpty()) {
    // With no page and no thumbminpagesize, the thumb picture is scaled whole rather than
    // composed.
    const bool compose = FPageSize != 0 || rec->thumbminpagesize != 0;
    const QImage img = PieceImage(*picture, state, thumb.Rect.size(), compose, rec->thumboffset1,
                                  rec->thumboffset2, rec->thumbstretcheffect, rec->thumbtransparent,
                                  rec->thumbtransparentcolor);
    if (!img.isNull()) p.drawImage(thumb.Rect.topLeft(), img);
  }
  const TspRect hotGlyph = rec->activeglyphrect.IsEmpty() ? rec->glyphrect : rec->activeglyphrect;
  const TspRect downGlyph = rec->downglyphrect.IsEmpty() ? hotGlyph : rec->downglyphrect;
  const TspRect glyph = pressed ? downGlyph : thumb.MouseIn ? hotGlyph : rec->glyphrect;
  if (!glyph.IsEmpty()) {
    // The glyph keeps its picture size and is centred on the thumb, so a thumb shorter than the
    // glyph lets it overhang.
    const QImage img = PieceImage(*picture, glyph, QSize(), false, 0, 0, false,
                                  rec->glyphtransparent, rec->glyphtransparentcolor);
    if (!img.isNull())
      p.drawImage(thumb.Rect.left() + (thumb.Rect.width() - img.width()) / 2,
                  thumb.Rect.top() + (thumb.Rect.height() - img.height()) / 2, img);
  }
}

// --- Mouse ------------------------------------------------------------------------------------

int TspSkinScrollBar::Axis(QPoint p) const {
  return Vertical() ? p.y() : p.x();
}

// A handler replaces the default step of SmallChange rather than adding to it.
void TspSkinScrollBar::StepUpButton() {
  if (OnUpButtonClick)
    OnUpButtonClick(this);
  else
    StepTo(qint64(FPosition) + FSmallChange);
}

void TspSkinScrollBar::StepDownButton() {
  if (OnDownButtonClick)
    OnDownButtonClick(this);
  else
    StepTo(qint64(FPosition) - FSmallChange);
}

// Paging steps first and then tells OnPageUp, which does not replace the step; paging up moves
// toward Min.
void TspSkinScrollBar::PageUp() {
  StepTo(qint64(FPosition) - FLargeChange);
  if (OnPageUp) OnPageUp(this);
}

void TspSkinScrollBar::PageDown() {
  StepTo(qint64(FPosition) + FLargeChange);
  if (OnPageDown) OnPageDown(this);
}

// Recomputes the layout first, so the hit test uses the rectangles of the current size and values.
void TspSkinScrollBar::PressAt(QPoint p) {
  FMousePressed = true;
  FLastMouse = p;
  UpdateLayout();
  StopRepeat();
  FRepeatMode = NoRepeat;
  // FFirstTick makes the first timeout only switch the timer to RepeatPeriod, so a held part steps
  // once at once, again after RepeatDelay plus RepeatPeriod, and then every RepeatPeriod.
  FFirstTick = true;
  const int part = PartAt(p);
  if (part != -1) {
    FCapturedPart = part;
    FParts[part].Down = true;
    if (FActivePart != part) {
      if (FActivePart != -1) FParts[FActivePart].MouseIn = false;
      FActivePart = part;
    }
    FParts[part].MouseIn = true;
    update();
    // A thumb press is captured for dragging and starts no repeat; the drag works from the press
    // coordinate and the thumb's offset at that moment.
    if (part == ThumbPart) {
      FDragging = true;
      FDragStart = Axis(p);
      FDragStartOffset = FThumbOffset;
      return;
    }
    if (part == UpButtonPart) {
      FRepeatMode = UpRepeat;
      StepUpButton();
    } else {
      FRepeatMode = DownRepeat;
      StepDownButton();
    }
    FTimer.start(RepeatDelay);
    return;
  }
  // A track press captures no part; it pages toward the mouse, moving away from Min when the press
  // lies below or right of the thumb.
  if (!FTrack.contains(p)) return;
  const QRect& t = FParts[ThumbPart].Rect;
  if (Axis(p) < (Vertical() ? t.top() : t.left())) {
    FRepeatMode = PageUpRepeat;
    FTimer.start(RepeatDelay);
    PageUp();
  } else {
    FRepeatMode = PageDownRepeat;
    FTimer.start(RepeatDelay);
    PageDown();
  }
}

// For track paging, each tick recomputes the layout through TrackHover and stops once the thumb
// covers the last mouse point.
void TspSkinScrollBar::RepeatTick() {
  if (FFirstTick) {
    FFirstTick = false;
    FTimer.setInterval(RepeatPeriod);
    return;
  }
  switch (FRepeatMode) {
  case DownRepeat:
    StepDownButton();
    break;
  case UpRepeat:
    StepUpButton();
    break;
  case PageUpRepeat:
  case PageDownRepeat: {
    TrackHover(FLastMouse);
    const QRect& t = FParts[ThumbPart].Rect;
    const int a = Axis(FLastMouse);
    // QRect's bottom and right edges are inclusive, so adding 1 gives the first pixel past the
    // thumb.
    const bool go = FRepeatMode == PageUpRepeat ? a < (Vertical() ? t.top() : t.left())
                                                : a >= (Vertical() ? t.bottom() : t.right()) + 1;
    if (!go) {
      // The thumb has reached the mouse.
      StopRepeat();
      break;
    }
    if (FRepeatMode == PageUpRepeat)
      PageUp();
    else
      PageDown();
    break;
  }
  default:
    StopRepeat();
    break;
  }
}

void TspSkinScrollBar::StopRepeat() {
  FTimer.stop();
}

// Moving off a held button pauses its repeat, and coming back restarts it at RepeatPeriod without
// the first delay.
void TspSkinScrollBar::TrackHover(QPoint p) {
  UpdateLayout();
  int part = PartAt(p);
  // While a part is held no other part lights up.
  if (FCapturedPart != -1 && part != FCapturedPart) part = -1;
  if (part == FActivePart) {
    if (part != -1 && !FParts[part].MouseIn) {
      FParts[part].MouseIn = true;
      update();
    }
    return;
  }
  if (FActivePart != -1) {
    TPartState& old = FParts[FActivePart];
    old.MouseIn = false;
    if (old.Down && FActivePart != ThumbPart) StopRepeat();
  }
  FActivePart = part;
  if (part != -1) {
    TPartState& now = FParts[part];
    now.MouseIn = true;
    if (now.Down && part != ThumbPart) FTimer.start(RepeatPeriod);
  }
  update();
}

// With no part captured only the drag flag is cleared; otherwise the held part pops up and a
// button's repeat stops.
void TspSkinScrollBar::ReleaseCapture() {
  if (FCapturedPart == -1) {
    FDragging = false;
    return;
  }
  TPartState& s = FParts[FCapturedPart];
  s.Down = false;
  if (FCapturedPart != ThumbPart) StopRepeat();
  FCapturedPart = -1;
  FDragging = false;
  update();
}

void TspSkinScrollBar::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    TspSkinCustomControl::mousePressEvent(e);
    return;
  }
  // Only a focusable bar takes the focus on a click, and the focus also gives its thumb the
  // pressed look.
  if (FCanFocused && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  PressAt(e->position().toPoint());
  e->accept();
}

// A double click on a button therefore steps once more and restarts the repeat.
void TspSkinScrollBar::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click is a second press.
  mousePressEvent(e);
}

void TspSkinScrollBar::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FLastMouse = p;
  TrackHover(p);
  // Only a move with the button held drags: a press whose release went elsewhere does not
  // make the thumb follow a hovering mouse.
  if (!FDragging || !(e->buttons() & Qt::LeftButton)) return;
  // Example: travel 150, a drag start offset of 75 and a 30-pixel move give q = 105 / 150 = 0.7;
  // with Min 0, Max 99 and page 10 the span is 90, so the position becomes 63.
  const int travel = FTravelLast - FTravelFirst;
  const int d = Axis(p) - FDragStart;
  const double q = travel > 0 ? std::clamp(double(FDragStartOffset + d) / travel, 0.0, 1.0) : 0.0;
  const qint64 span = FPageSize != 0 ? qint64(FMax) - FMin - FPageSize + 1 : qint64(FMax) - FMin;
  StepTo(qint64(FMin) + RoundEven(double(span) * q));
}

void TspSkinScrollBar::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    TspSkinCustomControl::mouseReleaseEvent(e);
    return;
  }
  FMousePressed = false;
  // Button repeats are stopped in ReleaseCapture; a track repeat captured no part, so it is
  // stopped here.
  if (FRepeatMode == PageUpRepeat || FRepeatMode == PageDownRepeat) StopRepeat();
  FRepeatMode = NoRepeat;
  const int released = FCapturedPart;
  ReleaseCapture();
  // The part under the mouse lights up again (or the released one goes dark).
  TrackHover(e->position().toPoint());
  // OnLastChange fires on every release of the thumb, whether it moved or not.
  if (released == ThumbPart && OnLastChange) OnLastChange(this);
}

void TspSkinScrollBar::leaveEvent(QEvent* e) {
  TspSkinCustomControl::leaveEvent(e);
  // Hover stays lit while a part is held or the thumb is dragged, so leaving the bar mid-drag
  // keeps the pressed look.
  if (FCapturedPart == -1 && !FDragging && FActivePart != -1) {
    FParts[FActivePart].MouseIn = false;
    FActivePart = -1;
    update();
  }
  if (FMousePressed && FRepeatMode == PageDownRepeat) StopRepeat();
}

// --- Keys and wheel -----------------------------------------------------------------------------

namespace {
bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}
} // namespace

bool TspSkinScrollBar::event(QEvent* e) {
  // The arrows belong to the focused bar, not to the window's shortcuts or focus moves.
  if (e->type() == QEvent::ShortcutOverride && FCanFocused) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The keypad modifier is ignored so keypad arrows count; any other modifier leaves the keys to
    // shortcuts.
    if (IsArrow(k->key()) && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      e->accept();
      return true;
    }
  }
  return TspSkinCustomControl::event(e);
}

void TspSkinScrollBar::keyPressEvent(QKeyEvent* e) {
  if (!FCanFocused || !IsArrow(e->key())) {
    TspSkinCustomControl::keyPressEvent(e);
    return;
  }
  // Left and Up step toward Min and Right and Down toward Max, each by SmallChange, whatever the
  // bar's orientation.
  if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up)
    StepTo(qint64(FPosition) - FSmallChange);
  else
    StepTo(qint64(FPosition) + FSmallChange);
  e->accept();
}

void TspSkinScrollBar::wheelEvent(QWheelEvent* e) {
  const QPoint a = e->angleDelta();
  // The vertical wheel is preferred; a wheel turned away from the user gives a positive delta,
  // which steps toward Min.
  const int delta = a.y() != 0 ? a.y() : a.x();
  // An ignored wheel event goes on to the parent, so an unfocused bar lets its container scroll.
  if (!FCanFocused || !hasFocus() || delta == 0) {
    e->ignore();
    return;
  }
  if (delta > 0)
    StepTo(qint64(FPosition) - FSmallChange);
  else
    StepTo(qint64(FPosition) + FSmallChange);
  e->accept();
}

// --- State changes ------------------------------------------------------------------------------

void TspSkinScrollBar::CancelInteraction() {
  // Drops any repeat, capture, drag and hover, so a bar disabled or hidden mid-press does not
  // resume them later.
  StopRepeat();
  FRepeatMode = NoRepeat;
  FMousePressed = false;
  ReleaseCapture();
  if (FActivePart != -1) FParts[FActivePart].MouseIn = false;
  FActivePart = -1;
  update();
}

void TspSkinScrollBar::changeEvent(QEvent* e) {
  TspSkinCustomControl::changeEvent(e);
  // Disabling cancels a press; a change in either direction repaints, because a disabled bar hides
  // its thumb.
  if (e->type() == QEvent::EnabledChange && !isEnabled()) CancelInteraction();
  if (e->type() == QEvent::EnabledChange) update();
}

void TspSkinScrollBar::hideEvent(QHideEvent* e) {
  TspSkinCustomControl::hideEvent(e);
  // Hiding also cancels, so a press cut short by hiding leaves no held part and no running timer.
  CancelInteraction();
}

// Focus changes repaint, because a focusable bar draws its thumb pressed while it has the focus.
void TspSkinScrollBar::focusInEvent(QFocusEvent* e) {
  TspSkinCustomControl::focusInEvent(e);
  update();
}

void TspSkinScrollBar::focusOutEvent(QFocusEvent* e) {
  TspSkinCustomControl::focusOutEvent(e);
  update();
}
