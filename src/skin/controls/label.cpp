/*
 * Implements the three skinned labels. TspSkinLabel builds an image of the whole label (the skin
 * picture, a copy stretched around the record's client rectangle, a plain filled frame, or the
 * parent's background when transparent), and DrawCaption then draws the caption on it with any
 * shadow or reflection. The two transparent labels share TspSkinStdLabelBase, which reads the
 * "stdlabel" record only for font and colour and paints through PaintSkinLook with a transparent
 * fill; each subclass supplies DrawText and AdjustBounds. Disabled text in every label is faded
 * toward the colour under it by the contrast search in FadedTextColor.
 */
#include "skin/controls/label.h"
#include "skin/controls/plain_look.h"

#include "skin/controls/mnemonic.h"
#include "skin/controls/paint_parent_background.h"
#include "skin/render/composition.h"
#include "skin/render/draw_helpers.h"
#include "skin/render/text_effects.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// taLeftJustify and any other value fall through to AlignLeft.
int HorizontalFlag(TspAlignment a) {
  switch (a) {
  case TspAlignment::taRightJustify:
    return Qt::AlignRight;
  case TspAlignment::taCenter:
    return Qt::AlignHCenter;
  default:
    return Qt::AlignLeft;
  }
}

// The height the font was asked for, as a skin gives it (pixels).
int FontHeight(const QFont& font, const QFontMetrics& fm) {
  // pixelSize() is -1 for a font given in points, so the metrics' line height serves instead.
  return font.pixelSize() > 0 ? font.pixelSize() : fm.height();
}

// `text` in pure red on black in a 32-bit bitmap of `size`: red is the text's coverage.

