/*
 * Shows a single hint in a frameless, focus-less, input-transparent window whose whole picture is
 * composed in ActivateHint. ActivateHint replaces the line separator, builds the look from the
 * hint component's skin data, and measures the text, the optional bold title and the image. It
 * then sizes the frame and places it in the work area. Next it composes the picture, optionally
 * blended over a screen grab, sets a mask from the skin's mask, applies opacity or a fade-in, and
 * shows the window. paintEvent only copies the picture. A skin change replays the last request,
 * and the fade timer raises the opacity in steps until StopFade or the target ends it.
 */
#include "skin/frame/hint_window.h"

#include "skin/controls/plain_look.h"
#include "skin/controls/skin_binding.h"
#include "skin/data/skin_messages.h"
#include "skin/frame/hint.h"
#include "skin/render/regions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {
// Colour values handed to SkinColor for the plain look's background and border.
constexpr TColor kSysInfoBk = 0x80000018;
constexpr TColor kSysBtnShadow = 0x80000010;
} // namespace

TspSkinHintWindow::TspSkinHintWindow(TspSkinHint* hint)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint),
      FHint(hint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The picture covers the whole window on every paint, so no background needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  FFadeTimer.setInterval(FadeStepInterval);
  connect(&FFadeTimer, &QTimer::timeout, this, [this] { FadeStep(); });
  // It follows skin changes itself (its look is made afresh).
  TspSkinData::AddSkinReceiver(this);
}

TspSkinHintWindow::~TspSkinHintWindow() = default;

void TspSkinHintWindow::ActivateHint(const QRect& rect, const QString& text) {
  TspSkinHint* hint = FHint;
  if (!hint || !hint->Active() || text.isEmpty()) return;
  // The unreplaced source text and rectangle are kept so that a skin change can rebuild the hint
  // exactly.
  FLastRect = rect;
  FLastSource = text;
  FText = ReplaceHintSeparator(text, hint->LineSeparator());
  const QStringList lines = HintLines(FText);

  FLook = MakeHintLook(hint->SkinData(), hint->DefaultFont(), hint->UseSkinFont());
  const QString title = hint->HintTitle();
  const QImage image = hint->HintImage();
  FTitled = !title.isEmpty() || !image.isNull();

  // Example: text 100×30, title 80×14 and a 16×16 image give h = 30+14+10 = 54, w = 100, then w =
  // 100+16+10 = 126 and h = max(54, 16+14+5) = 54. The margin passed is 10 when titled, otherwise
  // 5.
  QSize content = MeasureHintLines(lines, FLook.Font);
  int w = content.width(), h = content.height();
  if (FTitled) {
    QFont bold = FLook.Font;
    bold.setBold(true);
    const QSize t = title.isEmpty() ? QSize() : MeasureHintLines({title}, bold);
    if (!title.isEmpty()) {
      h += t.height() + 10;
      w = std::max(w, t.width());
    }
    if (!image.isNull()) {
      w += image.width() + 10;
      h = std::max(h, image.height() + t.height() + 5);
    }
  }
  FFrame = MakeHintFrame(FLook, w, h, FTitled ? 10 : 5);
  const QRect placed = PlaceHint(rect.topLeft(), FFrame.Size, WorkArea());

  const bool support = hint->AlphaBlendSupport();
  const bool alphaBlend = hint->AlphaBlend();
  // Without composed translucency the hint blends itself over what the screen shows now.
  QImage background;
  // The window is hidden before the grab, so the captured background never includes the previous
  // hint. Grab coordinates are relative to the screen's geometry.
  if (alphaBlend && !support) {
    if (isVisible()) hide(); // not into its own picture
    if (QScreen* screen = QGuiApplication::screenAt(placed.center()))
      background =
          screen
              ->grabWindow(0, placed.x() - screen->geometry().x(),
                           placed.y() - screen->geometry().y(), placed.width(), placed.height())
              .toImage();
  }
  ComposeImage(TspSkinImages(hint->SkinData()), lines, title, image);
  if (alphaBlend && !support && !background.isNull())
    BlendOverBackground(FImage, background, hint->AlphaBlendValue());

  // The region is reset for each hint. Only a skinned look with a mask gets one, and a failed
  // region leaves the window rectangular.
  FRegion = QRegion();
  if (FLook.Skinned && !FLook.Mask.isNull()) {
    if (auto region =
            CreateComposedMaskRegion(FLook.Mask, FLook.Geometry, placed.width(), placed.height(),
                                     FFrame.Scaled, kCompositionNinePart))
      FRegion = *region;
  }
  if (FRegion.isEmpty())
    clearMask();
  else
    setMask(FRegion);

  // Applied before show, so an animated hint appears at opacity 0 rather than flashing at full
  // strength.
  ApplyAlpha(support, alphaBlend, hint->AlphaBlendValue(), hint->AlphaBlendAnimation());
  setGeometry(placed);
  show();
  update();
  // Only ApplyAlpha's animated branch leaves FFadeAlpha below the target, so this starts a fade
  // only when one was requested.
  if (FFadeAlpha < FFadeTarget) {
    FFadeTimer.start();
    // A fade that cannot run must not leave the hint invisible.
    if (!FFadeTimer.isActive()) StopFade();
  }
}