double Luminance(const QColor& c) {
  // Converts each 0–255 sRGB channel to linear light, then weights green most; black gives 0 and
  // white gives 1.
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The ratio runs from 1 for equal colours to 21 for black on white, since (1 + 0.05) / (0 +
  // 0.05) = 21; the 0.05 keeps it finite for black.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  // A per-channel linear blend: t = 0 gives `a` and t = 1 gives `b`. The result is always opaque
  // because the alpha of both inputs is dropped.
  auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

// The colour of `role` as the widget has it while enabled: a disabled widget's palette
// answers with its disabled group, whose text the labels fade themselves.
QColor EnabledColor(const QWidget& w, QPalette::ColorRole role) {
  return w.isEnabled() ? w.palette().color(role) : w.palette().color(QPalette::Active, role);
}

// Disabled text is the enabled colour faded toward the face it stands on, only as far as it
// stays readable: half the enabled contrast, kept between 3:1 and 4.5:1. Text that is
// already fainter than that keeps its colour.
QColor FadedTextColor(const QColor& text, const QColor& face) {
  // Worked example: black text on white has full = 21, so wanted = clamp(10.5, 3, 4.5) = 4.5. A
  // pair at full = 8 wants 4, and one at full = 3 wants 3 and is returned unchanged.
  const double full = Contrast(text, face);
  const double wanted = std::clamp(full / 2, 3.0, 4.5);
  if (full <= wanted) return text;
  double readable = 0, faint = 1;
  // Twelve bisection steps over the mix amount, narrowing it to 1/4096. `readable` only ever takes
  // values that met `wanted`, so the returned colour never falls below the target contrast.
  for (int i = 0; i < 12; ++i) {
    const double t = (readable + faint) / 2;
    (Contrast(Mix(text, face, t), face) >= wanted ? readable : faint) = t;
  }
  return Mix(text, face, readable);
}

} // namespace

// --- TspSkinLabel -----------------------------------------------------------------------------

TspSkinLabel::TspSkinLabel(QWidget* parent) : TspSkinCustomControl(parent) {
  // Binds to the skin's "label" record and starts at 75 by 21 pixels.
  SetSkinDataName(QStringLiteral("label"));
  resize(75, 21);
}

void TspSkinLabel::SetCaption(const QString& value) {
  // An unchanged caption skips the resize and repaint.
  if (value == FCaption) return;
  FCaption = value;
  AdjustAutoSize();
  update();
}

void TspSkinLabel::SetAlignment(TspAlignment value) {
  FAlignment = value;
  update();
}

void TspSkinLabel::SetAutoSize(bool value) {
  FAutoSize = value;
  // No repaint here; a width change from AdjustAutoSize repaints through the resize.
  AdjustAutoSize();
}

void TspSkinLabel::SetBorderStyle(TspSkinBorderStyle value) {
  FBorderStyle = value;
  update();
}

void TspSkinLabel::SetTransparent(bool value) {
  FTransparent = value;
  update();
}

void TspSkinLabel::SetUseSkinSize(bool value) {
  if (value == FUseSkinSize) return;
  FUseSkinSize = value;
  // The record is read again before fitting, because FitSizeToSkin applies the skin's size rules
  // only while UseSkinSize is on.
  ReadSkinRecord();
  int w = width(), h = height();
  FitSizeToSkin(w, h);
  if (QSize(w, h) != size()) resize(w, h);
  // On, the skin's shaped mask is applied; off, the mask is cleared.
  UpdateRegion();
  update();
}

void TspSkinLabel::SetUseSkinFontColor(bool value) {
  FUseSkinFontColor = value;
  update();
}

void TspSkinLabel::SetEllipsType(TspEllipsType value) {
  FEllipsType = value;
  update();
}

void TspSkinLabel::SetShadowEffect(bool value) {
  FShadowEffect = value;
  update();
}

void TspSkinLabel::SetShadowColor(TColor value) {
  FShadowColor = value;
  update();
}

void TspSkinLabel::SetShadowOffset(int value) {
  FShadowOffset = value;
  update();
}

void TspSkinLabel::SetShadowSize(int value) {
  // A negative halo size is stored as 0.
  FShadowSize = std::max(value, 0);
  update();
}

void TspSkinLabel::SetReflectionEffect(bool value) {
  FReflectionEffect = value;
  update();
}

void TspSkinLabel::SetReflectionOffset(int value) {
  FReflectionOffset = value;
  update();
}

QFont TspSkinLabel::TextFont() {
  // The record is read first so that a changed skin is seen; without a label record the default
  // font serves.
  ReadSkinRecord();
  if (const auto* rec = RecordAs<TspDataSkinLabelControl>())
    return SkinFont(rec->fontname, rec->fontheight, rec->fontstyle);
  return DefaultFont();
}

QColor TspSkinLabel::TextColor() {
  ReadSkinRecord();
  const auto* rec = RecordAs<TspDataSkinLabelControl>();
  // The skin colour is used only when a record exists and UseSkinFontColor is on. Otherwise the
  // enabled window text is used, so DrawCaption's fading starts from the enabled colour.
  if (rec && FUseSkinFontColor) return SkinColor(rec->fontcolor);
  return EnabledColor(*this, QPalette::WindowText);
}

QRect TspSkinLabel::TextRect() {
  ReadSkinRecord();
  if (FTransparent) return rect();
  // Without a record the caption gets the whole label inset by 3 pixels on each side.
  if (RecordIndex() == -1) return rect().adjusted(3, 3, -3, -3);
  if (FUseSkinSize) return FittedClientRect().ToQRect();
  const TspRect& c = SkinClientRect();
  // The client rectangle grows by however much the label exceeds the skin rectangle: skin 100x20,
  // client 90x14 at (5,3) and label 150x30 give (5,3) with size 140x24.
  return QRect(c.Left, c.Top, c.Width() + width() - SkinRect().Width(),
               c.Height() + height() - SkinRect().Height());
}

void TspSkinLabel::FitSizeToSkin(int& width, int& height) {
  // Without the skin's size rules the label takes any size.
  if (FUseSkinSize) TspSkinCustomControl::FitSizeToSkin(width, height);
}

void TspSkinLabel::UpdateRegion() {
  // A plain rectangle without the skin's size rules has no shaped outline.
  if (FUseSkinSize)
    TspSkinCustomControl::UpdateRegion();
  else
    clearMask();
}

void TspSkinLabel::ApplySkin() {
  TspSkinCustomControl::ApplySkin();
  // A fixed image cannot grow with its caption.
  if (RecordIndex() != -1 && GeometryMode() == TspGeometryMode::Fixed) FAutoSize = false;
  // Runs after the skin change so the width fits the new text rectangle and font.
  AdjustAutoSize();
}

void TspSkinLabel::DropSkinRecord() {
  TspSkinCustomControl::DropSkinRecord();
}

void TspSkinLabel::resizeEvent(QResizeEvent* event) {
  TspSkinCustomControl::resizeEvent(event);
}

void TspSkinLabel::ParentBackgroundChanged() {
  // A transparent label paints its parent's background into its own image, so it must repaint when
  // that background changes.
  if (FTransparent)
    update();
  else
    TspSkinCustomControl::ParentBackgroundChanged();
}

void TspSkinLabel::moveEvent(QMoveEvent* event) {
  TspSkinCustomControl::moveEvent(event);
  // After a move, a different part of the parent lies behind a transparent label.
  if (FTransparent) update();
}

void TspSkinLabel::changeEvent(QEvent* event) {
  TspSkinCustomControl::changeEvent(event);
  // Enabling or disabling changes the faded caption colour, and a palette change changes the plain
  // colours.
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) update();
}

void TspSkinLabel::AdjustAutoSize() {
  if (!FAutoSize) return;
  const QFont font = TextFont();
  const int tw = QFontMetrics(font, this).horizontalAdvance(FCaption);
  // The text rectangle grows or shrinks to the caption's width; without a record the label
  // is the caption's width and a 2-pixel margin on each side.
  const int w = RecordIndex() == -1 ? tw + 4 : std::max(width() + tw - TextRect().width(), 1);
  if (w != width()) resize(w, height());
}

QImage TspSkinLabel::StretchedSkinImage() {
  const QImage* picture = SkinPicture();
  const auto* rec = RecordAs<TspDataSkinCustomControl>();
  // Without a picture or record the image is null, and DrawSkinImage keeps the image it was given.
  if (!picture || !rec) return QImage();
  const QColor fill = palette().color(QPalette::Button);
  const TspRect& c = rec->clientrect;
  // The key holds the client edges and the fill colour, so a palette change gives a new entry; the
  // lambda runs only when the cache has no image for this key and size.
  return ImageCache().Image(
      *picture,
      {TspSkinImages::kStretchedLabelKind, c.Left, c.Top, c.Right, c.Bottom, int(fill.rgb())},
      rec->skinrect, size(), [&] {
        QImage image(size(), QImage::Format_RGB32);
        // The button colour is filled first and lies under the composed skin image.
        image.fill(fill);
        ComposeStretchedImage(image, *picture, rec->skinrect, c, true);
        return image;
      });
}

void TspSkinLabel::DrawSkinImage(QImage& image) {
  if (FTransparent) {
    PaintParentBackground(this, image);
  } else if (FUseSkinSize) {
    TspSkinCustomControl::DrawSkinImage(image);
  } else {
    const QImage stretched = StretchedSkinImage();
    if (!stretched.isNull()) image = stretched;
  }
  // Each of the three backgrounds gets the same caption drawing.
  DrawCaption(image, TextRect());
}

void TspSkinLabel::DrawDefaultImage(QImage& image) {
  if (FTransparent) {
    PaintParentBackground(this, image);
  } else {
    image.fill(palette().color(QPalette::Button));
    QPainter p(&image);
    // The plain look uses the button colour with the border style drawn in the palette's light and
    // dark.
    DrawBorderStyleFrame(p, image.rect(), FBorderStyle, palette().color(QPalette::Light),
                         palette().color(QPalette::Dark));
  }
  DrawCaption(image, TextRect());
}