void TspSkinHintWindow::HideHint() {
  StopFade();
  hide();
}

void TspSkinHintWindow::ApplyAlpha(bool support, bool alphaBlend, int value, bool animation) {
  // A running fade is first ended at its old target, so the new settings start from a settled
  // opacity.
  StopFade();
  if (!support) {
    // The opacity is reset only if blending was applied before; FAppliedAlphaBlendValue records
    // 255 as the effective value.
    if (FAppliedAlphaBlend) setWindowOpacity(1.0);
    FAppliedAlphaBlend = false;
    FAppliedAlphaBlendValue = 255;
    return;
  }
  const bool changed = alphaBlend != FAppliedAlphaBlend || value != FAppliedAlphaBlendValue;
  FAppliedAlphaBlend = alphaBlend;
  FAppliedAlphaBlendValue = alphaBlend ? value : 255;
  if (alphaBlend && animation) {
    FFadeTarget = value;
    // Example: a value of 200 gives steps of 20, so 10 steps 4 ms apart; values below 10 step by
    // 1.
    FFadeStep = std::max(1, value / 10);
    FFadeAlpha = 0;
    setWindowOpacity(0.0);
    return;
  }
  if (changed) setWindowOpacity(alphaBlend ? value / 255.0 : 1.0);
}

void TspSkinHintWindow::FadeStep() {
  // Clamped so the last step lands exactly on the target, after which the timer stops.
  FFadeAlpha = std::min(FFadeAlpha + FFadeStep, FFadeTarget);
  setWindowOpacity(FFadeAlpha / 255.0);
  update();
  if (FFadeAlpha >= FFadeTarget) FFadeTimer.stop();
}

void TspSkinHintWindow::StopFade() {
  FFadeTimer.stop();
  // A finished fade leaves the opacity untouched; an unfinished one jumps to its target.
  if (FFadeAlpha < FFadeTarget) {
    FFadeAlpha = FFadeTarget;
    setWindowOpacity(FFadeAlpha / 255.0);
  }
}

QRect TspSkinHintWindow::WorkArea() const {
  // The active window's screen comes first, then the owning form's screen if that window is
  // visible. Last is the primary screen's full geometry, or an empty rectangle without any screen.
  if (QWidget* active = QApplication::activeWindow())
    if (QScreen* s = active->screen()) return s->availableGeometry();
  if (FHint)
    if (auto* form = qobject_cast<QWidget*>(FHint->parent()))
      if (form->window()->isVisible())
        if (QScreen* s = form->window()->screen()) return s->availableGeometry();
  QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->geometry() : QRect();
}