void TspSkinLabel::DrawCaption(QImage& image, const QRect& textRect) {
  // Nothing is drawn for an empty caption or a null image.
  if (FCaption.isEmpty() || image.isNull()) return;
  const QFont font = TextFont();
  QColor color = TextColor();
  if (!isEnabled()) {
    // The face is whatever the label painted under its text: skin image, plain fill or
    // what lies behind it.
    const QRect r = textRect & image.rect();
    // The colour at the centre of the visible text rectangle stands for the face. A text rectangle
    // wholly outside the image keeps the unfaded colour.
    if (!r.isEmpty()) color = FadedTextColor(color, image.pixelColor(r.center()));
  }
  QPainter p(&image);
  p.setFont(font);
  const QFontMetrics fm(font, &image);
  // Only spetEllips shortens, cutting at the right end to the text rectangle's width.
  const QString text = FEllipsType == TspEllipsType::spetEllips
                           ? fm.elidedText(FCaption, Qt::ElideRight, textRect.width())
                           : FCaption;
  const int tw = fm.horizontalAdvance(text), th = fm.height();
  // Centres one line vertically. For a top of 0, height 21 and line height 15, y = 0 + 10 - 7 = 3;
  // an odd requested font height moves it up one more pixel, to 2.
  int y = textRect.top() + textRect.height() / 2 - th / 2;
  if (FontHeight(font, fm) % 2 != 0) --y;
  // x is worked out here for the caption itself, while `flags` carries the same alignment to the
  // effect routines.
  int x = textRect.left();
  if (FAlignment == TspAlignment::taRightJustify)
    x = textRect.left() + textRect.width() - tw;
  else if (FAlignment == TspAlignment::taCenter)
    x = textRect.left() + (textRect.width() - tw) / 2;
  const int flags = HorizontalFlag(FAlignment) | Qt::AlignTop;

  // Shadow and reflection never combine: with both on, only the shadow is drawn.
  if (FShadowEffect) {
    QRect r = textRect;
    // The shadow's rectangle starts at the caption's top so the halo lines up with the text.
    r.setTop(y);
    DrawShadow(p, r, font, flags, text);
  } else if (FReflectionEffect) {
    // The reflected caption sits at the top of its rectangle with its mirror below.
    y = textRect.top();
    DrawReflection(p, textRect, font, color, flags, text);
  }
  p.setPen(color);
  // drawText takes a baseline, so the ascent is added to the top.
  p.drawText(x, y + fm.ascent(), text);
}

// The effects follow the text as drawn, shortened or not.
void TspSkinLabel::DrawShadow(QPainter& p, const QRect& r, const QFont& font, int flags,
                              const QString& text) {
  TColor shadow = FShadowColor;
  // With a record and the skin's font colour, the shadow is the skin's button face darkened by 70,
  // and ShadowColor is ignored.
  if (RecordIndex() != -1 && FUseSkinFontColor && SkinData())
    shadow = DarkenColor(SkinData()->SkinColors.cbtnface, 70);
  // The same offset is used in both directions, moving the halo down and right when it is
  // positive.
  DrawTextHalo(p, r, font, flags, text, ColorToQColor(ColorToRGB(shadow)), FShadowSize,
               {FShadowOffset, FShadowOffset});
}

void TspSkinLabel::DrawReflection(QPainter& p, const QRect& r, const QFont& font,
                                  const QColor& color, int flags, const QString& text) {
  DrawTextReflection(p, r, font, flags, text, color, FReflectionOffset);
}

// --- TspSkinStdLabelBase -----------------------------------------------------------------------

TspSkinStdLabelBase::TspSkinStdLabelBase(QWidget* parent, QSize initialSize, bool autoSize)
    : QWidget(parent), FDefaultFont(DefaultSkinFont()), FAutoSize(autoSize) {
  // Both transparent labels look up the "stdlabel" record.
  FBinding.SkinDataName = QStringLiteral("stdlabel");
  resize(initialSize);
}

TspSkinStdLabelBase::~TspSkinStdLabelBase() = default;

void TspSkinStdLabelBase::SetSkinData(TspSkinData* value) {
  // When the binding's SetSkinData returns true the skin is applied in full. Otherwise the record
  // is dropped, the label is measured again and repainted, the same three steps it gives the
  // binding as its callback.
  if (FBinding.SetSkinData(value, this, [this] {
        DropSkinRecord();
        AdjustBounds();
        update();
      })) {
    ApplySkin();
  } else {
    DropSkinRecord();
    AdjustBounds();
    update();
  }
}

void TspSkinStdLabelBase::SetSkinDataName(const QString& value) {
  FBinding.SkinDataName = value;
  update();
}

void TspSkinStdLabelBase::SetDefaultFont(const QFont& value) {
  FDefaultFont = value;
  AdjustBounds();
  update();
}

void TspSkinStdLabelBase::SetUseSkinFont(bool value) {
  FUseSkinFont = value;
  AdjustBounds();
  update();
}

void TspSkinStdLabelBase::SetUseSkinColor(bool value) {
  FUseSkinColor = value;
  update();
}

void TspSkinStdLabelBase::SetAlignment(TspAlignment value) {
  FAlignment = value;
  update();
}

void TspSkinStdLabelBase::SetLayout(TspTextLayout value) {
  FLayout = value;
  update();
}

void TspSkinStdLabelBase::SetWordWrap(bool value) {
  FWordWrap = value;
  AdjustBounds();
  update();
}

void TspSkinStdLabelBase::SetAutoSize(bool value) {
  // No repaint here; AdjustBounds changes the geometry if the size differs.
  FAutoSize = value;
  AdjustBounds();
}

void TspSkinStdLabelBase::ReadSkinRecord() {
  FBinding.ReadSkinRecord();
}

QFont TspSkinStdLabelBase::TextFont() {
  ReadSkinRecord();
  const auto* rec = FBinding.RecordAs<TspDataSkinStdLabelControl>();
  // The record is read even when it goes unused. With UseSkinFont off the widget's own font wins
  // even over a record; with it on but no record, DefaultFont serves.
  if (!FUseSkinFont) return font();
  if (!rec) return FDefaultFont;
  // DefaultFont is passed along with the record's font fields.
  return SkinFont(true, rec->fontname, rec->fontheight, rec->fontstyle, FDefaultFont);
}

QColor TspSkinStdLabelBase::TextColor() {
  ReadSkinRecord();
  const auto* rec = FBinding.RecordAs<TspDataSkinStdLabelControl>();
  if (rec && FUseSkinColor) return SkinColor(rec->fontcolor);
  return EnabledColor(*this, QPalette::WindowText);
}

QColor TspSkinStdLabelBase::DisabledTextColor() {
  // The face is a guess at what lies behind the label, since these labels have no background of
  // their own.
  return FadedTextColor(TextColor(), FaceColor());
}

QColor TspSkinStdLabelBase::FaceColor() {
  // The label is transparent: the face is the form's, the skin's button face when skinned.
  const TspSkinData* skin = FBinding.RecordAs<TspDataSkinStdLabelControl>() ? SkinData() : nullptr;
  return skin ? SkinColor(skin->SkinColors.cbtnface) : EnabledColor(*this, QPalette::Window);
}

void TspSkinStdLabelBase::DropSkinRecord() {
  FBinding.Drop();
}

void TspSkinStdLabelBase::ApplySkin() {
  // Applying re-reads the record even when nothing the binding watches changed.
  FBinding.Invalidate();
  ReadSkinRecord();
  AdjustBounds();
  update();
}

int TspSkinStdLabelBase::TextFlags() const {
  // AlignTop is always set; TspSkinStdLabel replaces it with its Layout.
  return HorizontalFlag(FAlignment) | Qt::AlignTop | Qt::TextExpandTabs |
         (FWordWrap ? Qt::TextWordWrap : 0);
}