void TspSkinHintWindow::ComposeImage(const TspSkinImages& images, const QStringList& lines,
                                     const QString& title, const QImage& image) {
  const int W = FFrame.Size.width(), H = FFrame.Size.height();
  if (FLook.Skinned) {
    // The frame comes from the skin's image cache; the text goes onto a copy of it.
    const TspRect S{0, 0, FLook.Picture.width(), FLook.Picture.height()};
    const TspControlGeometry key{kCompositionNinePart, S, FLook.Geometry, {}, FLook.Flags};
    // The lambda composes the nine-part frame at the hint's size for the cache to hand back under
    // this key and kind.
    FImage = images.Image(FLook.Picture, key, TspSkinImages::kHintKind, S, FFrame.Size, [&] {
      QImage frame;
      ComposeNinePartImage(frame, FLook.Picture, S, FLook.Geometry, W, H, FFrame.Scaled, true,
                           FLook.Flags);
      return frame;
    });
  } else {
    FImage = QImage(W, H, QImage::Format_RGB32);
    FImage.fill(SkinColor(kSysInfoBk));
  }
  // A skinned composition that produced nothing leaves the window with an empty picture and no
  // text.
  if (FImage.isNull()) return;
  QPainter p(&FImage);
  if (!FLook.Skinned) {
    p.setPen(SkinColor(kSysBtnShadow));
    p.setBrush(Qt::NoBrush);
    // The size is reduced by one because a pen rectangle covers one pixel beyond its width and
    // height.
    p.drawRect(0, 0, W - 1, H - 1);
  }
  p.setPen(FLook.FontColor);
  const QSize text = MeasureHintLines(lines, FLook.Font);
  // Skinned hints lay out in the scaled client rectangle, plain ones 2 pixels inside.
  const QRect area = FLook.Skinned ? HintClientArea() : QRect(2, 2, W - 4, H - 4);
  if (!FTitled) {
    // Untitled skinned text is centred. Example: area (10,10,100,40) and text 60×20 give
    // (10+50−30, 10+20−10) = (30,20).
    const QPoint at = FLook.Skinned ? QPoint(area.left() + area.width() / 2 - text.width() / 2,
                                             area.top() + area.height() / 2 - text.height() / 2)
                                    : area.topLeft();
    DrawHintLines(p, lines, FLook.Font, at);
    return;
  }
  const int inset = FLook.Skinned ? 5 : 0;
  const int left = area.left() + inset;
  int top = area.top();
  if (!title.isEmpty()) {
    QFont bold = FLook.Font;
    bold.setBold(true);
    DrawHintLines(p, {title}, bold, QPoint(left, area.top()));
    // Text and image go below the title, with a 5-pixel gap.
    top += MeasureHintLines({title}, bold).height() + 5;
  }
  int textLeft = left;
  if (!image.isNull()) {
    // Without a title the image is centred vertically; with one it aligns with the text's top.
    const int y = title.isEmpty() ? area.top() + area.height() / 2 - image.height() / 2 : top;
    p.drawImage(left, y, image);
    textLeft = left + image.width() + 5;
  }
  const int y = title.isEmpty() ? area.top() + area.height() / 2 - text.height() / 2 : top;
  DrawHintLines(p, lines, FLook.Font, QPoint(textLeft, y));
}

void TspSkinHintWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, FImage);
}

bool TspSkinHintWindow::event(QEvent* e) {
  // A skin switch while the hint shows: show it again in the new skin.
  if (TspSkinMessageEvent::MessageOf(e) == SkinMsgAfterChange) {
    // Only a visible hint is rebuilt. The message is consumed either way.
    if (isVisible()) ActivateHint(FLastRect, FLastSource);
    return true;
  }
  return QWidget::event(e);
}

void TspSkinHintWindow::hideEvent(QHideEvent* e) {
  // Any hide, however caused, ends a fade at its target, so the next show never inherits a partial
  // opacity.
  StopFade();
  QWidget::hideEvent(e);
}