void TspSkinStdLabelBase::DrawLabelText(QPainter& p, const QRect& rect, const QString& text,
                                        int flags) {
  if (isEnabled()) {
    p.setPen(TextColor());
    p.drawText(rect, flags, text);
    return;
  }
  // Embossed: a highlight one pixel right and down, the faded text in place. The skin's
  // shadow colour in place would all but vanish on the face.
  const TspSkinData* skin = FBinding.RecordAs<TspDataSkinStdLabelControl>() ? SkinData() : nullptr;
  // The highlight copy comes from the skin's button highlight when a record exists, and from the
  // palette's light otherwise.
  const QColor highlight =
      skin ? SkinColor(skin->SkinColors.cbtnhighlight) : palette().color(QPalette::Light);
  p.setPen(highlight);
  p.drawText(rect.translated(1, 1), flags, text);
  p.setPen(DisabledTextColor());
  p.drawText(rect, flags, text);
}

TspSkinLook TspSkinStdLabelBase::Look() {
  TspSkinLook look;
  // Reports whether the binding found a record, which picks the skinned or the plain look.
  look.ReadRecord = [this] {
    ReadSkinRecord();
    return RecordIndex() != -1;
  };
  // The record gives only the font and colour: one look, the text over what lies behind.
  look.Plain = look.Skinned = [this](QImage& image) {
    QPainter p(&image);
    DrawText(p);
  };
  look.Fill = QColor(Qt::transparent);
  return look;
}

void TspSkinStdLabelBase::paintEvent(QPaintEvent*) {
  PaintSkinLook(this, Look(), {}, rect());
}

void TspSkinStdLabelBase::SetSizeToText(QSize textSize) {
  if (!FAutoSize) return;
  QRect g = geometry();
  if (FAlignment == TspAlignment::taRightJustify) {
    // The right edge is one past QRect::right(). For a left of 10, width 100 and text width 40,
    // the new left is 110 - 40 = 70.
    const int right = g.left() + g.width();
    g.setLeft(right - textSize.width());
  }
  // setSize keeps the top-left corner, which is the moved one for a right-aligned label.
  g.setSize(textSize);
  if (g != geometry()) setGeometry(g);
}

void TspSkinStdLabelBase::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
  // A new font changes the text's measure, so the bounds are worked out again.
  case QEvent::FontChange:
    AdjustBounds();
    update();
    break;
  case QEvent::EnabledChange:
  case QEvent::PaletteChange:
    update();
    break;
  default:
    break;
  }
}

// --- TspSkinStdLabel ----------------------------------------------------------------------------

TspSkinStdLabel::TspSkinStdLabel(QWidget* parent) : TspSkinStdLabelBase(parent, {65, 17}, true) {}

void TspSkinStdLabel::SetCaption(const QString& value) {
  if (value == FCaption) return;
  FCaption = value;
  // The shortcut is rebuilt before measuring because the caption's accelerator may have changed.
  UpdateShortcut();
  AdjustBounds();
  update();
}

void TspSkinStdLabel::SetEllipsType(TspStdEllipsType value) {
  FEllipsType = value;
  update();
}

void TspSkinStdLabel::SetShowAccelChar(bool value) {
  FShowAccelChar = value;
  UpdateShortcut();
  AdjustBounds();
  update();
}

void TspSkinStdLabel::SetFocusControl(QWidget* value) {
  FFocusControl = value;
  UpdateShortcut();
}

void TspSkinStdLabel::UpdateShortcut() {
  // The shortcut is armed only when accelerators are shown and a focus control is set.
  FShortcut.Update(FCaption, FShowAccelChar && FFocusControl);
}

bool TspSkinStdLabel::event(QEvent* e) {
  // A matching shortcut is consumed even when the focus control is gone or disabled.
  if (FShortcut.Matches(e)) {
    if (FFocusControl && FFocusControl->isEnabled())
      FFocusControl->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  return TspSkinStdLabelBase::event(e);
}

QString TspSkinStdLabel::FlagText() const {
  return FShowAccelChar ? ToolkitMnemonicText(FCaption) : FCaption;
}

QString TspSkinStdLabel::ShownText(const QFontMetrics& fm, int width) const {
  const QString text = FlagText();
  switch (FEllipsType) {
  case TspStdEllipsType::spetEndEllips:
    return fm.elidedText(text, Qt::ElideRight, width);
  case TspStdEllipsType::spetPathEllips:
    return fm.elidedText(text, Qt::ElideMiddle, width);
  default:
    return text;
  }
}

void TspSkinStdLabel::DrawText(QPainter& p) {
  if (FCaption.isEmpty()) return;
  const QFont font = TextFont();
  p.setFont(font);
  // The base flags' AlignTop gives way to the vertical flag that Layout picks.
  int flags = TextFlags() & ~Qt::AlignTop;
  flags |= FShowAccelChar ? Qt::TextShowMnemonic : 0;
  flags |= Layout() == TspTextLayout::tlCenter   ? Qt::AlignVCenter
           : Layout() == TspTextLayout::tlBottom ? Qt::AlignBottom
                                                 : Qt::AlignTop;
  // The text is shortened to the widget's full width and drawn over the whole widget.
  DrawLabelText(p, rect(), ShownText(QFontMetrics(font, this), width()), flags);
}

void TspSkinStdLabel::AdjustBounds() {
  if (!AutoSize()) return;
  const QFont font = TextFont();
  const QFontMetrics fm(font, this);
  const int flags = TextFlags() | (FShowAccelChar ? Qt::TextShowMnemonic : 0);
  // Without wrapping, the 1 << 20 width keeps every line unbroken. With wrapping, the current
  // width (at least 1) sets where lines break, so only the height grows.
  const QRect bound(0, 0, WordWrap() ? std::max(width(), 1) : 1 << 20, 1 << 20);
  QSize s = fm.boundingRect(bound, flags, FlagText()).size();
  // At least one line tall; an empty caption measures 0 wide.
  s.setHeight(std::max(s.height(), fm.height()));
  SetSizeToText(s);
}

// --- TspSkinTextLabel ---------------------------------------------------------------------------

TspSkinTextLabel::TspSkinTextLabel(QWidget* parent) : TspSkinStdLabelBase(parent, {65, 65}, true) {}

void TspSkinTextLabel::SetLines(const QStringList& value) {
  FLines = value;
  AdjustBounds();
  update();
}

void TspSkinTextLabel::DrawText(QPainter& p) {
  if (FLines.isEmpty()) return;
  const QFont font = TextFont();
  p.setFont(font);
  // Each entry of Lines starts a new line of the block.
  const QString text = FLines.join(QLatin1Char('\n'));
  const int flags = TextFlags();
  // The block is measured first and placed as Layout says.
  const int blockHeight =
      QFontMetrics(font, this).boundingRect(QRect(0, 0, width(), 1 << 20), flags, text).height();
  // For a height of 65 and a block 30 tall, tlCenter gives top 17 and tlBottom gives 35. A block
  // taller than the label gives a negative top, with the text centred or bottom-aligned past the
  // edges.
  int top = 0;
  if (Layout() == TspTextLayout::tlCenter)
    top = (height() - blockHeight) / 2;
  else if (Layout() == TspTextLayout::tlBottom)
    top = height() - blockHeight;
  // The rectangle is at least the block's height so that the text is never cut by the rectangle
  // itself.
  DrawLabelText(p, QRect(0, top, width(), std::max(blockHeight, height() - top)), text, flags);
}

void TspSkinTextLabel::AdjustBounds() {
  if (!AutoSize()) return;
  const QFontMetrics fm(TextFont(), this);
  const QRect bound(0, 0, WordWrap() ? std::max(width(), 1) : 1 << 20, 1 << 20);
  // Measured like TspSkinStdLabel but without the mnemonic flag, so an "&" counts as a plain
  // character.
  QSize s = fm.boundingRect(bound, TextFlags(), FLines.join(QLatin1Char('\n'))).size();
  s.setHeight(std::max(s.height(), fm.height()));
  SetSizeToText(s);
}
